/*
 * Lets the user pick a working directory by typing a path or browsing a tree. HandleEvent moves
 * the tree and the line together through ShowDirectory, while Valid turns the line into a path
 * with DirectoryMeant and enters it. The line may show a name that differs from the real path, so
 * ShowInLine remembers the two as a pair.
 */
#include "ui/TChDirDialog.h"

#include "host/Directory.h"
#include "host/PathNames.h"
#include "ui/MessageBox.h"
#include "ui/TButton.h"
#include "ui/TDirListBox.h"
#include "ui/THistory.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"
#include "ui/TScrollBar.h"

TChDirDialog::TChDirDialog(uint16_t options, uint16_t historyId)
    : TDialog(TRect(16, 2, 64, 20), "Cambia Directory") {
    Options |= ofCentered;
    const std::string cwd = host::SystemWorkingDirectory();
    startDirectory = cwd.empty() ? "/" : host::ProgramPathOf(cwd);

    DirInput = Insert(std::make_unique<TInputLine>(TRect(3, 3, 30, 4), kMaxDirectory));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 17, 3), "~N~ome Directory", DirInput));
    Insert(std::make_unique<THistory>(TRect(30, 3, 33, 4), DirInput, historyId));
    // The scroll bar has to exist before the list box, whose constructor takes it.
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(32, 6, 33, 16)));
    DirList = Insert(std::make_unique<TDirListBox>(TRect(3, 6, 32, 16), bar));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 17, 6), "~D~irectory", DirList));
    OkButton = Insert(std::make_unique<TButton>(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault));
    ChDirButton =
        Insert(std::make_unique<TButton>(TRect(35, 9, 45, 11), "~C~ambia", cmDirChange, bfNormal));
    Insert(std::make_unique<TButton>(TRect(35, 12, 45, 14), "~A~nnulla", cmDirRevert, bfNormal));
    if (!(options & cdNoLoadDir)) {
        DirList->NewDirectory(startDirectory);
        ShowInLine(startDirectory);
    }
    DirInput->Select();
}

void TChDirDialog::ShowDirectory(const std::string& directory) {
    DirList->NewDirectory(directory);
    // Reads the directory back from the tree, so the line names what the tree holds rather than
    // what was asked for.
    ShowInLine(DirList->Directory());
    DirInput->DrawView();
    DirList->Select();
}

void TChDirDialog::ShowInLine(const std::string& directory) {
    DirInput->SetText(host::ShownName(directory));
    // Taken from the line, not from ShownName, so anything SetText does to the text cannot make an
    // untouched line look edited.
    shownDirectory = DirInput->GetText();
    directoryShown = directory;
}

std::string TChDirDialog::DirectoryMeant() const {
    const std::string typed = host::WithoutBlanks(DirInput->GetText());
    if (typed == host::WithoutBlanks(shownDirectory)) {
        return directoryShown;
    }
    // The tree has no directory yet when cdNoLoadDir skipped loading it.
    const std::string base = DirList->Directory().empty() ? startDirectory : DirList->Directory();
    return host::AbsolutePath(typed, base);
}

void TChDirDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
    case cmDirChange:
        ShowDirectory(DirList->DirectoryOf(DirList->Focused));
        ClearEvent(event);
        break;
    case cmDirRevert:
        ShowDirectory(startDirectory);
        ClearEvent(event);
        break;
    default:
        break;
    }
}

bool TChDirDialog::Valid(uint16_t command) {
    if (!TDialog::Valid(command)) {
        return false;
    }
    if (command != cmOK) {
        return true;
    }
    // Validation itself changes the working directory, so calling Valid with cmOK has a lasting
    // effect. Other commands return above without touching it.
    if (!host::ChangeDirectory(DirectoryMeant())) {
        MessageBox(kInvalidDirectory, mfError | mfOKButton);
        DirInput->Select();
        return false;
    }
    return true;
}
