/*
 * Grows a menu tree through chained calls, using a stack of open menus whose last element receives
 * new entries. Menu and SubMenu push a fresh menu, End pops one, and Build hands the finished tree
 * to the caller. Build comes last, since it empties both the stack and the root.
 */
#include "ui/TMenuBuilder.h"

#include <string>

TMenuBuilder::TMenuBuilder() : root(std::make_unique<TMenu>()), open{root.get()} {}

TMenuItem& TMenuBuilder::Add(TMenu& menu) {
    menu.Items.emplace_back();
    return menu.Items.back();
}

TMenuBuilder& TMenuBuilder::Menu(std::string_view title, uint16_t keyCode, uint16_t helpCtx) {
    // Cuts the stack back to the bar, so a new title needs no End for drop-downs still open.
    open.resize(1);
    TMenuItem& item = Add(*root);
    item.Name = std::string(title);
    item.KeyCode = keyCode;
    item.HelpCtx = helpCtx;
    item.SubMenu = std::make_unique<TMenu>();
    open.push_back(item.SubMenu.get());
    return *this;
}

TMenuBuilder& TMenuBuilder::SubMenu(std::string_view name, uint16_t helpCtx) {
    TMenuItem& item = Add(*open.back());
    item.Name = std::string(name);
    item.HelpCtx = helpCtx;
    item.SubMenu = std::make_unique<TMenu>();
    open.push_back(item.SubMenu.get());
    return *this;
}

TMenuBuilder& TMenuBuilder::End() {
    // The bar stays on the stack, so a surplus End changes nothing.
    if (open.size() > 1) {
        open.pop_back();
    }
    return *this;
}

TMenuBuilder& TMenuBuilder::Item(std::string_view name, uint16_t command, uint16_t helpCtx) {
    return Item(name, {}, 0, command, helpCtx);
}

TMenuBuilder& TMenuBuilder::Item(std::string_view name, std::string_view keyLabel, uint16_t keyCode,
                                 uint16_t command, uint16_t helpCtx) {
    TMenuItem& item = Add(*open.back());
    item.Name = std::string(name);
    item.KeyLabel = std::string(keyLabel);
    item.KeyCode = keyCode;
    item.Command = command;
    item.HelpCtx = helpCtx;
    return *this;
}

TMenuBuilder& TMenuBuilder::Separator() {
    // An entry left at its defaults serves as the separator.
    Add(*open.back());
    return *this;
}

std::unique_ptr<TMenu> TMenuBuilder::Build() {
    open.clear();
    return std::move(root);
}
