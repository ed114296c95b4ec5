#include "shell/TCatalogueApp.h"

#include "host/FileNames.h"
#include "host/FileSave.h"
#include "host/PathNames.h"
#include "host/TDeferredSignals.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TMusicCollection.h"
#include "records/RecordCommands.h"
#include "records/TArtistCodeDialog.h"
#include "search/RecordQuery.h"
#include "search/TrackQuery.h"
#include "shell/AppCommands.h"
#include "shell/AppMenus.h"
#include "shell/ExecuteDialog.h"
#include "shell/ScreenHelpers.h"
#include "term/TerminalSignals.h"
#include "ui/MessageBox.h"
#include "ui/TDeskTop.h"
#include "ui/TMenuBar.h"
#include "ui/TStaticText.h"
#include "ui/TStatusLine.h"

TCatalogueApp::TCatalogueApp(TScreenBackend& backend, std::string_view title,
                             std::string_view docFile, std::vector<std::string> commandLine)
    : TAccessoryApp(backend, title, docFile, std::move(commandLine)), Catalogue(Shared),
      Preferences(Shared.Preferences),
      // A request to end cuts a wait for another program's lock on the table short.
      artistCodesFile({TArtistCodesFile::LockWait, terminal_signals::EndRequested}) {
    StartInterface();
    Shared.VerifyArtistCode = ArtistCodeDialogVerifier(ExecuteDialog);
    Shared.CurrentCatalogue.reset();
    DisableCommands(CatalogueCommands + TCommandSet{cmColors});
    Shared.SetSharedDefaults();
    ReadArtistCodes();
    if (host::FileExists(PreferencesFile)) {
        Preferences.LoadPreferences(PreferencesFile);
    }
    if (!Arguments().empty() && Arguments().front() != ":") {
        Catalogue.LoadCollection(Arguments().front());
    }
}

std::unique_ptr<TView> TCatalogueApp::InitMenuBar(const TRect& bounds) {
    return std::make_unique<TMenuBar>(bounds, CatalogueMenuTree());
}

std::unique_ptr<TView> TCatalogueApp::InitStatusLine(const TRect& bounds) {
    return std::make_unique<TStatusLine>(bounds, CatalogueStatusLine());
}

// ---------------------------------------------------------------------------------------------
// The artist code table

void TCatalogueApp::ReadArtistCodes() {
    TArtistCodesFile::TStart start = artistCodesFile.Open();
    Shared.ArtistCodes = std::move(start.Table);
    Shared.ArtistCodes->SetNotKeptReport(ArtistCodeNotKeptMessage());
    for (const std::string& message : start.Messages) {
        MessageBox(std::string(1, kCentreMark) + message, mfError | mfOKButton);
    }
}

std::vector<std::string> TCatalogueApp::Done() {
    Shared.ClearSearch();
    // Kept here rather than when the request arrives, so that a record confirmed while the
    // loops were ending is in the copy too (unless it had to be kept at once).
    std::vector<std::string> failed = workKept ? keptFailures : WriteWork(terminated);
    Shared.ArtistCodes.reset();
    return failed;
}

void TCatalogueApp::KeepWorkNow() {
    if (!workKept) {
        keptFailures = WriteWork(true);
        workKept = true;
    }
}

std::vector<std::string> TCatalogueApp::WriteWork(bool emergencyCopy) {
    std::vector<std::string> failed;
    const auto& catalogue = Shared.CurrentCatalogue;
    if (emergencyCopy && catalogue != nullptr && catalogue->Modified()) {
        // A signal from outside waits until the copy is written: it is not cut off half
        // written, with its temporary file left behind. (The table's file does the same.)
        const TDeferredSignals deferred;
        // Named after the file as it is on disk: a catalogue opened as "jazz" from JAZZ.vud
        // is kept as JAZZ.vud.save, beside it, not under a second spelling.
        const std::string copy =
            host::FindFile(catalogue->FileName()).value_or(catalogue->FileName()) +
            EmergencySaveSuffix;
        // The copy is as private as the catalogue before anything of it is written.
        bool created = false;
        if (!host::PrepareCopyOf(catalogue->FileName(), copy, created) ||
            WriteCatalogueFile(*catalogue, copy) != 0) {
            if (created) {
                host::RemoveFile(copy);
            }
            failed.push_back(copy);
        }
    }
    if (Shared.ArtistCodes != nullptr && !artistCodesFile.Save(*Shared.ArtistCodes)) {
        if (const std::string& pending = artistCodesFile.PendingFile(); !pending.empty()) {
            exitNotes.push_back("new artist codes kept in " + pending + ": " + ArtistCodesFile +
                                " was locked.");
        } else {
            failed.push_back(ArtistCodesFile);
        }
    }
    return failed;
}

