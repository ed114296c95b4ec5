/*
 * Builds a sorted snapshot of one directory and tells the rest of the dialog about it through
 * broadcasts to the owner. ReadDirectory filters, adds the parent entry, sorts and then focuses
 * the first item; FocusItem, SetState and SelectItem each send a pointer into entries, which holds
 * only until the next ReadDirectory.
 */
#include "ui/TFileList.h"

#include "host/PathNames.h"
#include "ui/TGroup.h"

#include <algorithm>

namespace {

// Files first, then directories, ".." last; names by letters without case, then bytes.
bool ListedBefore(const host::DirectoryEntry& a, const host::DirectoryEntry& b) {
    const bool aParent = a.Name == "..";
    const bool bParent = b.Name == "..";
    if (aParent != bParent) {
        // Exactly one of the two is the parent here, so a comes first just when b is the parent:
        // for ".." against "sub" the answer is false.
        return bParent;
    }
    if (a.IsDirectory != b.IsDirectory) {
        return b.IsDirectory;
    }
    return TSortedListBox::LessWithoutCase(a.Shown, b.Shown);
}

bool Hidden(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

} // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar)
    : TSortedListBox(bounds, 2, scrollBar) {}

std::string TFileList::GetText(int item, int maxChars) {
    if (item < 0 || item >= static_cast<int>(entries.size())) {
        return {};
    }
    const host::DirectoryEntry& entry = entries[static_cast<size_t>(item)];
    std::string text = entry.IsDirectory && entry.Name != ".." ? entry.Shown + "/" : entry.Shown;
    return text.substr(0, static_cast<size_t>(std::max(0, maxChars)));
}

void TFileList::FocusItem(int item) {
    TSortedListBox::FocusItem(item);
    if (item >= 0 && item < static_cast<int>(entries.size())) {
        message(Owner, evBroadcast, cmFileFocused, &entries[static_cast<size_t>(item)]);
    }
}

// Entering the list (Tab, a click) shows its focused entry in the name line, so that Enter
// opens what is highlighted.
void TFileList::SetState(uint16_t state, bool enable) {
    TSortedListBox::SetState(state, enable);
    if ((state & sfSelected) && enable && Focused >= 0 &&
        Focused < static_cast<int>(entries.size())) {
        message(Owner, evBroadcast, cmFileFocused, &entries[static_cast<size_t>(Focused)]);
    }
}

void TFileList::SelectItem(int item) {
    if (item >= 0 && item < static_cast<int>(entries.size())) {
        message(Owner, evBroadcast, cmFileDoubleClicked, &entries[static_cast<size_t>(item)]);
    }
}

bool TFileList::ReadDirectory(const std::string& directory, const std::string& pattern) {
    std::vector<host::DirectoryEntry> found;
    const auto listed = host::ListDirectory(directory);
    const bool showHidden = Hidden(pattern);
    if (listed) {
        for (const host::DirectoryEntry& entry : *listed) {
            // Directories pass whatever the pattern is, or the user could not go down into them:
            // with "*.vud", the directory "sub" stays and the file "a.txt" goes.
            const bool wanted = entry.IsDirectory || host::MatchesPattern(entry.Shown, pattern);
            if (wanted && (showHidden || !Hidden(entry.Shown))) {
                found.push_back(entry);
            }
        }
    }
    // Added even when the listing failed, which leaves a way out of an unreadable directory.
    if (host::AbsolutePath(directory, "/") != "/") {
        host::DirectoryEntry parent;
        parent.Name = "..";
        parent.Shown = "..";
        parent.IsDirectory = true;
        if (auto info = host::EntryInfo(host::WithTrailingSlash(directory) + "..")) {
            parent.ModifiedTime = info->ModifiedTime;
        }
        found.push_back(parent);
    }
    std::sort(found.begin(), found.end(), ListedBefore);
    entries = std::move(found);
    ClearSearch();
    // The old position is dropped before SetRange and FocusItem work on the new entries.
    Focused = 0;
    TopItem = 0;
    SetRange(static_cast<int>(entries.size()));
    if (Range > 0) {
        FocusItem(0);
    } else {
        // Nothing is focused, so a null pointer makes the information pane drop its entry.
        message(Owner, evBroadcast, cmFileFocused, nullptr);
    }
    DrawView();
    return listed.has_value();
}
