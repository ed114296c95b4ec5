#pragma once

struct TSearchContext;

// cmSearchTrack (allTracks false): asks for the query until it is complete or cancelled, then
// collects the tracks found, flags them, and collects the records holding them; cmAllTracks:
// every track, no record, no flag. Both result sets are replaced and delivered as the output
// mode says.
void SearchTracks(bool allTracks, TSearchContext& context);
