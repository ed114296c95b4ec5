#pragma once

struct TSearchContext;

// Delivers the record results as the output mode says: browsed in the search control window
// (0), listed as "Records found" (1), written to a text file (2) or printed (3). An empty set is
// reported ("No records found.") and ends the search.
void ShowRecordResults(TSearchContext& context);

// Delivers a track search as the output mode says: the records holding a found track are
// browsed (0; cmAllTracks is refused there), the tracks listed as "Tracks found" (1), written to
// a text file (2) or printed (3); which sets are held afterwards depends on the mode.
void RouteTrackResults(bool allTracks, TSearchContext& context);

// The "Tracks found" list of the track results; an empty set is reported ("No tracks found.")
// and ends the search.
void ShowTrackResults(TSearchContext& context);
