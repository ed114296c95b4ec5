#pragma once

#include "ui/TDialog.h"

#include <string>

class TButton;
class TDirListBox;
class TInputLine;

// TChDirDialog options.
inline constexpr uint16_t cdNormal = 0x0000;
inline constexpr uint16_t cdNoLoadDir = 0x0001; // the constructor does not build the tree

inline constexpr uint16_t cmDirChange = 1005; // "~C~ambia": open the directory focused in the tree
inline constexpr uint16_t cmDirRevert = 1006; // "~A~nnulla": back to the starting directory

// The dialog that changes the working directory: the line "~N~ome Directory" (at most 68
// characters, with its history list), the "~D~irectory" tree, and the buttons "O~K~" (make
// the line's directory the working directory), "~C~ambia" (show the directory focused in the
// tree and put its name into the line) and "~A~nnulla" (show the directory the dialog started
// with again). A relative name counts from the directory the tree shows. A directory that
// cannot be entered is refused with "Directory non valida." and the dialog stays open; the
// working directory changes only when the dialog accepts. It has no data record. A directory
// whose name CP437 cannot write is shown transliterated; while the line holds the text shown
// for it, the line stands for that directory itself.
class TChDirDialog : public TDialog {
public:
    TChDirDialog(uint16_t options, uint16_t historyId);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    size_t DataSize() override { return 0; }
    void GetData(TDataWriter&) override {}
    void SetData(TDataReader&) override {}

    TInputLine* DirInput = nullptr;
    TDirListBox* DirList = nullptr;
    TButton* OkButton = nullptr;
    TButton* ChDirButton = nullptr;

    static constexpr int kMaxDirectory = 68;
    static constexpr const char* kInvalidDirectory = "Directory non valida.";

private:
    // Shows a directory in the tree and the line, with the focus in the tree.
    void ShowDirectory(const std::string& directory);
    // Puts a directory into the line, as it is shown.
    void ShowInLine(const std::string& directory);
    // The directory the line names: the one shown in it while its text is unchanged, else the
    // text typed, relative to the directory of the tree.
    std::string DirectoryMeant() const;

    std::string startDirectory;
    std::string shownDirectory; // the text ShowInLine put into the line
    std::string directoryShown; // the directory it stands for
};
