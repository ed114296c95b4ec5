#pragma once

#include "host/Directory.h"
#include "ui/TSortedListBox.h"

#include <string>
#include <vector>

// Broadcasts within a file dialog (numbers above 255 are never disabled).
inline constexpr uint16_t cmFileFocused = 1007;       // info: the focused host::DirectoryEntry
inline constexpr uint16_t cmFileDoubleClicked = 1008; // info: the chosen host::DirectoryEntry

// The "~F~iles" list of a file dialog, in two columns: the files of a directory whose names
// match a pattern (letters without case), then its subdirectories with a trailing "/", then
// ".." for the parent (not at the root). Names beginning with a dot are left out unless the
// pattern begins with one. An entry whose name CP437 cannot write is listed transliterated
// (host::ListDirectory); its Name is what reaches it. Typing searches as in any sorted list box.
// The focused entry is broadcast as cmFileFocused, a chosen one (Space, double click) as
// cmFileDoubleClicked. It has no part in the dialog's data record.
class TFileList : public TSortedListBox {
public:
    TFileList(const TRect& bounds, TScrollBar* scrollBar);

    std::string GetText(int item, int maxChars) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    void SetState(uint16_t state, bool enable) override;
    size_t DataSize() override { return 0; }
    void GetData(TDataWriter&) override {}
    void SetData(TDataReader&) override {}

    // Lists directory (absolute) for pattern; false when the directory cannot be read (the list
    // is then empty but for "..").
    bool ReadDirectory(const std::string& directory, const std::string& pattern);
    const std::vector<host::DirectoryEntry>& Entries() const { return entries; }

private:
    std::vector<host::DirectoryEntry> entries;
};
