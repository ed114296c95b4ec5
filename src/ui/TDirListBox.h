#pragma once

#include "ui/TListBox.h"

#include <string>
#include <vector>

// The directory tree of the directory dialog: the path from "/" down to one directory, each
// level indented under the one above it with tree lines, then that directory's subdirectories
// (names beginning with a dot left out). The directory itself is shown as chosen and has the
// focus at first. Choosing an entry (Space, double click) sends cmDirChange to the dialog. It has
// no part in the dialog's data record. Directories are named part by part (host::ProgramPathOf),
// so that one whose name CP437 cannot write is reached by its own bytes; it is shown
// transliterated.
class TDirListBox : public TListBox {
public:
    TDirListBox(const TRect& bounds, TScrollBar* vScrollBar);

    bool IsSelected(int item) override;
    void SelectItem(int item) override;
    void SetState(uint16_t state, bool enable) override;
    size_t DataSize() override { return 0; }
    void GetData(TDataWriter&) override {}
    void SetData(TDataReader&) override {}

    // Shows the tree for an absolute directory.
    void NewDirectory(const std::string& directory);
    // The directory of an entry ("" outside the list).
    std::string DirectoryOf(int item) const;
    const std::string& Directory() const { return directory; }

private:
    std::vector<std::string> paths; // the directory of each line
    std::string directory;
    int current = 0; // the line of the directory itself
};
