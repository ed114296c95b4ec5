#pragma once

#include <string>

struct TPreferences;

// The commands that save, load and change the preferences.
class TPreferenceCommands {
public:
    explicit TPreferenceCommands(TPreferences& preferences) : preferences(preferences) {}

    // Asks for a file name ("duvizo.cfg" offered) and saves the preferences there; a file that
    // cannot be written is reported.
    void SavePreferences();
    // Loads the preferences from `name`, used as given; an empty name asks for the file. A
    // file that cannot be read changes nothing and is not reported.
    void LoadPreferences(std::string name);

    // The four dialogs: each changes its preferences when confirmed.
    void OutputPreference();
    // Also redraws the desktop, so open record windows show the new layout.
    void DisplayOptions();
    void SortCriteria();
    void CodeVerification();

private:
    TPreferences& preferences;
};
