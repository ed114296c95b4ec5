/*
 * Connects the preference dialogs and the preferences file with the one TPreferences object this
 * class refers to. Each dialog command writes the current values into a data record, runs the
 * dialog on it and, unless cancelled, reads the record back in the same order. Numeric choices are
 * stored only when they are in range, so an unexpected value leaves the old preference in place.
 */
#include "shell/TPreferenceCommands.h"

#include "host/Directory.h"
#include "model/PreferencesFile.h"
#include "model/TPreferences.h"
#include "shell/ExecuteDialog.h"
#include "shell/FileDialogs.h"
#include "shell/PreferenceDialogs.h"
#include "ui/MessageBox.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"
#include "ui/TStaticText.h"

namespace {

constexpr const char* DefaultPreferencesFile = PreferencesFileName;
constexpr const char* TabulatorSeparator = "\t";

// Builds a record of consecutive 16-bit values; their order must be the one in which the dialog's
// controls read them.
TDataRecord Words(std::initializer_list<uint16_t> values) {
    TDataRecord data;
    TDataWriter writer(data);
    for (uint16_t value : values) {
        writer.WriteWord(value);
    }
    return data;
}

// Runs a dialog whose data record is one 16-bit selection; the selection confirmed, or -1.
template <class Dialog>
int AskSelection(uint16_t current) {
    TDataRecord data = Words({current});
    if (ExecuteDialog(std::make_unique<Dialog>(), &data) == cmCancel) {
        return -1;
    }
    // A word widens to 0..65535 as an int, so no selection can be mistaken for the -1 of a
    // cancelled dialog.
    return TDataReader(data).ReadWord();
}

} // namespace

void TPreferenceCommands::SavePreferences() {
    std::optional<std::string> name = AskFileName(SavePreferencesDialog, DefaultPreferencesFile);
    // Without a name the dialog was cancelled, and the short circuit then skips both the writing
    // and the message.
    if (name && !WritePreferencesFile(*name, preferences)) {
        MessageBox(std::string(1, kCentreMark) + "Error writing the file " +
                       host::ShownName(*name) + ".",
                   mfError | mfOKButton);
    }
}

void TPreferenceCommands::LoadPreferences(std::string name) {
    if (name.empty()) {
        std::optional<std::string> chosen =
            AskFileName(LoadPreferencesDialog, DefaultPreferencesFile);
        if (!chosen) {
            return;
        }
        name = *chosen;
    }
    ReadPreferencesFile(name, preferences);
}

void TPreferenceCommands::OutputPreference() {
    int selection = AskSelection<TOutputDialog>(preferences.OutputMode);
    // The lower bound also catches the -1 of a cancelled dialog.
    if (selection >= 0 && selection <= 3) {
        preferences.OutputMode = static_cast<uint8_t>(selection);
    }
}

void TPreferenceCommands::SortCriteria() {
    // The direction becomes a check box word: -1 is written as 1 (reversed), anything not negative
    // as 0. Reading back turns bit 0 into -1 or 1 again.
    TDataRecord data =
        Words({preferences.SortKey, preferences.SortDirection < 0 ? uint16_t{1} : uint16_t{0}});
    if (ExecuteDialog(std::make_unique<TSortDialog>(), &data) == cmCancel) {
        return;
    }
    TDataReader reader(data);
    uint16_t key = reader.ReadWord();
    uint16_t reverse = reader.ReadWord();
    // A key out of range is dropped by itself; the direction is still taken over.
    if (key <= 3) {
        preferences.SortKey = static_cast<uint8_t>(key);
    }
    preferences.SortDirection = (reverse & 1) ? -1 : 1;
}

void TPreferenceCommands::CodeVerification() {
    int selection = AskSelection<TVerifyModeDialog>(preferences.VerifyMode);
    if (selection >= 0 && selection <= 2) {
        preferences.VerifyMode = static_cast<uint16_t>(selection);
    }
}

void TPreferenceCommands::DisplayOptions() {
    bool tabulator = preferences.Separator == TabulatorSeparator;
    TDataRecord data;
    TDataWriter writer(data);
    // Choice 0 is the tabulator and 1 a text of the user's. A tabulator leaves the text field
    // empty; a separator of ";" writes 1 and ";".
    writer.WriteWord(tabulator ? 0 : 1);
    writer.WriteText(tabulator ? std::string() : preferences.Separator, MaxSeparatorLength);
    writer.WriteWord(preferences.CompilationArtists);
    writer.WriteWord(preferences.ShowTrackNumber ? 1 : 0);
    if (ExecuteDialog(std::make_unique<TDisplayOptionsDialog>(), &data) == cmCancel) {
        return;
    }
    TDataReader reader(data);
    uint16_t choice = reader.ReadWord();
    std::string text = reader.ReadText(MaxSeparatorLength);
    uint16_t artists = reader.ReadWord();
    uint16_t boxes = reader.ReadWord();
    if (artists <= 2) {
        preferences.CompilationArtists = artists;
    }
    preferences.ShowTrackNumber = (boxes & 1) != 0;
    // The text counts only when the tabulator is not chosen, and an empty text then gives an empty
    // separator.
    preferences.Separator = choice == 0 ? std::string(TabulatorSeparator) : text;
    if (TProgram::Application != nullptr && TProgram::Application->DeskTop != nullptr) {
        TProgram::Application->DeskTop->Redraw();
    }
}
