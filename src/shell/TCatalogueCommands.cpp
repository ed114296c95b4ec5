/*
 * Carries out the catalogue commands on the one catalogue held in the shared program state, asking
 * the user through dialogs and message boxes. New and load pass through ReleaseCatalogue, which
 * can stop them before the open catalogue is dropped. Both save commands go through
 * WriteCatalogue, which consults ReplaceAccepted before writing and calls RememberFile afterwards,
 * so the next save is compared with the file as this program left it. Editing and saving
 * dereference the current catalogue unchecked, so one must be open.
 */
#include "shell/TCatalogueCommands.h"

#include "host/Directory.h"
#include "host/PathNames.h"
#include "model/CatalogueFile.h"
#include "model/TMusicCollection.h"
#include "model/TextFunctions.h"
#include "shell/AppCommands.h"
#include "shell/CatalogueFileNames.h"
#include "shell/ExecuteDialog.h"
#include "shell/FileDialogs.h"
#include "shell/TCollectionDialog.h"
#include "shell/TProgramState.h"
#include "ui/MessageBox.h"
#include "ui/TStaticText.h"
#include "ui/TView.h"

namespace {

// The mark applies to the line it starts, so text of several lines needs one for each, as in
// CollectionInfoText.
std::string Centred(const std::string& text) {
    return std::string(1, kCentreMark) + text;
}

// A warning answered "~S~ì" or "~N~o"; true for yes.
bool AskReplace(const std::string& fileName, const char* question) {
    // Only cmYes counts as consent; any other result leaves the file alone.
    return MessageBox(Centred(host::LeafPart(fileName) + question),
                      mfWarning | mfYesButton | mfNoButton) == cmYes;
}

} // namespace

uint16_t TCatalogueCommands::ConfirmSave() {
    uint16_t answer =
        MessageBox(Centred(state.CurrentCatalogue->Name() + " has been modified. Save?"),
                   mfWarning | mfYesNoCancel);
    if (answer == cmYes && !SaveCollection()) {
        return cmCancel;
    }
    return answer;
}

bool TCatalogueCommands::ReleaseCatalogue() {
    if (state.CurrentCatalogue == nullptr) {
        return true;
    }
    // The search ends before the question is asked, so it stays ended even when the user then
    // keeps the catalogue.
    state.ClearSearch();
    if (state.CurrentCatalogue->Modified() && ConfirmSave() == cmCancel) {
        return false;
    }
    state.CurrentCatalogue.reset();
    return true;
}

void TCatalogueCommands::NewCollection() {
    TDataRecord data = TCollectionDialog::MakeData("", "");
    // The dialog comes before the release, so cancelling it leaves the open catalogue and its
    // search untouched.
    if (ExecuteDialog(std::make_unique<TCollectionDialog>(true), &data) == cmCancel) {
        return;
    }
    if (!ReleaseCatalogue()) {
        return;
    }
    TCollectionDialog::TValues values = TCollectionDialog::ReadData(data);
    const std::string name = UpperCase(values.Name);
    state.CurrentCatalogue = std::make_shared<TMusicCollection>(name, values.Description);
    // The catalogue keeps its whole upper-case name; only the first NameLength characters go into
    // the file name.
    state.CurrentCatalogue->SetFileName(
        CatalogueFileBaseName(name.substr(0, TCollectionDialog::NameLength)) + CatalogueExtension);
    stamp.reset(); // a new catalogue has no file yet
    TView::EnableCommands(CatalogueCommands);
}

void TCatalogueCommands::EditCollection() {
    TMusicCollection& catalogue = *state.CurrentCatalogue;
    // The dialog is given only this much of the name, so the answer is compared with the same cut.
    // Against the full name, a longer one left untouched would look changed and move the catalogue
    // to another file.
    const std::string shownName = catalogue.Name().substr(0, TCollectionDialog::NameLength);
    TDataRecord data = TCollectionDialog::MakeData(shownName, catalogue.Description());
    if (ExecuteDialog(std::make_unique<TCollectionDialog>(false), &data) == cmCancel) {
        return;
    }
    TCollectionDialog::TValues values = TCollectionDialog::ReadData(data);
    // Only a new name moves the catalogue to another file: a description changed alone must
    // not send the next save to a file of the name the catalogue happens to have.
    if (values.Name != shownName) {
        catalogue.SetName(values.Name);
        catalogue.SetFileName(
            WithBaseName(catalogue.FileName(), CatalogueFileBaseName(values.Name)));
    }
    catalogue.SetDescription(values.Description);
    // Confirming the dialog marks the catalogue modified even when both fields were left as they
    // were.
    catalogue.SetModified(true);
}

