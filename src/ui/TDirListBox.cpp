/*
 * Builds the directory tree as two lists filled in step: the texts shown and the paths they stand
 * for, so one line number serves both. NewDirectory rebuilds them and focuses the directory
 * itself; a choice is only reported to the owner, and DirectoryOf then turns a line into its path.
 * Focus changes also move the default button of the owning dialog.
 */
#include "ui/TDirListBox.h"

#include "host/Directory.h"
#include "host/PathNames.h"
#include "ui/TButton.h"
#include "ui/TChDirDialog.h"
#include "ui/TSortedListBox.h"

#include <algorithm>

namespace {

// CP437 tree lines.
const std::string kPathDir = "\xC0\xC4\xC2";   // └─┬ a directory on the way down
const std::string kMiddleDir = "\xC3\xC4\xC4"; // ├── a subdirectory
const std::string kLastDir = "\xC0\xC4\xC4";   // └── the last subdirectory

// The subdirectories of a directory, by what is shown (letters without case).
std::vector<host::DirectoryEntry> Subdirectories(const std::string& directory) {
    std::vector<host::DirectoryEntry> subdirectories;
    // A directory that cannot be listed gives no subdirectories, and the tree then ends at the
    // directory itself.
    if (auto entries = host::ListDirectory(directory)) {
        for (host::DirectoryEntry& entry : *entries) {
            if (entry.IsDirectory && entry.Shown[0] != '.') {
                subdirectories.push_back(std::move(entry));
            }
        }
    }
    std::sort(subdirectories.begin(), subdirectories.end(), [](const auto& a, const auto& b) {
        return TSortedListBox::LessWithoutCase(a.Shown, b.Shown);
    });
    return subdirectories;
}

// The parts of an absolute path ("/a/b" gives "a", "b").
std::vector<std::string> PartsOf(const std::string& path) {
    std::vector<std::string> parts;
    // Starts behind the leading slash. "/a/b" gives "a" from 1 to 2 and "b" from 3 to the end; "/"
    // alone gives no parts.
    size_t start = 1;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

} // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* vScrollBar)
    : TListBox(bounds, 1, vScrollBar) {}

bool TDirListBox::IsSelected(int item) {
    return item == current;
}

void TDirListBox::SelectItem(int) {
    // The item number is not passed on; the message carries this box.
    message(Owner, evCommand, cmDirChange, this);
}

std::string TDirListBox::DirectoryOf(int item) const {
    // The sign is checked before the cast, as a negative item would become a huge index.
    return item >= 0 && item < static_cast<int>(paths.size()) ? paths[static_cast<size_t>(item)]
                                                              : std::string();
}

void TDirListBox::NewDirectory(const std::string& absolute) {
    // For "/a/b" the lines are "/", "a" indented by 0 and "b" by 2; current is 2, and the
    // subdirectories are indented by 4.
    directory = host::AbsolutePath(absolute, "/");
    std::vector<std::string> texts{"/"};
    paths = {"/"};
    std::string path;
    int depth = 0;
    for (const std::string& part : PartsOf(directory)) {
        path += "/" + part;
        texts.push_back(std::string(static_cast<size_t>(2 * depth), ' ') + kPathDir +
                        host::ShownName(part));
        // The path is built from the part's own bytes, while the text above uses its shown form;
        // the two must not be mixed.
        paths.push_back(path);
        ++depth;
    }
    // Taken before the subdirectories are added, while the last line is still the directory
    // itself.
    current = static_cast<int>(texts.size()) - 1;
    const std::vector<host::DirectoryEntry> subdirectories = Subdirectories(directory);
    const std::string indent(static_cast<size_t>(2 * depth), ' ');
    for (size_t i = 0; i < subdirectories.size(); ++i) {
        const bool last = i + 1 == subdirectories.size();
        texts.push_back(indent + (last ? kLastDir : kMiddleDir) + subdirectories[i].Shown);
        paths.push_back(host::WithTrailingSlash(directory) + subdirectories[i].Name);
    }
    // The new list has to be in place before the focus is set, since current counts its lines.
    NewList(std::move(texts));
    FocusItem(current);
}

void TDirListBox::SetState(uint16_t state, bool enable) {
    TListBox::SetState(state, enable);
    // While the tree has the focus, Enter opens the directory focused in it.
    if (state & sfFocused) {
        // enable is passed on, so losing the focus takes the default back from the button. An
        // owner of another type is left alone.
        if (auto* dialog = dynamic_cast<TChDirDialog*>(Owner);
            dialog != nullptr && dialog->ChDirButton != nullptr) {
            dialog->ChDirButton->MakeDefault(enable);
        }
    }
}
