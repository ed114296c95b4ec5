/*
 * Builds a modal dialog from a text and option bits, runs it through the application and returns
 * the command that ended it. The MessageBox forms prepare the text or the centred bounds and end
 * in MessageBoxRect, which answers cmCancel when no application exists or the dialog is not
 * accepted.
 */
#include "ui/MessageBox.h"

#include "ui/TButton.h"
#include "ui/TDeskTop.h"
#include "ui/TDialog.h"
#include "ui/TProgram.h"
#include "ui/TStaticText.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr TPoint kDefaultSize{40, 9};
constexpr TPoint kButtonSize{10, 2};
constexpr int kButtonGap = 2;

const char* TitleOf(uint16_t options) {
    static constexpr std::array<const char*, 4> titles{"Attenzione!", "Errore", "Info", "Conferma"};
    // The mask keeps the index within 0 to 3, exactly the four titles, whatever button bits are
    // set.
    return titles[options & 0x03];
}

struct TButtonKind {
    uint16_t Option;
    const char* Title;
    uint16_t Command;
};

// "~S~ì" with ì as its CP437 byte.
constexpr std::array<TButtonKind, 4> kButtons{{{mfYesButton, "~S~\x8D", cmYes},
                                               {mfNoButton, "~N~o", cmNo},
                                               {mfOKButton, "O~K~", cmOK},
                                               {mfCancelButton, "Annulla", cmCancel}}};

// The box: the text above, the buttons in a centred row on the third line from the bottom.
std::unique_ptr<TDialog> BuildBox(const TRect& bounds, std::string_view text, uint16_t options) {
    auto box = std::make_unique<TDialog>(bounds, TitleOf(options));
    TPoint size = box->Size;
    // In a box 9 high the text ends before row 6, where the buttons begin.
    box->Insert(std::make_unique<TStaticText>(TRect(3, 2, size.x - 2, size.y - 3), text));

    std::vector<const TButtonKind*> shown;
    for (const TButtonKind& kind : kButtons) {
        if (options & kind.Option) {
            shown.push_back(&kind);
        }
    }
    // The last button has no gap after it. Three buttons take 3 * 12 - 2 = 34 columns, so in a box
    // 40 wide they start at 3, 15 and 27.
    int rowWidth = static_cast<int>(shown.size()) * (kButtonSize.x + kButtonGap) - kButtonGap;
    int x = (size.x - rowWidth) / 2;
    int y = size.y - 3;
    TButton* first = nullptr;
    for (const TButtonKind* kind : shown) {
        uint8_t flags = first == nullptr ? bfDefault : bfNormal;
        auto* button = box->Insert(std::make_unique<TButton>(
            TRect(x, y, x + kButtonSize.x, y + kButtonSize.y), kind->Title, kind->Command, flags));
        if (first == nullptr) {
            first = button;
        }
        x += kButtonSize.x + kButtonGap;
    }
    // Selected only after the whole row is inserted, so that the first button rather than the last
    // is current. With no button bits set there is nothing to select.
    if (first != nullptr) {
        first->Select();
    }
    return box;
}

} // namespace

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options) {
    TProgram* app = TProgram::Application;
    if (app == nullptr) {
        return cmCancel;
    }
    std::unique_ptr<TDialog> box = app->ValidView(BuildBox(bounds, text, options));
    if (box == nullptr) {
        return cmCancel;
    }
    return app->ExecView(box.get());
}

uint16_t MessageBox(std::string_view text, uint16_t options) {
    TRect bounds({0, 0}, kDefaultSize);
    if (TProgram::Application != nullptr && TProgram::Application->DeskTop != nullptr) {
        TPoint desk = TProgram::Application->DeskTop->Size;
        // On a desktop of 80 by 23 the box moves to column 20, row 7.
        bounds.Move((desk.x - kDefaultSize.x) / 2, (desk.y - kDefaultSize.y) / 2);
    }
    return MessageBoxRect(bounds, text, options);
}

uint16_t MessageBox(uint16_t options, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring call uses up args, so the formatting call needs its own copy, taken
    // beforehand.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        // The size includes the terminator, which lands on the string's own closing zero. A format
        // error or an empty result leaves the text empty.
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return MessageBox(text, options);
}
