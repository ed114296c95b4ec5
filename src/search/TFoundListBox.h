#pragma once

#include "search/TTypeAhead.h"
#include "ui/TSortedListBox.h"

#include <string>
#include <string_view>

class TRecordResultSet;
class TTrackResultSet;

// The titles of a found list, one column: the entries of a result set itself, in the set's own
// order, each shown as its title and nothing else (a record's or a track's title), so two
// tracks of the same title show it twice. Typing characters moves the focus to the next entry
// whose title begins with the text typed so far (TTypeAhead); what is typed never changes the
// set. Space still chooses the focused entry, as in every list.
class TFoundListBox : public TSortedListBox {
public:
    TFoundListBox(const TRect& bounds, TScrollBar* vScrollBar, const TRecordResultSet& results);
    TFoundListBox(const TRect& bounds, TScrollBar* vScrollBar, const TTrackResultSet& results);

    std::string GetText(int item, int maxChars) override;
    void HandleEvent(TEvent& event) override;

    // An entry has left the set: the list takes the set's count again, and the focus goes to
    // the entry before the one that was focused (the first stays first).
    void EntryRemoved();

private:
    TFoundListBox(const TRect& bounds, TScrollBar* vScrollBar, const TRecordResultSet* records,
                  const TTrackResultSet* tracks);
    int EntryCount() const;
    std::string_view TitleOf(int item) const;
    void TypeCharacter(char c);

    const TRecordResultSet* records;
    const TTrackResultSet* tracks;
    TTypeAhead typeAhead;
    // The entries' titles, as the type-ahead reads them.
    const TTypeAhead::TTextOf titles;
};
