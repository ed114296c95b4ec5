#pragma once

#include "host/FileSave.h"

#include <string>
#include <vector>

// Writes a listing to the text file `name`, replacing any file of that name: the lines as UTF-8
// (PrintedLineText), each followed by LF. The file is replaced as a whole or, on failure, left
// as it was. No lines give an empty file.
host::FileStatus WriteListingFile(const std::string& name, const std::vector<std::string>& lines);
