#pragma once

#include "model/PreferencesFile.h"
#include "model/TArtistCodesFile.h"
#include "records/RecordCommands.h"
#include "records/TRecordWindow.h"
#include "search/TSearchContext.h"
#include "shell/TAccessoryApp.h"
#include "shell/TCatalogueCommands.h"
#include "shell/TPreferenceCommands.h"
#include "shell/TProgramState.h"

#include <string>
#include <vector>

// The application: the menu bar and status line, the command dispatch, the catalogue and
// preference commands, and the state the whole program shares.
//
// The constructor starts the program: the interface (and the About box with an empty command
// line), the commands that need a catalogue disabled, the shared defaults, the artist code
// table read from or created as ARTISTI.COD, duvizo.cfg loaded when it is there, and the
// catalogue named by the first argument (a base name; ":" names none) loaded.
class TCatalogueApp : public TAccessoryApp {
public:
    static constexpr const char* ArtistCodesFile = TArtistCodesFile::Name;
    static constexpr const char* DamagedArtistCodesFile = TArtistCodesFile::BackupName;
    static constexpr const char* PreferencesFile = PreferencesFileName;
    // Added to a catalogue's file name for the copy of unsaved changes made when the system
    // ends the program.
    static constexpr const char* EmergencySaveSuffix = ".save";

    TCatalogueApp(TScreenBackend& backend, std::string_view title, std::string_view docFile,
                  std::vector<std::string> commandLine);

    std::unique_ptr<TView> InitMenuBar(const TRect& bounds) override;
    std::unique_ptr<TView> InitStatusLine(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    // Ends the event loop; a quit is first offered to save a modified catalogue, and the
    // answer Cancel (or a failed save) keeps the program running.
    void EndModal(uint16_t command) override;
    // Ends the loops; Done then keeps the catalogue's unsaved changes beside its file.
    void TerminateRequested() override;
    // Keeps the work at once (a command shell has the terminal, or an error ends the run): a
    // modified catalogue beside its file (NAME.save) and ARTISTI.COD when it changed. Done
    // then writes nothing more and gives the names of the files this could not write.
    void KeepWorkNow() override;

    // After Run: ends the search, keeps a terminated run's unsaved catalogue beside its file
    // (NAME.save, never over the file) and writes ARTISTI.COD when it changed. The names of
    // the files that could not be written.
    std::vector<std::string> Done();
    // What the user must be told after the run besides the files not written (new artist
    // codes kept aside for the next run); each note makes the run end with status 1.
    const std::vector<std::string>& ExitNotes() const { return exitNotes; }

    TProgramState Shared;
    TCatalogueCommands Catalogue;
    TPreferenceCommands Preferences;

private:
    void ReadArtistCodes();
    // Whether the quit may go on: a modified catalogue is offered for saving first.
    bool QuitAccepted();
    void NewRecord();
    // What the search windows and record view windows get of the program.
    TSearchContext SearchContext();
    TRecordViewContext RecordViewContext();
    TRecordCommandContext RecordCommandContext();
    void EditRecord(const std::shared_ptr<TRecord>& record);
    void EndSearch();
    void CloseAll();

    // Writes ARTISTI.COD when it changed and, with `emergencyCopy`, a modified catalogue's
    // NAME.save; the names of the files that could not be written.
    std::vector<std::string> WriteWork(bool emergencyCopy);

    bool terminated = false;
    bool workKept = false;
    std::vector<std::string> keptFailures;
    std::vector<std::string> exitNotes;
    TArtistCodesFile artistCodesFile;
};
