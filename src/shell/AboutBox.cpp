/*
 * Composes the About text with layout marks and puts it into a small dialog above an OK button.
 */
#include "shell/AboutBox.h"

#include "shell/CreditsText.h"
#include "shell/TCenteredButton.h"
#include "ui/TStaticText.h"

std::string AboutText(std::string_view title) {
    // Made into strings because adding two plain characters would add their codes instead of
    // joining them.
    const std::string centre(1, kCentreMark);
    const std::string lineBreak(1, kLineBreak);
    return lineBreak + centre + std::string(title) + lineBreak + lineBreak + centre +
           CreditsText() + lineBreak + lineBreak + centre + ClosingCreditsLine;
}

std::unique_ptr<TDialog> MakeAboutBox(std::string_view title) {
    auto box = std::make_unique<TDialog>(TRect(0, 0, 40, 11), "About");
    box->Options |= ofCentered;
    box->Insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 7), AboutText(title)));
    box->Insert(std::make_unique<TCenteredButton>(TRect(15, 8, 25, 10), "OK", cmOK, bfDefault));
    return box;
}
