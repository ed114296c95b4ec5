#include "ui/TRadioButtons.h"

namespace {

constexpr char kBullet = 0x07;

} // namespace

void TRadioButtons::Draw() {
    DrawBox(" ( ) ", kBullet);
}

bool TRadioButtons::Mark(int item) {
    return item == Value;
}

void TRadioButtons::Press(int item) {
    Value = static_cast<uint16_t>(item);
}

void TRadioButtons::MovedTo(int item) {
    Value = static_cast<uint16_t>(item);
}

void TRadioButtons::SetData(TDataReader& reader) {
    TCluster::SetData(reader);
    // A value that names no item marks none; the cursor then starts on the first item.
    Sel = Value < ItemCount() ? Value : 0;
    DrawView();
}
