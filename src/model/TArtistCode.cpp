/*
 * Builds an artist's entry from a typed name, from a finished name and code, or from a stream.
 */
#include "model/TArtistCode.h"

#include "model/Normalise.h"
#include "model/TextFunctions.h"
#include "objects/TStream.h"

namespace {

bool ShowsCode(uint16_t verifyMode, bool uncertain) {
    return verifyMode == 2 || (verifyMode == 1 && uncertain);
}

} // namespace

std::string ConfirmedCode(std::string_view code) {
    return StripPunctuation(UpperCase(code));
}

TArtistCode::TArtistCode(std::string_view artist, uint16_t verifyMode,
                         const TArtistCodeVerifier& verify)
    : name(UpperCase(artist)) {
    bool uncertain = false;
    code = Normalise(name, uncertain);
    // In mode 1 "ELTON JOHN" is shown, as turning it into JOHNELTON is a guess; "THE BEATLES"
    // gives BEATLES and is not.
    if (verify && ShowsCode(verifyMode, uncertain)) {
        if (std::optional<std::string> edited = verify(std::string(artist), code)) {
            code = std::move(*edited);
        }
        // Applied after a cancel too, so the standing proposal also loses its punctuation.
        code = ConfirmedCode(code);
    }
}

TArtistCode::TArtistCode(std::string artistName, std::string artistCode)
    : name(CutText(artistName)), code(CutText(artistCode)) {}

// Members are initialised in declaration order, name then code, which must match Store.
TArtistCode::TArtistCode(TStream& stream) : name(stream.ReadString()), code(stream.ReadString()) {}

void TArtistCode::Store(TStream& stream) const {
    stream.WriteString(name);
    stream.WriteString(code);
}
