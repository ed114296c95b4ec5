#pragma once

#include "ui/TDataRecord.h"
#include "ui/TDialog.h"

#include <string>
#include <string_view>

class TFileInputLine;
class TFileList;

// TFileDialog options: which accept buttons it has ("Annulla" it always has).
inline constexpr uint16_t fdOkButton = 0x0001;   // "O~K~", cmOK
inline constexpr uint16_t fdOpenButton = 0x0002; // "~A~pri", cmFileOpen
inline constexpr uint16_t fdNoLoadDir = 0x0100;  // the constructor does not list the directory

inline constexpr uint16_t cmFileOpen = 1001;

// The standard dialog for choosing a file: a name line (with its label and history list), the
// "~F~iles" list of the directory being looked at, the accept buttons and "Annulla", and an
// information pane. The directory starts as the working directory (or the one the pattern
// names). Accepting a name that holds * or ? makes it the new pattern (and its directory the
// one listed); accepting a directory's name (typed, or the "sub/*.vud" the list puts into the
// line) lists that directory; either way the dialog stays open with the focus in the list.
// Accepting any other name in an existing directory closes the dialog; a name that cannot be
// a file is refused with a message.
//
// Data record: a name of any length, as a 32-bit length and its bytes (MakeData, NameIn), so
// that a full path is never cut, however deep its directory. SetData puts the name into the
// line (cut to kMaxName, what may be typed; a pattern is applied at once); GetData gives
// GetFileName().
class TFileDialog : public TDialog {
public:
    TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName,
                uint16_t options, uint16_t historyId);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    size_t DataSize() override;
    void GetData(TDataWriter& writer) override;
    void SetData(TDataReader& reader) override;

    // The typed name as a full absolute path: relative to Directory, with the pattern's
    // extension added when the name has none and no file of that name exists, and turned into
    // the name of the existing file when one matches it without regard to case.
    std::string GetFileName() const;

    // The data record holding `name`, and the name a data record holds.
    static TDataRecord MakeData(const std::string& name);
    static std::string NameIn(const TDataRecord& record);

    TFileInputLine* FileName = nullptr;
    TFileList* FileList = nullptr;
    std::string WildCard;  // the pattern listed, "*.vud"
    std::string Directory; // the directory listed, absolute, with a trailing "/"

    static constexpr int kMaxName = 255;
    static constexpr const char* kInvalidDirectory = "Directory non valida.";
    static constexpr const char* kInvalidName = "Nome di file non valido.";

private:
    // Acts on the typed name: true when it names a file (the dialog may close). With
    // interactive unset (the data record's pattern) nothing is shown and the focus stays.
    bool AcceptName(bool interactive);
    // Lists Directory for WildCard; interactive: with the focus in the list.
    void ShowDirectory(bool interactive);
    std::string TypedName() const;

    uint16_t acceptCommand;
};
