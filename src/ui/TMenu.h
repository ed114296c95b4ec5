#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TMenu;

// One entry of a menu: a command item (name with a `~` hot letter, optional key label shown
// right-aligned and key code bound while the menu bar is active), a submenu, or a separator
// (an entry without a name, drawn as a rule line).
struct TMenuItem {
    std::string Name;
    std::string KeyLabel;
    uint16_t KeyCode = 0;
    uint16_t Command = 0;
    uint16_t HelpCtx = 0;
    std::unique_ptr<TMenu> SubMenu;

    bool IsSeparator() const { return Name.empty(); }
    bool IsSubMenu() const { return SubMenu != nullptr; }
    // Separators never are; submenus always are; command items while their command is.
    bool Enabled() const;
    // The hot letter (upper case), or 0 when the name has none.
    char HotLetter() const;
};

// A list of menu entries: the menu bar's titles, or the items of one drop-down.
struct TMenu {
    std::vector<TMenuItem> Items;

    // The enabled command item anywhere in the tree bound to keyCode, or null.
    const TMenuItem* FindKeyCode(uint16_t keyCode) const;
    // The first entry of this menu whose hot letter is c (either case), or -1.
    int FindHotLetter(char c) const;
};
