#pragma once

#include "records/DialogRunner.h"
#include "ui/Commands.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The bits of a query's Criteria: the conditions it wants.
inline constexpr uint16_t kTitleCondition = 1;
inline constexpr uint16_t kArtistCondition = 2;
inline constexpr uint16_t kMediumCondition = 4;
inline constexpr uint16_t kTimeCondition = 8; // track queries only

// Whether `upperText` (already upper-cased, a to z only) occurs as one contiguous piece in
// `text` upper-cased the same way. Only a to z are folded; every other byte, accented letters
// included, must match exactly. An empty piece occurs in every text. Nothing is allocated: a
// search compares every title of a catalogue.
bool ContainsUpperCased(std::string_view text, std::string_view upperText);

// The medium code of a medium button position; a position outside the buttons wants a code no
// record has.
uint8_t WantedMediumCode(uint16_t mediumIndex);

// The conditions record and track queries share, prepared for one search: which count, the
// texts looked for (upper-cased) and the medium code wanted.
struct TQueryConditions {
    bool TitleWanted = false;
    bool ArtistWanted = false;
    bool MediumWanted = false;
    std::string Title;
    std::string Artist;
    uint8_t MediumCode = 0;
};

// Prepares the shared conditions of a query. A query that wants no condition, or the title or
// artist condition without its text, is incomplete: "Incomplete query." is shown and false is
// given back.
bool PrepareConditions(uint16_t criteria, uint16_t mediumIndex, std::string_view title,
                       std::string_view artist, TQueryConditions& conditions);

// Runs a fresh query dialog on `query` until the query is complete: its criteria, or nothing when
// the dialog was cancelled. What the user confirmed is kept as the query even when it is refused,
// so the dialog shows it again.
template <class TDialogType, class TQuery, class TCriteria>
std::optional<TCriteria> AskQuery(const TDialogRunner& run, TQuery& query,
                                  TDataRecord (*toRecord)(const TQuery&),
                                  TQuery (*fromRecord)(const TDataRecord&),
                                  std::optional<TCriteria> (*validate)(const TQuery&)) {
    for (;;) {
        TDataRecord data = toRecord(query);
        if (run(std::make_unique<TDialogType>(), &data) == cmCancel) {
            return std::nullopt;
        }
        query = fromRecord(data);
        if (std::optional<TCriteria> criteria = validate(query)) {
            return criteria;
        }
    }
}
