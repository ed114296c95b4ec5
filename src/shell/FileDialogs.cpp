#include "shell/FileDialogs.h"

#include "host/PathNames.h"
#include "host/SystemFacts.h"
#include "shell/ExecuteDialog.h"
#include "ui/TButton.h"
#include "ui/TDialog.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"

std::optional<std::string> AskFileName(const TFileDialogKind& kind, std::string_view initialText) {
    constexpr int maxLen = 79;
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 50, 8), kind.Title);
    dialog->Options |= ofCentered;
    auto* line = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 3, 47, 4), maxLen));
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~N~ame", line));
    dialog->Insert(std::make_unique<TButton>(TRect(10, 5, 22, 7),
                                             kind.OpensFile ? "~A~pri" : "O~K~", cmOK, bfDefault));
    dialog->Insert(std::make_unique<TButton>(TRect(26, 5, 38, 7), "Annulla", cmCancel, bfNormal));
    line->Select();
    TDataRecord data;
    TDataWriter(data).WriteText(std::string(initialText), maxLen);
    if (ExecuteDialog(std::move(dialog), &data) == cmCancel) {
        return std::nullopt;
    }
    std::string name = TDataReader(data).ReadText(maxLen);
    if (host::ExtensionOf(name).empty()) {
        name += host::ExtensionOf(kind.Pattern);
    }
    return host::AbsolutePath(name, host::CurrentDirectory());
}
