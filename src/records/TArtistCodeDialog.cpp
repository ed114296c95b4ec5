#include "records/TArtistCodeDialog.h"

#include "records/TArtistCodeLine.h"
#include "ui/MessageBox.h"
#include "ui/TButton.h"
#include "ui/TStaticText.h"

#include <memory>
#include <utility>

namespace {

// The line naming the artist, cut to what the line shows: a long name must not wrap or
// reach the frame.
std::unique_ptr<TStaticText> ArtistLine(const TRect& bounds, std::string_view artist) {
    std::string text = "Artist: ";
    text += artist;
    if (text.size() > static_cast<size_t>(bounds.Width())) {
        text.resize(static_cast<size_t>(bounds.Width()));
    }
    return std::make_unique<TStaticText>(bounds, text);
}

} // namespace

TArtistCodeDialog::TArtistCodeDialog(std::string_view artist)
    : TDialog(TRect(20, 7, 60, 14), "Artist code verification") {
    Options |= ofCentered;
    // The first line inside the frame, from the code line's left edge to two columns short of
    // the frame.
    Insert(ArtistLine(TRect(3, 1, 37, 2), artist));
    auto ok = std::make_unique<TButton>(TRect(3, 4, 13, 6), "OK", cmOK, bfDefault);
    ok->Options |= ofCenterX; // placed in the middle of the dialog's width when inserted
    Insert(std::move(ok));
    Insert(std::make_unique<TArtistCodeLine>(TRect(3, 2, 33, 3), kArtistCodeLen));
}

std::optional<std::string> VerifyArtistCode(const std::string& artist, const std::string& code,
                                            const TDialogRunner& run) {
    TDataRecord data;
    TDataWriter(data).WriteText(code, kArtistCodeLen);
    if (run(std::make_unique<TArtistCodeDialog>(artist), &data) == cmCancel) {
        return std::nullopt;
    }
    TDataReader reader(data);
    return reader.ReadText(kArtistCodeLen);
}

TArtistCodeVerifier ArtistCodeDialogVerifier(TDialogRunner run) {
    return [run = std::move(run)](const std::string& artist, const std::string& code) {
        return VerifyArtistCode(artist, code, run);
    };
}

TArtistCodeNotKept ArtistCodeNotKeptMessage() {
    return [](const TArtistCode& entry) {
        const std::string centre(1, kCentreMark);
        const std::string lineBreak(1, kLineBreak);
        MessageBox(centre + "The artist code table is full." + lineBreak + centre +
                       "Not kept: the code " + entry.Code() + lineBreak + centre + "of " +
                       entry.Name() + ".",
                   mfError | mfOKButton);
    };
}
