#pragma once

#include "ui/TDialog.h"

#include <memory>
#include <string>
#include <string_view>

// The text of the About box: the title and the credits, each centred between empty lines,
// then the closing credits line.
std::string AboutText(std::string_view title);

// The About box, 40 by 11, centred on the desktop, with its OK button.
std::unique_ptr<TDialog> MakeAboutBox(std::string_view title);
