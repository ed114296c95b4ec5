#include "term/TInputParser.h"

#include "host/Cp437.h"
#include "term/KeyCodes.h"

#include <algorithm>

namespace {

constexpr uint8_t kEsc = 0x1B;

// The longest control sequence believed; anything longer is garbage and dropped.
constexpr size_t kMaxControlSequence = 64;

bool IsFinalByte(uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}
// Parameter (0x30-0x3F) and intermediate (0x20-0x2F) bytes of a control sequence.
bool IsParameterByte(uint8_t c) {
    return c >= 0x20 && c <= 0x3F;
}

uint8_t At(std::string_view bytes, size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

// Whether the bytes are the start of a UTF-8 character that more bytes could complete.
bool IsCutOffUtf8(std::string_view bytes) {
    const uint8_t lead = At(bytes, 0);
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (bytes.size() >= length) {
        return false;
    }
    for (size_t i = 1; i < bytes.size(); ++i) {
        if ((At(bytes, i) & 0xC0) != 0x80) {
            return false;
        }
    }
    return true;
}

bool IsPlainFunctionKey(const TInputEvent& event) {
    return event.kind == TInputEvent::Kind::Key && event.KeyCode >= keys::kbF1 &&
           event.KeyCode <= keys::kbF10 && (event.KeyCode & 0xFF) == 0;
}

void Emit(std::vector<TInputEvent>& out, const TInputEvent& event) {
    out.push_back(event);
}

void EmitEsc(std::vector<TInputEvent>& out) {
    out.push_back(keys::KeyEvent(keys::kbEsc));
}

// Alt and a character; Esc and the character when there is no such Alt key.
void EmitAlt(std::vector<TInputEvent>& out, uint8_t c) {
    if (auto event = keys::AltEvent(c)) {
        out.push_back(*event);
        return;
    }
    EmitEsc(out);
    for (const TInputEvent& event : keys::TypedCharEvents(c)) {
        out.push_back(event);
    }
}

} // namespace

TInputParser::TInputParser(const std::vector<keys::TKeySequence>& table, uint32_t escapeDelay)
    : escapeDelayMs(escapeDelay) {
    for (const keys::TKeySequence& entry : table) {
        if (entry.Sequence.size() >= 2 && At(entry.Sequence, 0) == kEsc) {
            sequences.insert_or_assign(entry.Sequence, entry.Event);
            longestSequence = std::max(longestSequence, entry.Sequence.size());
        }
    }
}

void TInputParser::Feed(std::string_view bytes, uint32_t now, std::vector<TInputEvent>& out) {
    // Bytes held from before the escape delay do not join the new ones.
    Expire(now, out);
    if (bytes.empty()) {
        return;
    }
    held.append(bytes);
    lastByteTime = now;
    Decode(false, out);
}

void TInputParser::Expire(uint32_t now, std::vector<TInputEvent>& out) {
    if (MsUntilExpiry(now) == 0) {
        Decode(true, out);
    }
}

int TInputParser::MsUntilExpiry(uint32_t now) const {
    if (held.empty()) {
        return -1;
    }
    const uint32_t waited = now - lastByteTime;
    return waited >= escapeDelayMs ? 0 : static_cast<int>(escapeDelayMs - waited);
}

void TInputParser::Reset() {
    held.clear();
    mouse.Reset();
}

TInputParser::TMatch TInputParser::Match(std::string_view bytes) const {
    TMatch match;
    auto next = sequences.lower_bound(bytes);
    if (next != sequences.end() && next->first == bytes) {
        ++next;
    }
    // A key beginning with the bytes sorts right after them.
    match.LongerPossible = next != sequences.end() && next->first.starts_with(bytes);
    for (size_t length = std::min(bytes.size(), longestSequence); length >= 2; --length) {
        auto found = sequences.find(bytes.substr(0, length));
        if (found != sequences.end()) {
            match.Length = length;
            match.Event = &found->second;
            break;
        }
    }
    return match;
}

void TInputParser::Decode(bool final, std::vector<TInputEvent>& out) {
    size_t used = 0;
    while (used < held.size()) {
        size_t length = DecodeOne(std::string_view(held).substr(used), final, out);
        if (length == 0) {
            break;
        }
        used += length;
    }
    held.erase(0, used);
}

size_t TInputParser::DecodeOne(std::string_view bytes, bool final, std::vector<TInputEvent>& out) {
    return At(bytes, 0) == kEsc ? DecodeEscape(bytes, final, out) : DecodeText(bytes, final, out);
}

size_t TInputParser::DecodeText(std::string_view bytes, bool final, std::vector<TInputEvent>& out) {
    const host::TUtf8Char c = host::DecodeUtf8(bytes);
    if (!c.CodePoint) {
        if (!final && IsCutOffUtf8(bytes)) {
            return 0;
        }
        return 1; // a malformed byte is nobody's typing
    }
    for (const TInputEvent& event : keys::TypedCharEvents(*c.CodePoint)) {
        Emit(out, event);
    }
    return c.Length;
}

size_t TInputParser::DecodeEscape(std::string_view bytes, bool final,
                                  std::vector<TInputEvent>& out) {
    if (bytes.size() == 1) {
        if (!final) {
            return 0;
        }
        EmitEsc(out);
        return 1;
    }
    const TMatch match = Match(bytes);
    if (match.LongerPossible && !final) {
        return 0;
    }
    if (match.Event != nullptr) {
        Emit(out, *match.Event);
        return match.Length;
    }
    switch (At(bytes, 1)) {
    case '[':
        return DecodeControlSequence(bytes, final, out);
    case 'O':
        return DecodeSingleShift(bytes, final, out);
    case kEsc:
        return DecodeDoubleEscape(bytes, final, out);
    default:
        return DecodeAlt(bytes, out);
    }
}

// "Esc [": a mouse report, or a control sequence that is no known key and is skipped whole.
size_t TInputParser::DecodeControlSequence(std::string_view bytes, bool final,
                                           std::vector<TInputEvent>& out) {
    if (bytes.size() == 2) {
        if (!final) {
            return 0;
        }
        EmitAlt(out, '[');
        return 2;
    }
    if (At(bytes, 2) == 'M') {
        // X10 mouse report: three bytes follow, each a value plus 32.
        if (bytes.size() < 6) {
            return final ? bytes.size() : 0;
        }
        mouse.DecodeX10(At(bytes, 3), At(bytes, 4), At(bytes, 5), out);
        return 6;
    }
    for (size_t i = 2; i < bytes.size(); ++i) {
        const uint8_t c = At(bytes, i);
        if (IsFinalByte(c)) {
            if (At(bytes, 2) == '<') {
                mouse.DecodeSgr(bytes.substr(3, i - 3), static_cast<char>(c), out);
            }
            return i + 1;
        }
        if (i == 2 && !IsParameterByte(c)) {
            // No sequence at all: Alt-[ and a key of its own.
            EmitAlt(out, '[');
            return 2;
        }
        if (!IsParameterByte(c) || i >= kMaxControlSequence) {
            // Broken off by a byte that cannot be part of it: what came before is dropped.
            return i;
        }
    }
    return final ? bytes.size() : 0;
}

// "Esc O" and a final byte is a key (the known ones were matched before): an unknown one is
// skipped. Anything else after Alt-O is typing of its own.
size_t TInputParser::DecodeSingleShift(std::string_view bytes, bool final,
                                       std::vector<TInputEvent>& out) {
    if (bytes.size() == 2 && !final) {
        return 0;
    }
    if (bytes.size() > 2 && IsFinalByte(At(bytes, 2))) {
        return 3;
    }
    EmitAlt(out, 'O');
    return 2;
}

// Some terminals send Alt and a function key as Esc before the key's own sequence.
size_t TInputParser::DecodeDoubleEscape(std::string_view bytes, bool final,
                                        std::vector<TInputEvent>& out) {
    const std::string_view key = bytes.substr(1);
    const TMatch match = key.size() > 1 ? Match(key) : TMatch{};
    if (!final && (key.size() == 1 || match.LongerPossible)) {
        return 0;
    }
    if (match.Event != nullptr && IsPlainFunctionKey(*match.Event)) {
        Emit(out, keys::KeyEvent(
                      static_cast<uint16_t>(keys::kbAltF1 + (match.Event->KeyCode - keys::kbF1))));
        return 1 + match.Length;
    }
    EmitEsc(out);
    return 1;
}

size_t TInputParser::DecodeAlt(std::string_view bytes, std::vector<TInputEvent>& out) {
    const uint8_t next = At(bytes, 1);
    if (next < 0x80) {
        if (auto event = keys::AltEvent(next)) {
            Emit(out, *event);
            return 2;
        }
    }
    // No Alt form: the Esc is a key of its own and what follows is read afresh.
    EmitEsc(out);
    return 1;
}
