/*
 * Turns one run of the file dialog into an optional name, with a single record carrying text in
 * and out.
 */
#include "shell/FileDialogs.h"

#include "shell/ExecuteDialog.h"
#include "ui/TFileDialog.h"

std::optional<std::string> AskFileName(const TFileDialogKind& kind, std::string_view initialText) {
    auto dialog = std::make_unique<TFileDialog>(kind.Pattern, kind.Title, "~N~ame",
                                                kind.OpensFile ? fdOpenButton : fdOkButton,
                                                FileDialogHistory);
    TDataRecord data = TFileDialog::MakeData(std::string(initialText));
    if (ExecuteDialog(std::move(dialog), &data) == cmCancel) {
        return std::nullopt;
    }
    // After acceptance data holds what the controls delivered, no longer initialText.
    return TFileDialog::NameIn(data);
}
