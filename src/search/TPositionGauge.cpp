#include "search/TPositionGauge.h"

#include "ui/TStaticText.h"

namespace {

constexpr char kFullBlock = static_cast<char>(219);
constexpr char kLightShade = static_cast<char>(176);
// Each line is one column wider than the bar; the last column stays blank.
constexpr int kLineWidth = 21;

} // namespace

TPositionGauge::TPositionGauge(const TRect& bounds, uint8_t width, uint16_t min, uint16_t max)
    : TGroup(bounds), Width(width), Min(min), Max(max < min ? min : max), Value(min) {
    Options = (Options & ~ofSelectable) | ofCenterX;
    countLine = Insert(std::make_unique<TStaticText>(TRect(0, 0, kLineWidth, 1), ""));
    barLine = Insert(std::make_unique<TStaticText>(TRect(0, 1, kLineWidth, 2), ""));
    SetLines();
}

std::string TPositionGauge::CountText() const {
    std::string count = std::to_string(Value) + " of " + std::to_string(Positions());
    const size_t length = count.size();
    const size_t padding = length < Width ? (Width - length) / 2 : 0;
    std::string text(padding, ' ');
    text += count;
    text.append(padding + (length % 2), ' ');
    return text;
}

std::string TPositionGauge::BarText() const {
    // In 64 bits, so that no position of a large set overflows.
    const uint64_t positions = Positions();
    const uint64_t full = (2 * uint64_t{Width} * Value + positions) / (2 * positions);
    const size_t blocks = full > Width ? Width : static_cast<size_t>(full);
    std::string bar(blocks, kFullBlock);
    bar.append(Width - blocks, kLightShade);
    return bar;
}

void TPositionGauge::SetLines() {
    // Both lines change before the gauge is drawn again.
    Lock();
    countLine->SetText(CountText());
    barLine->SetText(BarText());
    Unlock();
}

void TPositionGauge::SetValue(uint16_t v) {
    if (v >= Min && v <= Max && v != Value) {
        Value = v;
        Update();
    }
}

void TPositionGauge::Update() {
    SetLines();
}
