#pragma once

#include "term/InputEvent.h"
#include "term/KeyTranslation.h"
#include "term/TMouseDecoder.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Turns the bytes a terminal sends into input events: typed UTF-8 as CP437 characters, control
// bytes as their keys, Esc and a key as Alt and that key, escape sequences of function and
// cursor keys as their BIOS codes, and mouse reports (SGR and X10) as mouse events. Sequences
// that are not known are skipped whole, so that none of their bytes is taken as typing.
//
// The bytes may arrive in pieces cut anywhere (a slow link, a loaded machine): what could still
// become a longer sequence is held until it is complete or until the escape delay has passed
// since its last byte. Then a lone Esc is the Esc key, "Esc [" and "Esc O" are Alt-[ and Alt-O,
// and any other sequence cut off is dropped whole. The parser only reads the clock it is given,
// so the same bytes at the same times always give the same events.
class TInputParser {
public:
    static constexpr uint32_t kDefaultEscapeDelayMs = 100;

    // `sequences` are the key sequences the terminal sends (later ones win for the same bytes);
    // only those that begin with Esc are used.
    explicit TInputParser(const std::vector<keys::TKeySequence>& sequences,
                          uint32_t escapeDelayMs = kDefaultEscapeDelayMs);

    // Bytes read at `now` (milliseconds on a monotonic clock). The events they complete are
    // appended to `out`; a sequence still cut off at their end is held.
    void Feed(std::string_view bytes, uint32_t now, std::vector<TInputEvent>& out);
    // Resolves what is held once the escape delay has passed since its last byte.
    void Expire(uint32_t now, std::vector<TInputEvent>& out);
    // Milliseconds from `now` until Expire would resolve what is held (0: it would now), or -1
    // when nothing is held.
    int MsUntilExpiry(uint32_t now) const;
    bool Holding() const { return !held.empty(); }
    // Forgets what is held and the mouse buttons (the terminal was given to another program).
    void Reset();

private:
    // What the known sequences say of the bytes at the front of a text.
    struct TMatch {
        size_t Length = 0;                  // the longest known sequence they begin with
        const TInputEvent* Event = nullptr; // its event
        bool LongerPossible = false;        // they are the start of a longer known sequence
    };
    TMatch Match(std::string_view bytes) const;

    // Decodes held bytes from the front as far as they are complete (all of them when `final`).
    void Decode(bool final, std::vector<TInputEvent>& out);
    // Each decodes the piece of input at the front of `bytes` and returns how many bytes it
    // used, or 0 when it needs more bytes (never when `final`).
    size_t DecodeOne(std::string_view bytes, bool final, std::vector<TInputEvent>& out);
    size_t DecodeText(std::string_view bytes, bool final, std::vector<TInputEvent>& out);
    size_t DecodeEscape(std::string_view bytes, bool final, std::vector<TInputEvent>& out);
    size_t DecodeControlSequence(std::string_view bytes, bool final, std::vector<TInputEvent>& out);
    size_t DecodeSingleShift(std::string_view bytes, bool final, std::vector<TInputEvent>& out);
    size_t DecodeDoubleEscape(std::string_view bytes, bool final, std::vector<TInputEvent>& out);
    size_t DecodeAlt(std::string_view bytes, std::vector<TInputEvent>& out);

    std::map<std::string, TInputEvent, std::less<>> sequences;
    size_t longestSequence = 0;
    uint32_t escapeDelayMs;
    std::string held;
    uint32_t lastByteTime = 0;
    TMouseDecoder mouse;
};
