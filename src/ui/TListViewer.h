#pragma once

#include "ui/TView.h"

#include <string>

class TScrollBar;

// A list of Range items shown in NumCols columns, one item a row, with a focused item. The
// vertical scroll bar's value is the focused item; the horizontal one shifts the texts.
// Keys: Up, Down, PgUp, PgDn, Home and End (first and last item on view), Ctrl-PgUp and
// Ctrl-PgDn (first and last item), Left and Right between columns, Space chooses the focused
// item. Mouse: a press focuses the item under it and dragging follows (scrolling when the
// mouse leaves the list), a double click chooses the item, the wheel moves the focus. Choosing
// broadcasts cmListItemSelected to the owner (SelectItem). The texts come from GetText.
class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    // The text of an item, at most maxChars characters.
    virtual std::string GetText(int item, int maxChars);
    // Items shown as chosen (the focused one unless a derived class says otherwise).
    virtual bool IsSelected(int item);
    virtual void SelectItem(int item);
    // Makes item the focused one and scrolls it into view.
    virtual void FocusItem(int item);
    // FocusItem with item kept within the range (nothing while the list is empty).
    void FocusItemNum(int item);
    // The number of items; the focus is kept within it.
    void SetRange(int range);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    int NumCols;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;

    // Shown in an empty list.
    static constexpr const char* kEmptyText = "<vuoto>";
    // Wheel notches move the focus this many items.
    static constexpr int kWheelItems = 3;

protected:
    // Columns of one list column, its divider included.
    int ColumnWidth() const { return Size.x / NumCols + 1; }

private:
    int ItemsOnView() const { return Size.y * NumCols; }
    // The item at a local position inside the view.
    int ItemAt(TPoint local) const;
    void TrackMouse(TEvent& event);
    // The item the mouse drags to when it is outside the view (auto-repeat scrolling).
    int ItemOutside(TPoint local) const;
    bool HandleKey(const TEvent& event);
    void ShowScrollBar(TScrollBar* bar);
};
