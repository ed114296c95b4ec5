#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class TView;

// Removes a window from the desktop and destroys it, unless the desktop no longer holds it.
void DestroyResultWindow(TView* window);
// The same for the window showing a result set, after closing the record view windows linked
// to the search: they leave the screen with it at once, not when it is finally destroyed.
void CloseResultWindow(TView* window);

// What both kinds of result set share: references to the entries a search found, in the order
// of a sort key, found by position (counted from 1) and taken out by identity. A set owns none
// of its entries: each stays alive while the set holds it, whatever became of it elsewhere.
template <class T>
class TResultSet {
public:
    TResultSet(const TResultSet&) = delete;
    TResultSet& operator=(const TResultSet&) = delete;

    int Count() const { return static_cast<int>(entries.size()); }
    // The entry at a position from 1 to Count.
    const std::shared_ptr<T>& At(int position) const {
        if (position < 1 || position > Count()) {
            throw std::out_of_range("no entry at this position of the results");
        }
        return entries[static_cast<size_t>(position - 1)];
    }
    // Takes this very entry out (by identity, whatever the order has become); false when the
    // set does not hold it.
    bool Delete(const T& entry) {
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&entry](const auto& held) { return held.get() == &entry; });
        if (found == entries.end()) {
            return false;
        }
        entries.erase(found);
        return true;
    }

    const uint8_t SortKey;
    // The result window showing the set, or none; destroyed with the set.
    TView* Window = nullptr;

protected:
    // room: the entries to make room for.
    TResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
        entries.reserve(static_cast<size_t>(std::max(room, 0)));
    }
    // Closes the window showing the set and any record view window it keeps.
    ~TResultSet() { CloseResultWindow(Window); }

    std::vector<std::shared_ptr<T>> entries;
};
