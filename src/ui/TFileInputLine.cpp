/*
 * Copies the entry broadcast by the file list into the line, unless the line is selected and may
 * be in use for typing. It keeps the shown text beside the real name, so that NameMeant can return
 * the latter until the text is edited.
 */
#include "ui/TFileInputLine.h"

#include "host/Directory.h"
#include "ui/TFileDialog.h"
#include "ui/TFileList.h"

TFileInputLine::TFileInputLine(const TRect& bounds, int maxLen) : TInputLine(bounds, maxLen) {
    EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.what != evBroadcast || event.message.command != cmFileFocused ||
        (State & sfSelected) || event.message.infoPtr == nullptr) {
        return;
    }
    const auto* entry = static_cast<const host::DirectoryEntry*>(event.message.infoPtr);
    const auto* dialog = dynamic_cast<const TFileDialog*>(Owner);
    const std::string suffix =
        entry->IsDirectory && dialog != nullptr ? "/" + dialog->WildCard : std::string();
    SetText(entry->Shown + suffix);
    // Read back from the line, so that NameMeant compares against the text as the line holds it.
    shownEntry = GetText();
    entryName = entry->Name + suffix;
    DrawView();
}

std::string TFileInputLine::NameMeant() const {
    const std::string text = GetText();
    return !shownEntry.empty() && text == shownEntry ? entryName : text;
}
