/*
 * Wraps text into lines of a given width and draws them. Draw lays the text out again each time,
 * so a new width or text needs no other update.
 */
#include "ui/TStaticText.h"

namespace {

constexpr char kLineFeed = 10;

} // namespace

// A width of zero or less gives no lines. A centre mark counts only at the start of a line and
// holds for the wrapped lines up to the next line break.
std::vector<TTextLine> LayOutText(std::string_view s, int width) {
    std::vector<TTextLine> lines;
    if (width <= 0) {
        return lines;
    }
    size_t length = s.size();
    size_t p = 0;
    bool centre = false;
    while (p < length) {
        if (s[p] == kCentreMark) {
            centre = true;
            ++p;
        }
        size_t start = p;
        size_t lastBreak = p; // where the word that did not fit began (its leading blanks)
        size_t limit = start + static_cast<size_t>(width);
        // Take words while they fit; the first word that runs past the limit is left out.
        do {
            lastBreak = p;
            while (p < length && s[p] == ' ') {
                ++p;
            }
            while (p < length && s[p] != ' ' && s[p] != kLineBreak) {
                ++p;
            }
        } while (p < length && p < limit && s[p] != kLineBreak);
        if (p > limit) {
            // With width 10, "Hello big world" runs on to 15 and falls back to 9, giving "Hello
            // big". A single word longer than the width has no earlier break and is cut at the
            // limit.
            p = lastBreak > start ? lastBreak : limit;
        }
        TTextLine line;
        line.Text = std::string(s.substr(start, p - start));
        line.Indent = centre ? (width - static_cast<int>(line.Text.size())) / 2 : 0;
        lines.push_back(std::move(line));
        // Blanks are dropped only where a line was wrapped or ended; those after a line break stay
        // as indentation.
        while (p < length && s[p] == ' ') {
            ++p;
        }
        if (p < length && s[p] == kLineBreak) {
            centre = false;
            ++p;
            // A line feed right after the break belongs to it, so the pair ends one line; two
            // breaks in a row give an empty line.
            if (p < length && s[p] == kLineFeed) {
                ++p;
            }
        }
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

const TPalette& TStaticText::GetPalette() const {
    static const TPalette palette{dpStaticText};
    return palette;
}

void TStaticText::Draw() {
    uint8_t color = MapColor(1);
    std::vector<TTextLine> lines = LayOutText(GetText(), Size.x);
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        // The whole row is blanked first, so lines without text erase what stood there.
        b.MoveChar(0, ' ', color, Size.x);
        if (static_cast<size_t>(y) < lines.size()) {
            const TTextLine& line = lines[static_cast<size_t>(y)];
            b.MoveStr(line.Indent, line.Text, color);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

void TStaticText::SetText(std::string_view text) {
    Text = text;
    DrawView();
}
