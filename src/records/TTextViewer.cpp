#include "records/TTextViewer.h"

#include "host/TextFileLines.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <optional>
#include <string>

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::string_view fileName)
    : TScroller(bounds, hScrollBar, vScrollBar) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    const std::string name(fileName);
    std::optional<std::vector<std::string>> lines = host::ReadTextFileLines(name);
    if (!lines) {
        MessageBox("Can't open the file " + name + ".", mfError | mfOKButton);
        IsValid = false;
        return;
    }
    Lines = std::move(*lines);
    size_t maxWidth = 0;
    for (const std::string& line : Lines) {
        maxWidth = std::max(maxWidth, line.size());
    }
    SetLimit(static_cast<int>(maxWidth), static_cast<int>(Lines.size()));
}

bool TTextViewer::Valid(uint16_t) {
    return IsValid;
}

void TTextViewer::Draw() {
    const uint8_t color = MapColor(kNormalColor);
    for (int row = 0; row < Size.y; ++row) {
        TDrawBuffer buffer;
        buffer.MoveChar(0, ' ', color, Size.x);
        const auto n = static_cast<size_t>(Delta.y + row);
        const auto from = static_cast<size_t>(Delta.x);
        if (n < Lines.size() && from < Lines[n].size()) {
            buffer.MoveStr(0, std::string_view(Lines[n]).substr(from, static_cast<size_t>(Size.x)),
                           color);
        }
        WriteLine(0, row, Size.x, 1, buffer);
    }
}
