#pragma once

#include "ui/TMenuView.h"

// A drop-down menu: a single-line frame with a shadow, one entry per line (name, key label
// right-aligned, ► for a submenu), separators as rule lines across the frame.
class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    // The bounds of a box for menu with its top left corner at origin, moved back inside
    // limits where it would stick out.
    static TRect BoundsFor(const TMenu& menu, TPoint origin, const TRect& limits);

    void Draw() override;
    TRect ItemRect(int index) const override;

protected:
    TStep ReactToMouse(const TEvent& event, bool fromChild, bool& open) override;
    TStep ReactToKey(const TEvent& event, bool fromChild, bool& open) override;
    TPoint SubMenuOrigin(int index) const override;

private:
    // The next entry that is not a separator, from index in steps of delta, wrapping around.
    int NextItem(int index, int delta) const;
    bool UnderBar() const { return ParentMenu != nullptr && ParentMenu->ParentMenu == nullptr; }
};
