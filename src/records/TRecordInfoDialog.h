#pragma once

#include "records/DialogRunner.h"
#include "ui/TDialog.h"

#include <functional>

class TRecord;

// "Info": a record in a few lines (title, artist, pieces and medium, number of tracks, total
// play time when known, notes when there are any), centred on the desktop, with an "OK" button
// and, when the record names a text file, a "File" button that opens the file in a text window
// and closes the dialog, whether or not the file could be opened. "File" has the focus, so
// Enter opens the file.
class TRecordInfoDialog : public TDialog {
public:
    explicit TRecordInfoDialog(const TRecord& record);

    void HandleEvent(TEvent& event) override;

    const TRecord& Record;
    // Told of the text window "File" put on the desktop.
    std::function<void(TWindow*)> TextWindowOpened;

private:
    void OpenTextFile();
};

// Runs the info dialog for the record with `run` (no data record). A text window opened from
// it is the active window when the dialog has closed.
void ShowRecordInfo(const TRecord& record, const TDialogRunner& run);
