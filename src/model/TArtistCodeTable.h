#pragma once

#include "model/TArtistCode.h"
#include "objects/TSortedCollection.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The artist codes of all catalogues, in byte order of their names, one entry per name.
// Entries are only ever added; Modified tells that one was added since the table was read or
// created (or last written), and the table keeps the names of those it added since.
// Told of a new entry the table could not take because it cannot grow (MaxCollectionSize
// entries, or no room left and a Delta of 0): its code serves the record at hand, but is not
// kept. The shell installs one that tells the user.
using TArtistCodeNotKept = std::function<void(const TArtistCode& entry)>;

class TArtistCodeTable : public TSortedCollection<TArtistCode, std::string_view> {
public:
    static constexpr int DefaultLimit = 20;
    static constexpr int DefaultDelta = 5;

    explicit TArtistCodeTable(int limit = DefaultLimit, int delta = DefaultDelta);
    explicit TArtistCodeTable(TStream& stream);

    // The sorted insertion; marks the table modified when the entry went in, and reports an
    // entry the full table could not take.
    TInsertResult Insert(ItemPointer item) override;

    // What is told of an entry that did not fit (none: nothing is told).
    void SetNotKeptReport(TArtistCodeNotKept report) { notKept = std::move(report); }

    // Puts every entry `other` added since it was read into this table, in place of an entry
    // of the same name: the codes of `other` win. False when this table was too full to take
    // them all.
    bool TakeAddedFrom(const TArtistCodeTable& other);

    std::string_view KeyOf(const TArtistCode& item) const override { return item.Name(); }
    int Compare(std::string_view a, std::string_view b) const override;

    // The entry of this artist (its name compared upper-cased), nullptr when there is none.
    const TArtistCode* FindArtist(std::string_view artist) const;

    bool Modified() const { return modified; }
    // Clearing it also forgets which entries were added: the table now matches its file.
    void SetModified(bool value);

private:
    bool modified = false;
    // The names of the entries inserted since Modified was last cleared.
    std::vector<std::string> added;
    TArtistCodeNotKept notKept;
};
