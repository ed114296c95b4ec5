/*
 * Keeps items 0..15 as separate bits of Value, so pressing item 3 flips 0x0008 and leaves the
 * others.
 */
#include "ui/TCheckBoxes.h"

namespace {

constexpr int kBits = 16;

} // namespace

void TCheckBoxes::Draw() {
    DrawBox(" [ ] ", 'X');
}

bool TCheckBoxes::Mark(int item) {
    return item >= 0 && item < kBits && (Value & (1u << item)) != 0;
}

void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < kBits) {
        Value = static_cast<uint16_t>(Value ^ (1u << item));
    }
}
