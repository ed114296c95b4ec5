#include "records/TArtistCodeDialog.h"

#include "model/TModelContext.h"
#include "records/TNonEmptyLine.h"
#include "ui/TButton.h"

#include <memory>
#include <utility>

TArtistCodeDialog::TArtistCodeDialog() : TDialog(TRect(20, 7, 60, 14), "Artist code verification") {
    Options |= ofCentered;
    auto ok = std::make_unique<TButton>(TRect(3, 4, 13, 6), "OK", cmOK, bfDefault);
    ok->Options |= ofCenterX; // placed in the middle of the dialog's width when inserted
    Insert(std::move(ok));
    Insert(std::make_unique<TNonEmptyLine>(TRect(3, 2, 33, 3), kArtistCodeLen));
}

std::optional<std::string> VerifyArtistCode(const std::string& code, const TDialogRunner& run) {
    TDataRecord data;
    TDataWriter(data).WriteText(code, kArtistCodeLen);
    if (run(std::make_unique<TArtistCodeDialog>(), &data) == cmCancel) {
        return std::nullopt;
    }
    TDataReader reader(data);
    return reader.ReadText(kArtistCodeLen);
}

TArtistCodeVerifier ArtistCodeDialogVerifier(TDialogRunner run) {
    return [run = std::move(run)](const std::string& code) { return VerifyArtistCode(code, run); };
}
