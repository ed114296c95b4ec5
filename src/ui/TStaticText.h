#pragma once

#include "ui/TView.h"

#include <string>
#include <string_view>
#include <vector>

// Marks in texts shown by TStaticText (and message boxes).
inline constexpr char kCentreMark = 3; // at the start of a line: the line is centred
inline constexpr char kLineBreak = 13; // ends a line (a line feed right after it is skipped)

// One line of a laid-out text: the characters and the column they start at.
struct TTextLine {
    int Indent = 0;
    std::string Text;

    friend bool operator==(const TTextLine&, const TTextLine&) = default;
};

// Breaks a text into lines of at most width columns: words wrap at spaces (a word longer than
// the width is cut), character 13 ends a line, and a line that starts with character 3 is
// centred, together with the lines it wraps into, up to the next break.
std::vector<TTextLine> LayOutText(std::string_view text, int width);

// Text drawn inside its bounds with LayOutText, in the dialog's static text colour.
class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view text);

    void Draw() override;
    const TPalette& GetPalette() const override;

    // The text shown; a view that computes its text overrides this.
    virtual std::string GetText() const { return Text; }
    // Shows a new text.
    void SetText(std::string_view text);

protected:
    std::string Text;
};
