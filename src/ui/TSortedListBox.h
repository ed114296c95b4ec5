#pragma once

#include "ui/TListBox.h"

// A list box whose texts are kept in order (ASCII letters compared without case) and which
// finds items by typing: each typed character extends the text typed so far and the focus
// goes to the first item that begins with it, letters compared without case; a character
// that no item continues with is refused. Backspace takes the last typed character back. The
// typed text starts again whenever the focus moves any other way. The search goes through
// GetText, so a derived list with other items and another order searches the same way.
class TSortedListBox : public TListBox {
public:
    TSortedListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void NewList(std::vector<std::string> items) override;

    // The characters typed so far that the focused item begins with.
    const std::string& SearchText() const { return searchText; }

    // The order of the texts: ASCII letters compared without case; texts equal that way in
    // byte order.
    static bool LessWithoutCase(const std::string& a, const std::string& b);

protected:
    // The first item whose text begins with prefix (letters without case), or -1.
    int FindPrefix(const std::string& prefix);
    // Forgets the typed text, for a derived list that replaces its items itself.
    void ClearSearch() { searchText.clear(); }

private:
    // Handles a typed character or Backspace; whether the event was used.
    bool Search(const TEvent& event);

    std::string searchText;
};
