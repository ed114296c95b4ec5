// Feeds arbitrary terminal input to the input parser. Cut into pieces anywhere, the bytes must
// give the same events as in one read, and once the escape delay has passed nothing is held.
#include "term/TInputParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

bool Same(const std::vector<TInputEvent>& a, const std::vector<TInputEvent>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].KeyCode != b[i].KeyCode ||
            a[i].CharCode != b[i].CharCode || a[i].ShiftState != b[i].ShiftState ||
            a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Buttons != b[i].Buttons) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte says where the pieces are cut; the rest is the input.
    const uint8_t cuts = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const uint32_t delay = TInputParser::kDefaultEscapeDelayMs;

    // Built once (the table of sequences is the slow part), each run starting afresh.
    static TInputParser whole(keys::ExtraKeySequences());
    static TInputParser pieces(keys::ExtraKeySequences());
    whole.Reset();
    pieces.Reset();

    std::vector<TInputEvent> expected;
    whole.Feed(input, 0, expected);
    whole.Expire(delay, expected);

    std::vector<TInputEvent> got;
    size_t at = 0;
    uint32_t now = 0;
    for (size_t piece = 0; at < input.size(); ++piece) {
        const size_t length = 1 + ((cuts >> (piece % 8)) & 3) * (piece % 3);
        pieces.Feed(input.substr(at, length), now, got);
        at += length;
        now += (cuts & 0x10) != 0 ? 1 : 0; // the pieces stay within the escape delay
    }
    pieces.Expire(now + delay, got);

    if (whole.Holding() || pieces.Holding() || !Same(expected, got)) {
        __builtin_trap();
    }
    for (const TInputEvent& event : got) {
        if (event.X < 0 || event.Y < 0 || event.kind == TInputEvent::Kind::None) {
            __builtin_trap();
        }
    }
    return 0;
}
