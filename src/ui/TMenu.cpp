/*
 * Looks up menu entries by key code, through the whole tree, or by hot letter, in one menu only.
 */
#include "ui/TMenu.h"

#include "ui/TView.h"

#include <cctype>

namespace {

char Upper(char c) {
    // std::toupper is undefined for the negative values that characters above 127 have where char
    // is signed.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

bool TMenuItem::Enabled() const {
    if (IsSeparator()) {
        return false;
    }
    return IsSubMenu() || TView::CommandEnabled(Command);
}

char TMenuItem::HotLetter() const {
    size_t mark = Name.find('~');
    // "E~x~it" gives X; a mark that ends the name or is directly followed by another gives none.
    if (mark == std::string::npos || mark + 1 >= Name.size() || Name[mark + 1] == '~') {
        return 0;
    }
    return Upper(Name[mark + 1]);
}

const TMenuItem* TMenu::FindKeyCode(uint16_t keyCode) const {
    // 0 stands for no binding and would match items that have no key.
    if (keyCode == 0) {
        return nullptr;
    }
    for (const TMenuItem& item : Items) {
        if (item.IsSubMenu()) {
            if (const TMenuItem* found = item.SubMenu->FindKeyCode(keyCode)) {
                return found;
            }
        } else if (!item.IsSeparator() && item.KeyCode == keyCode && item.Enabled()) {
            return &item;
        }
    }
    return nullptr;
}

int TMenu::FindHotLetter(char c) const {
    // Entries without a hot letter return 0, so 0 would find the first of them.
    if (c == 0) {
        return -1;
    }
    char wanted = Upper(c);
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].HotLetter() == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
