#pragma once

#include <compare>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

// A text held by someone else (a track's title in its list's bytes), read in place. It reads
// like a std::string: compared with, appended to and joined with other texts, and copied into
// a std::string. Where a `const std::string&` is wanted, its holder makes one, once, and keeps
// it beside the text. It is valid as long as what holds the text: for a track's texts, as long
// as the track.
class TTextView {
public:
    using size_type = std::size_t;
    static constexpr size_type npos = std::string_view::npos;
    // Gives the text as a std::string that its holder keeps.
    using WholeFunction = const std::string& (*)(const void* holder);

    TTextView() = default;
    // A text that is a std::string already.
    explicit TTextView(const std::string& text) : text(text), holder(&text), whole(&Itself) {}
    // A text kept in place by `holder`, which `whole` asks for it as a std::string.
    TTextView(std::string_view text, const void* holder, WholeFunction whole)
        : text(text), holder(holder), whole(whole) {}

    operator std::string_view() const { return text; }
    operator const std::string&() const { return whole != nullptr ? whole(holder) : Empty(); }

    size_type size() const { return text.size(); }
    size_type length() const { return text.size(); }
    bool empty() const { return text.empty(); }
    const char* data() const { return text.data(); }
    auto begin() const { return text.begin(); }
    auto end() const { return text.end(); }
    char operator[](size_type index) const { return text[index]; }
    char front() const { return text.front(); }
    char back() const { return text.back(); }

    std::string substr(size_type position = 0, size_type count = npos) const {
        return std::string(text.substr(position, count));
    }
    size_type find(std::string_view part, size_type position = 0) const {
        return text.find(part, position);
    }
    size_type find(char c, size_type position = 0) const { return text.find(c, position); }
    bool starts_with(std::string_view part) const { return text.starts_with(part); }
    bool starts_with(char c) const { return text.starts_with(c); }
    int compare(std::string_view other) const { return text.compare(other); }

    friend bool operator==(TTextView a, TTextView b) { return a.text == b.text; }
    friend bool operator==(TTextView a, std::string_view b) { return a.text == b; }
    friend bool operator==(TTextView a, const char* b) { return a.text == b; }
    friend bool operator==(TTextView a, const std::string& b) { return a.text == b; }
    friend std::strong_ordering operator<=>(TTextView a, TTextView b) { return a.text <=> b.text; }
    friend std::strong_ordering operator<=>(TTextView a, std::string_view b) {
        return a.text <=> b;
    }
    friend std::strong_ordering operator<=>(TTextView a, const char* b) {
        return a.text <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(TTextView a, const std::string& b) {
        return a.text <=> std::string_view(b);
    }

    friend std::string operator+(TTextView a, TTextView b) { return Join(a.text, b.text); }
    friend std::string operator+(TTextView a, std::string_view b) { return Join(a.text, b); }
    friend std::string operator+(std::string_view a, TTextView b) { return Join(a, b.text); }
    friend std::string operator+(TTextView a, const std::string& b) { return Join(a.text, b); }
    friend std::string operator+(const std::string& a, TTextView b) { return Join(a, b.text); }
    friend std::string operator+(std::string&& a, TTextView b) { return std::move(a += b.text); }
    friend std::string operator+(TTextView a, const char* b) { return Join(a.text, b); }
    friend std::string operator+(const char* a, TTextView b) { return Join(a, b.text); }
    friend std::string operator+(TTextView a, char b) { return Join(a.text, {&b, 1}); }
    friend std::string operator+(char a, TTextView b) { return Join({&a, 1}, b.text); }

    friend std::ostream& operator<<(std::ostream& out, TTextView view) { return out << view.text; }

private:
    static std::string Join(std::string_view a, std::string_view b) {
        std::string joined;
        joined.reserve(a.size() + b.size());
        joined += a;
        joined += b;
        return joined;
    }

    static const std::string& Itself(const void* holder) {
        return *static_cast<const std::string*>(holder);
    }
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }

    std::string_view text;
    const void* holder = nullptr;
    WholeFunction whole = nullptr;
};
