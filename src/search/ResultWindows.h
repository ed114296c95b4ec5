#pragma once

#include <memory>

class TRecordResultSet;
class TTrackResultSet;
class TView;

// Removes a window from the desktop and destroys it, unless the desktop no longer holds it.
void DestroyResultWindow(TView* window);
// The same for the window showing a result set, after closing the record view windows linked
// to the search: they leave the screen with it at once, not when it is finally destroyed.
void CloseResultWindow(TView* window);

// The window showing the search's results (the search control window or a found list), or
// none. Only one search runs at a time, so there is at most one.
TView* FindResultWindow();

// Ends the search: the result window (and every record view window linked to it) closes,
// the record results are released, then the track results. Releasing record results enables
// the search commands again, as no result window keeps them disabled any more. A result set
// knows nothing of its window: this is where the two are let go together.
void ClearSearch(std::shared_ptr<TRecordResultSet>& recordResults,
                 std::shared_ptr<TTrackResultSet>& trackResults);
