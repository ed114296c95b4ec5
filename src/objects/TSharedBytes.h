#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// A range of bytes kept alive by a shared owner: a string taken over, or memory that holds a
// file's contents. Objects read from the bytes may keep their texts in place by keeping the
// owner.
class TSharedBytes {
public:
    TSharedBytes() = default;
    explicit TSharedBytes(std::string bytes) {
        auto text = std::make_shared<const std::string>(std::move(bytes));
        range = *text;
        owner = std::move(text);
    }
    // `bytes` must stay valid as long as `owner` lives.
    TSharedBytes(std::shared_ptr<const void> owner, std::string_view bytes)
        : owner(std::move(owner)), range(bytes) {}

    const char* data() const { return range.data(); }
    size_t size() const { return range.size(); }
    std::string_view View() const { return range; }
    const std::shared_ptr<const void>& Owner() const { return owner; }

private:
    std::shared_ptr<const void> owner;
    std::string_view range;
};
