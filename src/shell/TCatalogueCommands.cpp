#include "shell/TCatalogueCommands.h"

#include "host/PathNames.h"
#include "model/CatalogueFile.h"
#include "model/TMusicCollection.h"
#include "model/TextFunctions.h"
#include "shell/AppCommands.h"
#include "shell/ExecuteDialog.h"
#include "shell/FileDialogs.h"
#include "shell/TCollectionDialog.h"
#include "shell/TProgramState.h"
#include "ui/MessageBox.h"
#include "ui/TStaticText.h"
#include "ui/TView.h"

namespace {

constexpr const char* CatalogueExtension = ".vud";

std::string Centred(const std::string& text) {
    return std::string(1, kCentreMark) + text;
}

// The same file name with its base name (between the directory and the extension) replaced.
std::string WithBaseName(const std::string& fileName, const std::string& baseName) {
    return host::DirectoryPart(fileName) + baseName + host::ExtensionOf(fileName);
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
    state.ClearSearch();
    if (state.CurrentCatalogue->Modified() && ConfirmSave() == cmCancel) {
        return false;
    }
    state.CurrentCatalogue.reset();
    return true;
}

void TCatalogueCommands::NewCollection() {
    TDataRecord data = TCollectionDialog::MakeData("", "");
    if (ExecuteDialog(std::make_unique<TCollectionDialog>(true), &data) == cmCancel) {
        return;
    }
    if (!ReleaseCatalogue()) {
        return;
    }
    TCollectionDialog::TValues values = TCollectionDialog::ReadData(data);
    state.CurrentCatalogue =
        std::make_shared<TMusicCollection>(UpperCase(values.Name), values.Description);
    TView::EnableCommands(CatalogueCommands);
}

void TCatalogueCommands::EditCollection() {
    TMusicCollection& catalogue = *state.CurrentCatalogue;
    TDataRecord data = TCollectionDialog::MakeData(catalogue.Name(), catalogue.Description());
    if (ExecuteDialog(std::make_unique<TCollectionDialog>(false), &data) == cmCancel) {
        return;
    }
    TCollectionDialog::TValues values = TCollectionDialog::ReadData(data);
    catalogue.SetName(values.Name);
    catalogue.SetFileName(WithBaseName(catalogue.FileName(), values.Name));
    catalogue.SetDescription(values.Description);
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
        fileName = name + CatalogueExtension;
    }
    if (!ReleaseCatalogue()) {
        return;
    }
    TReadResult<TMusicCollection> read = ReadCatalogueFile(fileName);
    if (read.Status != 0 || read.Object == nullptr) {
        MessageBox(Centred("Error reading the file " + fileName + "."), mfError | mfOKButton);
        TView::DisableCommands(CatalogueCommands);
        return;
    }
    state.CurrentCatalogue = read.Object; // its file name is the one read
    ShowCollectionInfo(*state.CurrentCatalogue);
    TView::EnableCommands(CatalogueCommands);
}

bool TCatalogueCommands::WriteCatalogue(const TMusicCollection& catalogue,
                                        const std::string& fileName) {
    if (WriteCatalogueFile(catalogue, fileName) != 0) {
        MessageBox(Centred("Error writing the file " + fileName + "."), mfError | mfOKButton);
        return false;
    }
    return true;
}

bool TCatalogueCommands::SaveCollection() {
    TMusicCollection& catalogue = *state.CurrentCatalogue;
    if (!WriteCatalogue(catalogue, catalogue.FileName())) {
        return false;
    }
    catalogue.SetModified(false);
    return true;
}

void TCatalogueCommands::SaveCollectionAs() {
    TMusicCollection& catalogue = *state.CurrentCatalogue;
    std::optional<std::string> chosen =
        AskFileName(SaveCollectionAsDialog, catalogue.Name() + CatalogueExtension);
    if (!chosen || !WriteCatalogue(catalogue, *chosen)) {
        return;
    }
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
    MessageBoxRect(TRect(20, 7, 60, 18), CollectionInfoText(catalogue), mfInformation | mfOKButton);
}
