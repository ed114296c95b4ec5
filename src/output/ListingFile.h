#pragma once

#include "host/FileSave.h"
#include "output/TOutputBuffer.h"

#include <string>
#include <vector>

// Writes a listing to the text file `name`, replacing any file of that name: what `fill` writes,
// saved in pieces as it is made (host::TFileSave). The file is replaced as a whole or, on
// failure, left as it was. Nothing written gives an empty file.
host::FileStatus SaveListing(const std::string& name, const TOutputFill& fill);

// The same for lines given: each as UTF-8 (PrintedLineText), followed by LF.
host::FileStatus WriteListingFile(const std::string& name, const std::vector<std::string>& lines);