void TCatalogueCommands::LoadCollection(std::string name) {
    std::string fileName;
    if (name.empty()) {
        std::optional<std::string> chosen = AskFileName(LoadCollectionDialog, "*.vud");
        if (!chosen) {
            return;
        }
        fileName = *chosen;
    } else {
        // A given name always gets the extension, so "jazz" becomes "jazz.vud"; a name chosen in
        // the dialog is used as it comes.
        fileName = name + CatalogueExtension;
    }
    // Releasing before reading means that reloading the same file picks up changes just saved. It
    // also means a failed read leaves no catalogue open, hence the disabled commands below.
    if (!ReleaseCatalogue()) {
        return;
    }
    TReadResult<TMusicCollection> read = ReadCatalogueFile(fileName);
    if (read.Status != 0 || read.Object == nullptr) {
        MessageBox(Centred("Error reading the file " + host::ShownName(fileName) + "."),
                   mfError | mfOKButton);
        TView::DisableCommands(CatalogueCommands);
        return;
    }
    state.CurrentCatalogue = read.Object; // its file name is the one read
    // Must follow the assignment above, because the stamp is tied to whichever catalogue is
    // current.
    RememberFile(fileName);
    ShowCollectionInfo(*state.CurrentCatalogue);
    TView::EnableCommands(CatalogueCommands);
}

// The weak pointer ties the stamp to this catalogue without keeping it alive. When no stamp can be
// had, a file found at the next save counts as not the catalogue's own.
void TCatalogueCommands::RememberFile(const std::string& fileName) {
    stampedCatalogue = state.CurrentCatalogue;
    stamp = host::FileStampOf(fileName);
}

bool TCatalogueCommands::ReplaceAccepted(const std::string& fileName) {
    const std::optional<host::TFileStamp> now = host::FileStampOf(fileName);
    if (!now) {
        return true;
    }
    // The path decides whose file it is, the whole stamp whether it changed. After a rename from
    // JAZZ to BLUES, an existing BLUES.vud has another path, so the user is asked. An expired weak
    // pointer gives null and never matches an open catalogue.
    const bool ownFile =
        stamp && stampedCatalogue.lock() == state.CurrentCatalogue && now->Path == stamp->Path;
    if (!ownFile) {
        return AskReplace(fileName, " already exists. Replace it?");
    }
    if (*now != *stamp) {
        return AskReplace(fileName, " was changed by another program. Replace it?");
    }
    return true;
}

bool TCatalogueCommands::WriteCatalogue(const std::string& fileName) {
    if (!ReplaceAccepted(fileName)) {
        return false;
    }
    if (WriteCatalogueFile(*state.CurrentCatalogue, fileName) != 0) {
        MessageBox(Centred("Error writing the file " + host::ShownName(fileName) + "."),
                   mfError | mfOKButton);
        return false;
    }
    // Without a fresh stamp, the next save would take this write for another program's change.
    RememberFile(fileName);
    return true;
}

bool TCatalogueCommands::SaveCollection() {
    TMusicCollection& catalogue = *state.CurrentCatalogue;
    if (!WriteCatalogue(catalogue.FileName())) {
        return false;
    }
    // Cleared only after a successful write, so a failed or refused save still leaves the changes
    // to be offered for saving.
    catalogue.SetModified(false);
    return true;
}

void TCatalogueCommands::SaveCollectionAs() {
    TMusicCollection& catalogue = *state.CurrentCatalogue;
    std::optional<std::string> chosen = AskFileName(
        SaveCollectionAsDialog, CatalogueFileBaseName(catalogue.Name()) + CatalogueExtension);
    if (!chosen || !WriteCatalogue(*chosen)) {
        return;
    }
    // The catalogue moves to the chosen file only once that is written; until then it keeps its
    // old file name.
    catalogue.SetFileName(*chosen);
    catalogue.SetModified(false);
}

std::string TCatalogueCommands::CollectionInfoText(const TMusicCollection& catalogue) {
    const std::string lineBreak(1, kLineBreak);
    std::string counts = catalogue.RecordCount() == 0
                             ? std::string("Empty.")
                             : std::to_string(catalogue.RecordCount()) + " records, " +
                                   std::to_string(catalogue.TrackCount()) + " tracks";
    return Centred("Collection \"" + catalogue.Name() + "\":") + lineBreak +
           Centred(catalogue.Description()) + lineBreak + lineBreak + Centred(counts) + lineBreak;
}

void TCatalogueCommands::ShowCollectionInfo(const TMusicCollection& catalogue) {
    // The corners give a box 40 columns wide and 11 rows high at a fixed place.
    MessageBoxRect(TRect(20, 7, 60, 18), CollectionInfoText(catalogue), mfInformation | mfOKButton);
}
