#pragma once

#include "import/TaggedFile.h"

#include <string>

// The tag reader (AudioTagReader) as the program reaches it: a module of its own, the one part
// of the program that links the tag library, loaded when an import first reads a tag, so that
// every other run starts without the tag library and what it needs.

// The functions of AudioTagReader.h, as the module gives them.
struct TTagReaderFunctions {
    void (*Prepare)();
    TAudioTags (*Read)(const std::string& path);
};

// The module's file, and the function in it that gives its functions.
inline constexpr const char* TagReaderFileName = "libduvizo_tags.so";
inline constexpr const char* TagReaderEntryName = "duvizo_tag_reader";

// The module, loaded once (whichever thread asks first) from the first place it is in: beside
// the program, in ../lib/duvizo/ next to the program's directory (an installed tree, whatever
// its prefix), or in the library directory of the prefix the program was configured with.
// Functions is nullptr when it cannot be loaded; Problem then says why.
struct TTagReaderModule {
    const TTagReaderFunctions* Functions = nullptr;
    std::string Problem;
};
const TTagReaderModule& TagReaderModule();
