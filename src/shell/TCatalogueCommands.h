#pragma once

#include <cstdint>
#include <string>

class TMusicCollection;
struct TProgramState;

// The commands that create, name, load, save and summarise the open catalogue.
class TCatalogueCommands {
public:
    explicit TCatalogueCommands(TProgramState& state) : state(state) {}

    // Asks whether to save the modified catalogue: cmYes once it is saved, cmNo, or cmCancel
    // (also when the save failed, so that nothing goes on to drop the unsaved catalogue).
    uint16_t ConfirmSave();

    void NewCollection();
    void EditCollection();
    // Loads the catalogue `name` + ".vud"; an empty name asks for the file.
    void LoadCollection(std::string name);
    // Saves to the catalogue's file; false (after telling the user) when that failed.
    bool SaveCollection();
    void SaveCollectionAs();
    static void ShowCollectionInfo(const TMusicCollection& catalogue);

    // The text of the information box.
    static std::string CollectionInfoText(const TMusicCollection& catalogue);

private:
    // Ends the search and lets the open catalogue go, asking first when it is modified; false
    // when the user (or a failed save) kept it open.
    bool ReleaseCatalogue();
    // Writes the catalogue to the file; false after the write-error message.
    static bool WriteCatalogue(const TMusicCollection& catalogue, const std::string& fileName);

    TProgramState& state;
};
