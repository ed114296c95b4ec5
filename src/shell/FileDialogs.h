#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a file dialog of the program shows: the pattern of its "~F~iles" list, its title, and
// whether its accept button opens a file ("~A~pri") or confirms a name ("O~K~"). Every one has
// the input line "~N~ame" and keeps its names in history list 100.
struct TFileDialogKind {
    const char* Pattern;
    const char* Title;
    bool OpensFile;
};

inline constexpr TFileDialogKind LoadCollectionDialog{"*.vud", "Load collection", true};
inline constexpr TFileDialogKind SaveCollectionAsDialog{"*.vud", "Save as", false};
inline constexpr TFileDialogKind LoadPreferencesDialog{"*.cfg", "Load preferences", true};
inline constexpr TFileDialogKind SavePreferencesDialog{"*.cfg", "Save preferences", false};

inline constexpr int FileDialogHistory = 100;

// Runs the file dialog with initialText in its input line; the full name chosen, or nothing
// when the user cancelled.
std::optional<std::string> AskFileName(const TFileDialogKind& kind, std::string_view initialText);
