#pragma once

#include "objects/TObject.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TStream;

// Asks the user to confirm the code proposed for an artist (named as typed): gives back the
// code the user left, or nothing when the user cancelled (the proposal then stands).
using TArtistCodeVerifier =
    std::function<std::optional<std::string>(const std::string& artist, const std::string& code)>;

// The form in which a code shown to the user is stored: upper-cased, without punctuation.
std::string ConfirmedCode(std::string_view code);

// One entry of the artist code table: an artist as typed, upper-cased, and its code.
class TArtistCode : public TObject {
public:
    // A new entry for `artist`: its name upper-cased and its code normalised. The code is
    // shown through `verify` when verifyMode is 2, or 1 and the code is uncertain; a shown code
    // is stored upper-cased without punctuation, one not shown (or with no verifier) exactly as
    // normalised.
    TArtistCode(std::string_view artist, uint16_t verifyMode, const TArtistCodeVerifier& verify);
    // An entry with this name and code, as they are.
    TArtistCode(std::string artistName, std::string artistCode);
    explicit TArtistCode(TStream& stream);

    void Store(TStream& stream) const override;

    const std::string& Name() const { return name; }
    const std::string& Code() const { return code; }

private:
    std::string name;
    std::string code;
};
