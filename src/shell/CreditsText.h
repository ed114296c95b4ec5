#pragma once

#include <string>

// The author line of the banners and the About box, rebuilt from the scrambled form the
// program holds it in (each byte is the character plus its position, counted from 1).
std::string CreditsText();

// The About box's last line.
inline constexpr const char* ClosingCreditsLine = "A catalogue for music lovers";
