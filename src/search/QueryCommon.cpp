/*
 * Turns the entries of either search dialog into a query and compiles it, telling the user when it
 * is incomplete. Both dialogs share the title, artist and medium conditions; the track dialog adds
 * a time bound.
 */
#include "search/QueryCommon.h"

#include "ui/MessageBox.h"

namespace {

// The conditions both dialogs share.
template <class TData>
TQuery SharedQueryOf(const TData& data) {
    // A condition whose box is not ticked stays at the query's default, even when its field holds
    // a text.
    TQuery query;
    if ((data.Criteria & kTitleCondition) != 0) {
        query.Title = data.Title;
    }
    if ((data.Criteria & kArtistCondition) != 0) {
        query.Artist = data.Artist;
    }
    if ((data.Criteria & kMediumCondition) != 0) {
        query.Medium = WantedMediumCode(data.MediumIndex);
    }
    return query;
}

// The comparison a radio button position stands for.
TTimeComparison ComparisonOf(uint16_t position) {
    return position == 1   ? TTimeComparison::Equal
           : position == 2 ? TTimeComparison::Longer
                           : TTimeComparison::Shorter;
}

// What the user is told of a query's problem.
void ShowQueryProblem(TQueryProblem problem) {
    if (problem == TQueryProblem::Incomplete) {
        MessageBox("\x03Incomplete query.", mfError | mfOKButton);
    }
}

} // namespace

TQuery QueryOf(const TRecordSearchData& data) {
    return SharedQueryOf(data);
}

TQuery QueryOf(const TTrackSearchData& data) {
    TQuery query = SharedQueryOf(data);
    if ((data.Criteria & kTimeCondition) != 0) {
        query.Time = TTimeBound{ComparisonOf(data.Comparison), data.Minutes, data.Seconds};
    }
    return query;
}

template <class TData>
std::optional<TCompiledQuery> CompileDialogQuery(const TData& data) {
    TQueryCompilation compiled = CompileQuery(QueryOf(data));
    if (!compiled.Query) {
        ShowQueryProblem(compiled.Problem);
    }
    return std::move(compiled.Query);
}

// AskQuery is instantiated in other files, which see only the declaration of this template; a
// further data type needs its own line here, or linking fails.
template std::optional<TCompiledQuery> CompileDialogQuery(const TRecordSearchData& data);
template std::optional<TCompiledQuery> CompileDialogQuery(const TTrackSearchData& data);