void TCatalogueApp::TerminateRequested() {
    terminated = true;
    TAccessoryApp::TerminateRequested();
}

// ---------------------------------------------------------------------------------------------
// Commands

bool TCatalogueApp::QuitAccepted() {
    const auto& catalogue = Shared.CurrentCatalogue;
    return catalogue == nullptr || !catalogue->Modified() || Catalogue.ConfirmSave() != cmCancel;
}

TRecordCommandContext TCatalogueApp::RecordCommandContext() {
    return TRecordCommandContext{Shared.ModelContext(), Shared.RecordEntryData, ExecuteDialog,
                                 ExtendedVideoMode};
}

void TCatalogueApp::NewRecord() {
    TRecordCommandContext context = RecordCommandContext();
    NewRecordCommand(*Shared.CurrentCatalogue, context);
}

void TCatalogueApp::EditRecord(const std::shared_ptr<TRecord>& record) {
    // A kept record window may outlive its catalogue; the edit then goes to the catalogue open
    // now, which refuses a record it does not hold.
    if (Shared.CurrentCatalogue != nullptr) {
        TRecordCommandContext context = RecordCommandContext();
        ::EditRecord(*Shared.CurrentCatalogue, record, context);
    }
}

TRecordViewContext TCatalogueApp::RecordViewContext() {
    return TRecordViewContext{
        Shared.Preferences, ExecuteDialog, ExtendedVideoMode,
        [this](const std::shared_ptr<TRecord>& record) { EditRecord(record); }};
}

TSearchContext TCatalogueApp::SearchContext() {
    return TSearchContext{
        *Shared.CurrentCatalogue,
        Shared.ModelContext(),
        RecordViewContext(),
        Shared.Printer,
        Shared.RecordResults,
        Shared.TrackResults,
        Shared.RecordQuery,
        Shared.TrackQuery,
        [](TView* window) { message(TProgram::Application, evCommand, cmEndSearch, window); }};
}

void TCatalogueApp::EndSearch() {
    Shared.ClearSearch();
    EnableCommands(SearchCommands);
}

void TCatalogueApp::CloseAll() {
    // A window that refuses to close stops the loop: it would take every cmClose.
    while (DeskTop != nullptr) {
        size_t before = DeskTop->Children().size();
        if (message(DeskTop, evCommand, cmClose) == nullptr ||
            DeskTop->Children().size() >= before) {
            break;
        }
    }
}

void TCatalogueApp::EndModal(uint16_t command) {
    // However the quit was asked for (menu, key, a command sent), a modified catalogue is
    // offered for saving first.
    if (command == cmQuit && !QuitAccepted()) {
        return;
    }
    TAccessoryApp::EndModal(command);
}

void TCatalogueApp::HandleEvent(TEvent& event) {
    TAccessoryApp::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    // The commands that need a catalogue are disabled while there is none; one sent straight
    // to the application all the same is left alone.
    if (CatalogueCommands.Has(event.message.command) && Shared.CurrentCatalogue == nullptr) {
        return;
    }
    switch (event.message.command) {
    case cmNewRecord:
        NewRecord();
        break;
    case cmDeleteRecord:
        break; // only windows that show records delete them
    case cmSearchRecord:
    case cmAllRecords: {
        TSearchContext context = SearchContext();
        SearchRecords(event.message.command == cmAllRecords, context);
        break;
    }
    case cmSearchTrack:
    case cmAllTracks: {
        TSearchContext context = SearchContext();
        SearchTracks(event.message.command == cmAllTracks, context);
        break;
    }
    case cmOutputPrefs:
        Preferences.OutputPreference();
        break;
    case cmSortCriteria:
        Preferences.SortCriteria();
        break;
    case cmCodeVerification:
        Preferences.CodeVerification();
        break;
    case cmDisplayOptions:
        Preferences.DisplayOptions();
        break;
    case cmLoadPrefs:
        Preferences.LoadPreferences("");
        break;
    case cmSavePrefs:
        Preferences.SavePreferences();
        break;
    case cmOpen:
        Catalogue.LoadCollection("");
        break;
    case cmNew:
        Catalogue.NewCollection();
        break;
    case cmEditCollection:
        Catalogue.EditCollection();
        break;
    case cmSave:
        Catalogue.SaveCollection();
        break;
    case cmSaveAs:
        Catalogue.SaveCollectionAs();
        break;
    case cmCollectionInfo:
        TCatalogueCommands::ShowCollectionInfo(*Shared.CurrentCatalogue);
        break;
    case cmEndSearch:
        EndSearch();
        break;
    case cmCloseAll:
        CloseAll();
        break;
    default:
        return;
    }
    ClearEvent(event);
}
