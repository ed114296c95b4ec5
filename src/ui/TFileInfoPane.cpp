/*
 * Shows two rows of facts about a file dialog, taken from two places. The path row is read from
 * the owner's Directory and WildCard at each Draw; the entry row comes from Entry, which
 * HandleEvent fills from the list's cmFileFocused broadcast before it redraws. Without a
 * TFileDialog as owner the path row stays blank, and without an entry the second row does.
 */
#include "ui/TFileInfoPane.h"

#include "host/Directory.h"
#include "ui/TFileDialog.h"
#include "ui/TFileList.h"

#include <cstdio>
#include <string>

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
    EventMask |= evBroadcast;
}

const TPalette& TFileInfoPane::GetPalette() const {
    static const TPalette palette{dpInfoPane};
    return palette;
}

TFileDialog* TFileInfoPane::Dialog() const {
    return dynamic_cast<TFileDialog*>(Owner);
}

std::string TFileInfoPane::EntryLine() const {
    if (!Entry) {
        return {};
    }
    // The date and the size stand at the right; the name takes what is left.
    const host::TDateTime t = host::ToLocalTime(Entry->ModifiedTime);
    char date[32];
    std::snprintf(date, sizeof date, "%2d %s %04d %2d:%02d", t.Day,
                  t.Month >= 1 && t.Month <= 12 ? kMonths[t.Month - 1] : "???", t.Year, t.Hour,
                  t.Minute);
    const std::string size =
        Entry->IsDirectory ? std::string("<DIR>") : std::to_string(Entry->Size);
    const std::string facts = size + "  " + date;
    // One blank column is kept at each side. With Size.x 40 and a size of 1234, facts takes 4 + 2
    // + 17 = 23 columns, so the name gets 40 - 2 - 23 = 15, the last of them blank.
    const int nameWidth = Size.x - 2 - static_cast<int>(facts.size());
    std::string name = Entry->Shown.substr(0, static_cast<size_t>(std::max(0, nameWidth - 1)));
    name.resize(static_cast<size_t>(std::max(0, nameWidth)), ' ');
    return name + facts;
}

void TFileInfoPane::Draw() {
    const uint8_t color = MapColor(1);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (TFileDialog* dialog = Dialog()) {
        // A long path shows its end, where the pattern is.
        std::string path = host::ShownName(dialog->Directory) + dialog->WildCard;
        const size_t room = static_cast<size_t>(std::max(0, Size.x - 2));
        if (path.size() > room) {
            path = path.substr(path.size() - room);
        }
        b.MoveStr(1, path, 0);
    }
    WriteLine(0, 0, Size.x, 1, b);
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(1, EntryLine(), 0);
    WriteLine(0, 1, Size.x, 1, b);
    if (Size.y > 2) {
        b.MoveChar(0, ' ', color, Size.x);
        WriteLine(0, 2, Size.x, Size.y - 2, b);
    }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused) {
        const auto* entry = static_cast<const host::DirectoryEntry*>(event.message.infoPtr);
        // The entry is copied because the pointer leads into the list's vector, which the next
        // ReadDirectory replaces; a null pointer clears the row.
        Entry = entry != nullptr ? std::optional<host::DirectoryEntry>(*entry) : std::nullopt;
        DrawView();
    }
}
