#pragma once

#include "ui/TMenuView.h"

#include <memory>

// The menu bar on the top line. Its titles open drop-down boxes: Alt and a title's hot letter
// from anywhere, F10 (cmMenu) to highlight the first title, a mouse press on a title. While
// it is open, Left and Right move between the titles (an open box follows), Enter and Down
// open a box, Esc closes the box and then the bar. Key presses that reach it and match an
// enabled item's key code become that item's command. A chosen item's command is posted as a
// command event.
class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TRect ItemRect(int index) const override;

    // Opens the menu with title index highlighted (and its box open when open is set) and
    // runs it until it closes; the chosen command, or 0.
    uint16_t Open(int index, bool open);

protected:
    TStep ReactToMouse(const TEvent& event, bool fromChild, bool& open) override;
    TStep ReactToKey(const TEvent& event, bool fromChild, bool& open) override;
    TPoint SubMenuOrigin(int index) const override;

private:
    // The title opened by a key: Alt+hot letter or the title's own key code; -1 for none.
    int TitleForKey(uint16_t keyCode) const;
    int Titles() const { return static_cast<int>(Menu->Items.size()); }

    std::unique_ptr<TMenu> tree;
};
