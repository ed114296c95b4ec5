#pragma once

#include "model/TArtistCode.h"
#include "objects/TSortedCollection.h"

#include <string_view>

// The artist codes of all catalogues, in byte order of their names, one entry per name.
// Entries are only ever added; Modified tells that one was added since the table was read or
// created.
class TArtistCodeTable : public TSortedCollection<TArtistCode, std::string_view> {
public:
    static constexpr int DefaultLimit = 20;
    static constexpr int DefaultDelta = 5;

    explicit TArtistCodeTable(int limit = DefaultLimit, int delta = DefaultDelta);
    explicit TArtistCodeTable(TStream& stream);

    // The sorted insertion; marks the table modified when the entry went in.
    TInsertResult Insert(ItemPointer item) override;

    std::string_view KeyOf(const TArtistCode& item) const override { return item.Name(); }
    int Compare(std::string_view a, std::string_view b) const override;

    // The entry of this artist (its name compared upper-cased), nullptr when there is none.
    const TArtistCode* FindArtist(std::string_view artist) const;

    bool Modified() const { return modified; }
    void SetModified(bool value) { modified = value; }

private:
    bool modified = false;
};
