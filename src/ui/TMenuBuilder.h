#pragma once

#include "ui/TMenu.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Builds a menu tree in reading order, so that the code looks like the table it comes from:
//
//     auto menu = TMenuBuilder()
//         .Menu("~F~ile  ")
//             .Item("~C~hange dir", cmChangeDir)
//             .Separator()
//             .Item("E~x~it", "Alt-X", kbAltX, cmQuit)
//         .Menu("~W~indow  ")
//             .Item("~T~ile", cmTile)
//         .Build();
//
// Menu starts a new title of the menu bar; SubMenu starts a nested drop-down inside the menu
// being filled, and End closes it again. Items and separators go to the innermost open menu.
class TMenuBuilder {
public:
    TMenuBuilder();

    // A new title of the bar; keyCode (optional) opens it from anywhere, besides Alt and its
    // hot letter.
    TMenuBuilder& Menu(std::string_view title, uint16_t keyCode = 0, uint16_t helpCtx = 0);
    TMenuBuilder& SubMenu(std::string_view name, uint16_t helpCtx = 0);
    TMenuBuilder& End();

    TMenuBuilder& Item(std::string_view name, uint16_t command, uint16_t helpCtx = 0);
    TMenuBuilder& Item(std::string_view name, std::string_view keyLabel, uint16_t keyCode,
                       uint16_t command, uint16_t helpCtx = 0);
    TMenuBuilder& Separator();

    std::unique_ptr<TMenu> Build();

private:
    TMenuItem& Add(TMenu& menu);

    std::unique_ptr<TMenu> root;
    std::vector<TMenu*> open; // innermost last; open[0] is the bar
};
