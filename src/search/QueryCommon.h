#pragma once

#include "query/TCompiledQuery.h"
#include "query/TQuery.h"
#include "records/DialogRunner.h"
#include "records/TRecordSearchDialog.h"
#include "records/TTrackSearchDialog.h"
#include "ui/Commands.h"

#include <cstdint>
#include <memory>
#include <optional>

// The bits of a search dialog's Criteria: the conditions it wants.
inline constexpr uint16_t kTitleCondition = 1;
inline constexpr uint16_t kArtistCondition = 2;
inline constexpr uint16_t kMediumCondition = 4;
inline constexpr uint16_t kTimeCondition = 8; // track queries only

// The query a record search dialog's entries ask for: each condition its check boxes want,
// with the texts as typed and the medium of the button chosen.
TQuery QueryOf(const TRecordSearchData& data);
// The same for the track search dialog, with the time condition.
TQuery QueryOf(const TTrackSearchData& data);

// Compiles the query of a dialog's entries; one that is incomplete is reported to the user
// ("Incomplete query.") and nothing is given back.
template <class TData>
std::optional<TCompiledQuery> CompileDialogQuery(const TData& data);

// Runs a fresh query dialog on `data` until its query is complete: the compiled query, or
// nothing when the dialog was cancelled. What the user confirmed is kept even when it is
// refused, so the dialog shows it again.
template <class TDialogType, class TData>
std::optional<TCompiledQuery> AskQuery(const TDialogRunner& run, TData& data,
                                       TDataRecord (*toRecord)(const TData&),
                                       TData (*fromRecord)(const TDataRecord&)) {
    for (;;) {
        TDataRecord record = toRecord(data);
        if (run(std::make_unique<TDialogType>(), &record) == cmCancel) {
            return std::nullopt;
        }
        data = fromRecord(record);
        if (std::optional<TCompiledQuery> query = CompileDialogQuery(data)) {
            return query;
        }
    }
}
