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
    if (entry->IsDirectory && dialog != nullptr) {
        SetText(entry->Name + "/" + dialog->WildCard);
    } else {
        SetText(entry->Name);
    }
    DrawView();
}
