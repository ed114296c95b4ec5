#pragma once

#include "model/TArtistCode.h"
#include "model/TArtistCodeTable.h"
#include "records/DialogRunner.h"
#include "ui/TDialog.h"

#include <optional>
#include <string>
#include <string_view>

// The longest artist code the dialog takes.
inline constexpr int kArtistCodeLen = 255;

// "Artist code verification": the artist the code is for on the first line, then the proposed
// code, selected, in a line that may not be left empty (nor hold only punctuation), and an "OK"
// button; no Cancel button (Esc and the close icon cancel). Centred on the desktop. Its data
// record is the code, 256 bytes.
class TArtistCodeDialog : public TDialog {
public:
    // artist: as typed; shown cut to the dialog's width.
    explicit TArtistCodeDialog(std::string_view artist);
};

// Shows `code`, proposed for `artist`, in the artist code dialog run by `run`: the text the
// user confirmed, or nothing when the dialog was cancelled.
std::optional<std::string> VerifyArtistCode(const std::string& artist, const std::string& code,
                                            const TDialogRunner& run);
// The model's verification hook that asks through the artist code dialog.
TArtistCodeVerifier ArtistCodeDialogVerifier(TDialogRunner run);

// The hook the shell installs on the artist code table: a message box, at once, naming the
// artist whose new code the full table could not keep.
TArtistCodeNotKept ArtistCodeNotKeptMessage();
