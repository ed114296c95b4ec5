#pragma once

#include "host/FileSave.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TMusicCollection;
struct TProgramState;

// The commands that create, name, load, save and summarise the open catalogue.
//
// No save replaces a file by surprise: the commands remember the file the open catalogue was
// loaded from or last saved to, as it was then, and ask before a save replaces any other
// existing file ("NAME.vud already exists. Replace it?") or that file after another program
// changed it ("NAME.vud was changed by another program. Replace it?").
class TCatalogueCommands {
public:
    explicit TCatalogueCommands(TProgramState& state) : state(state) {}

    // Asks whether to save the modified catalogue: cmYes once it is saved, cmNo, or cmCancel
    // (also when the save failed or was refused, so that nothing goes on to drop the unsaved
    // catalogue).
    uint16_t ConfirmSave();

    void NewCollection();
    // Renames and describes the catalogue; its file name follows the name only when the name
    // was changed.
    void EditCollection();
    // Loads the catalogue `name` + ".vud"; an empty name asks for the file.
    void LoadCollection(std::string name);
    // Saves to the catalogue's file; false (after telling the user) when that failed, or when
    // the user would not have a file replaced.
    bool SaveCollection();
    void SaveCollectionAs();
    static void ShowCollectionInfo(const TMusicCollection& catalogue);

    // The text of the information box.
    static std::string CollectionInfoText(const TMusicCollection& catalogue);

private:
    // Ends the search and lets the open catalogue go, asking first when it is modified; false
    // when the user (or a failed save) kept it open.
    bool ReleaseCatalogue();
    // Whether the open catalogue may be written to the file: yes when no file is there, or it
    // is the catalogue's own file as it was; otherwise the user is asked.
    bool ReplaceAccepted(const std::string& fileName);
    // Writes the open catalogue to the file and remembers it as the catalogue's own; false
    // after the write-error message.
    bool WriteCatalogue(const std::string& fileName);
    // Remembers the file the open catalogue now belongs to, as it is now.
    void RememberFile(const std::string& fileName);

    TProgramState& state;
    // The catalogue the stamp belongs to; any other catalogue has no file of its own yet.
    std::weak_ptr<TMusicCollection> stampedCatalogue;
    std::optional<host::TFileStamp> stamp;
};
