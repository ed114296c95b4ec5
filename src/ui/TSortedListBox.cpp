/*
 * Adds sorting and search by typing to TListBox. HandleEvent offers each key press except the
 * space to Search first, and what Search declines goes on to the base class. searchText holds the
 * matched beginning of the focused item; Draw places the cursor by its length, so the two must
 * change together.
 */
#include "ui/TSortedListBox.h"

#include "term/KeyCodes.h"

#include <algorithm>

namespace {

// Folding to upper case also settles where other characters sort: '_' comes after the letters, so
// "a_b" follows "aab".
char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool BeginsWith(const std::string& text, const std::string& prefix) {
    // std::equal reads prefix.size() characters of text, so a shorter text must be ruled out
    // first.
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

bool IsLetter(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldCase);
    return text;
}

} // namespace

bool TSortedListBox::LessWithoutCase(const std::string& a, const std::string& b) {
    const std::string fa = Folded(a);
    const std::string fb = Folded(b);
    // "ABC" and "abc" fold alike, so the bytes decide and "ABC" comes first.
    return fa != fb ? fa < fb : a < b;
}

TSortedListBox::TSortedListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListBox(bounds, numCols, vScrollBar) {
    ShowCursor();
    SetCursor(1, 0);
}

void TSortedListBox::NewList(std::vector<std::string> list) {
    std::stable_sort(list.begin(), list.end(), LessWithoutCase);
    searchText.clear();
    TListBox::NewList(std::move(list));
}

void TSortedListBox::Draw() {
    TListBox::Draw();
    // The cursor stands after the typed characters in the focused item.
    const int onView = Focused - TopItem;
    if (Size.y > 0 && onView >= 0 && onView < Size.y * NumCols) {
        SetCursor(onView / Size.y * ColumnWidth() + 1 + static_cast<int>(searchText.size()),
                  onView % Size.y);
    }
}

int TSortedListBox::FindPrefix(const std::string& prefix) {
    for (int item = 0; item < Range; ++item) {
        if (BeginsWith(GetText(item, 255), prefix)) {
            return item;
        }
    }
    return -1;
}

bool TSortedListBox::Search(const TEvent& event) {
    const uint8_t c = event.keyDown.charCode;
    if (event.keyDown.keyCode == keys::kbBack) {
        if (searchText.empty()) {
            return false;
        }
        searchText.pop_back();
        DrawView();
        return true;
    }
    if (c < ' ' || c == 0x7F) {
        return false;
    }
    // The typed text continues the focused item's own beginning, so its case shows.
    const std::string current = Focused < Range ? GetText(Focused, 255) : std::string();
    // With "Apple" and "apricot", typing a, p, r looks for "a", "Ap" and "Apr"; the last moves the
    // focus and leaves "apr" as the search text.
    const std::string wanted = current.substr(0, searchText.size()) + static_cast<char>(c);
    const int item = FindPrefix(wanted);
    if (item < 0) {
        // A letter without a match is swallowed and the search text stays; other characters are
        // left to the base class.
        return IsLetter(c);
    }
    if (item != Focused) {
        FocusItem(item);
    }
    searchText = GetText(item, 255).substr(0, wanted.size());
    DrawView();
    return true;
}

void TSortedListBox::HandleEvent(TEvent& event) {
    const int oldFocused = Focused;
    if (event.what == evKeyDown && event.keyDown.charCode != ' ' && Search(event)) {
        ClearEvent(event);
        return;
    }
    TListBox::HandleEvent(event);
    const bool focusLeft = event.what == evBroadcast && event.message.command == cmReleasedFocus &&
                           event.message.infoPtr == this;
    // A successful search has returned above, so a focus change seen here came from elsewhere and
    // ends the search.
    if (Focused != oldFocused || focusLeft) {
        if (!searchText.empty()) {
            searchText.clear();
            DrawView();
        }
    }
}
