/*
 * Composes one row of screen cells from characters, strings, marked strings and ready cells. Each
 * write here is clipped to the columns 0 to kMaxViewWidth - 1, so a view may start left of the row
 * and still get its visible part right.
 */
#include "ui/TDrawBuffer.h"

#include <algorithm>

namespace {

bool InRange(int index) {
    return index >= 0 && index < kMaxViewWidth;
}

} // namespace

TDrawBuffer::TDrawBuffer() {
    cells.fill(TScreenCell{' ', 0x07});
}

void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count) {
    // Both ends are clipped: indent -2 with count 5 fills columns 0 to 2.
    for (int i = std::max(indent, 0); i < indent + count && i < kMaxViewWidth; ++i) {
        TScreenCell& cell = cells[static_cast<size_t>(i)];
        if (c != 0) {
            cell.Char = c;
        }
        if (attr != 0) {
            cell.Attr = attr;
        }
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr) {
    int written = 0;
    for (char ch : text) {
        int i = indent + written;
        if (i >= kMaxViewWidth) {
            break;
        }
        // Characters left of the row are skipped but still counted, which keeps the rest aligned:
        // "abcd" at -2 stores "c" and "d" in columns 0 and 1 and returns 4. At 510 it stops after
        // two and returns 2.
        if (InRange(i)) {
            cells[static_cast<size_t>(i)].Char = static_cast<uint8_t>(ch);
            if (attr != 0) {
                cells[static_cast<size_t>(i)].Attr = attr;
            }
        }
        ++written;
    }
    return written;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, TAttrPair attrs) {
    bool highlighted = false;
    int written = 0;
    for (char ch : text) {
        if (ch == '~') {
            // A mark takes no cell and is not counted. One without a partner leaves the rest of
            // the text highlighted.
            highlighted = !highlighted;
            continue;
        }
        int i = indent + written;
        if (i >= kMaxViewWidth) {
            break;
        }
        if (InRange(i)) {
            // With attrs 0x1F70 marked text gets 0x1F and the rest 0x70. A zero attribute is
            // stored here, unlike in MoveStr.
            uint8_t attr = static_cast<uint8_t>(highlighted ? attrs >> 8 : attrs & 0xFF);
            cells[static_cast<size_t>(i)] = {static_cast<uint8_t>(ch), attr};
        }
        ++written;
    }
    return written;
}

// chars must hold count bytes. With a negative indent the first ones are skipped, not shifted into
// view.
void TDrawBuffer::MoveBuf(int indent, const uint8_t* chars, uint8_t attr, int count) {
    for (int k = 0; k < count; ++k) {
        int i = indent + k;
        if (InRange(i)) {
            cells[static_cast<size_t>(i)].Char = chars[k];
            if (attr != 0) {
                cells[static_cast<size_t>(i)].Attr = attr;
            }
        }
    }
}

void TDrawBuffer::MoveCells(int indent, const TScreenCell* source, int count) {
    for (int k = 0; k < count; ++k) {
        if (InRange(indent + k)) {
            // Replaces character and attribute together; zeros are copied too.
            cells[static_cast<size_t>(indent + k)] = source[k];
        }
    }
}

void TDrawBuffer::PutChar(int indent, uint8_t c) {
    if (InRange(indent)) {
        cells[static_cast<size_t>(indent)].Char = c;
    }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (InRange(indent)) {
        cells[static_cast<size_t>(indent)].Attr = attr;
    }
}

int CStrLen(std::string_view text) {
    // "~F~iles" has 7 characters and 2 marks, so 5 cells, the same count MoveCStr returns when the
    // text fits.
    return static_cast<int>(text.size() -
                            static_cast<size_t>(std::count(text.begin(), text.end(), '~')));
}
