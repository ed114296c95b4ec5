#include "search/TFoundListBox.h"

#include "model/TRecord.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"
#include "ui/TProgram.h"

#include <algorithm>

namespace {

// A character that extends the typed text: printable, but not the space, which chooses the
// focused entry.
bool IsTypedCharacter(const TKeyDownEvent& key) {
    return key.charCode > ' ' && key.charCode != 0x7F;
}

uint32_t Now() {
    return TProgram::Application->Backend().MilliSeconds();
}

} // namespace

TFoundListBox::TFoundListBox(const TRect& bounds, TScrollBar* vScrollBar,
                             const TRecordResultSet& results)
    : TFoundListBox(bounds, vScrollBar, &results, nullptr) {}

TFoundListBox::TFoundListBox(const TRect& bounds, TScrollBar* vScrollBar,
                             const TTrackResultSet& results)
    : TFoundListBox(bounds, vScrollBar, nullptr, &results) {}

TFoundListBox::TFoundListBox(const TRect& bounds, TScrollBar* vScrollBar,
                             const TRecordResultSet* records, const TTrackResultSet* tracks)
    : TSortedListBox(bounds, 1, vScrollBar), records(records), tracks(tracks),
      // A track keeps its title: an edit of its record gives the record new tracks.
      typeAhead(tracks != nullptr), titles([this](int entry) { return TitleOf(entry); }) {
    SetRange(EntryCount());
    // A sorted track set knows its titles' prefixes: a million are indexed without reading one.
    typeAhead.Prepare(Range, titles,
                      tracks != nullptr ? tracks->TitleHeads() : TPrefixIndex::THeads());
}

int TFoundListBox::EntryCount() const {
    return records != nullptr ? records->Count() : tracks->Count();
}

std::string_view TFoundListBox::TitleOf(int item) const {
    if (records != nullptr) {
        return records->At(item + 1)->Title();
    }
    return tracks->TitleAt(item + 1);
}

std::string TFoundListBox::GetText(int item, int maxChars) {
    if (item < 0 || item >= EntryCount()) {
        return {};
    }
    return std::string(TitleOf(item).substr(0, static_cast<size_t>(std::max(0, maxChars))));
}

void TFoundListBox::EntryRemoved() {
    const int before = std::max(0, Focused - 1);
    typeAhead.Reset();
    typeAhead.ListChanged();
    SetRange(EntryCount());
    FocusItemNum(before);
    DrawView();
}

void TFoundListBox::TypeCharacter(char c) {
    const int item = typeAhead.Type(c, Now(), Focused, Range, titles);
    if (item >= 0 && item != Focused) {
        FocusItem(item);
    }
}

void TFoundListBox::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown && IsTypedCharacter(event.keyDown)) {
        TypeCharacter(static_cast<char>(event.keyDown.charCode));
        ClearEvent(event);
        return;
    }
    if (event.what == evKeyDown) {
        typeAhead.Reset();
    }
    const int oldFocused = Focused;
    TSortedListBox::HandleEvent(event);
    // The typed text belongs to the entry it led to.
    if (Focused != oldFocused) {
        typeAhead.Reset();
    }
}
