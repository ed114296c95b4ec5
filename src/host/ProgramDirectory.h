#pragma once

#include <string>

namespace host {

// The directory of the running program's executable, ending in '/' so that a file name can be
// appended; a directory whose name CP437 cannot write is reached through a handle on it
// (ProgramNameOf). Empty (the working directory, then) when the system does not tell it.
std::string ProgramDirectory();

// The directory the program's data files are installed in, ending in '/', named as
// ProgramDirectory() is; empty when it is not there and CP437 cannot write its name.
std::string DataDirectory();

// Where a file shipped with the program is: in ProgramDirectory() when it is there, else in
// DataDirectory() when it is there (each found as FindFile finds names, so "DUVIZO.DOC" may be
// "duvizo.doc"), else the name in ProgramDirectory(), so that a message about the missing file
// names the place looked at first.
std::string ProgramFile(const std::string& leaf);

} // namespace host
