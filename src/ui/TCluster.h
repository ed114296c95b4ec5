#pragma once

#include "ui/TView.h"

#include <cstdint>
#include <string>
#include <vector>

// A group of items, each a box and a `~x~` text, laid out top to bottom in columns as high as
// the control (a new column starts after the widest text of the one before). One item is the
// cursor item (Sel); what marking and pressing mean is up to the derived class. Up and Down
// move through all items, Left and Right between columns, Space presses the cursor item, an
// item's hot letter (Alt+letter, or the letter alone when the focused control leaves it)
// focuses the cluster and presses it, and a click on an item presses it when the mouse is
// released there. Its piece of a data record is the 16-bit Value. Items can be disabled
// (dimmed, skipped, not pressed); with none enabled the cluster cannot take the focus.
class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> items);

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    size_t DataSize() override;
    void GetData(TDataWriter& writer) override;
    void SetData(TDataReader& reader) override;

    // Whether the item shows as marked.
    virtual bool Mark(int item);
    // The index into the marker string of DrawMultiBox (0 unmarked, 1 marked).
    virtual uint8_t MultiMark(int item);
    // What choosing the item does.
    virtual void Press(int item);
    // Called when the cursor moves to the item.
    virtual void MovedTo(int item);

    // Items 0..31 can be disabled; an item beyond that is always enabled.
    bool ButtonState(int item) const;
    // Enables or disables the items whose bits are set in mask.
    void SetButtonState(uint32_t mask, bool enable);

    int ItemCount() const { return static_cast<int>(Strings.size()); }
    // The enabled items whose hot character is c, in order.
    std::vector<int> ItemsMarkedWith(char c) const;
    // Chooses the item as its hot key does: focuses the cluster and, when it took the focus,
    // moves the cursor to the item and presses it.
    void ChooseItem(int item);
    // The column and line where an item is drawn, and the item at a point (-1 if none).
    int Column(int item) const;
    int Row(int item) const;
    int FindSel(TPoint p) const;

    uint16_t Value = 0;
    int Sel = 0; // the cursor item
    uint32_t EnableMask = 0xFFFFFFFF;
    std::vector<std::string> Strings;

protected:
    // Draws every item as icon (5 cells, its third one replaced by the item's marker
    // character), then its text.
    void DrawMultiBox(std::string_view icon, std::string_view markers);
    // DrawMultiBox with a blank marker for unmarked items and marker for marked ones.
    void DrawBox(std::string_view icon, char marker);

private:
    bool HandleKey(const TKeyDownEvent& key);
    // Moves the cursor to item s, unless the search for an enabled item went round (tries).
    void MoveSel(int tries, int s);
    // Moves the cursor to the first enabled item that repeated steps from Sel reach.
    template <class Step>
    void MoveWith(Step step);
    void TrackMouse(TEvent& event);
};
