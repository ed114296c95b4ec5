/*
 * Finds the tag reader's shared library, loads it and hands out its table of functions. The first
 * place that holds the file decides: if it fails to load there, that is the result and later
 * places are not tried. Success or failure is kept for the whole run, so a failed load is not
 * repeated.
 */
#include "import/TagReaderModule.h"

#include "host/ProgramDirectory.h"

#include <dlfcn.h>
#include <unistd.h>
#include <vector>

namespace {

// In order of preference. File names are appended directly, so each place must end in a slash, the
// program's directory included.
std::vector<std::string> Places() {
    const std::string program = host::ProgramDirectory();
    return {program, program + "../" DUVIZO_MODULE_SUBDIR "/", DUVIZO_MODULE_DIR "/"};
}

TTagReaderModule Loaded() {
    for (const std::string& place : Places()) {
        const std::string path = place + TagReaderFileName;
        if (::access(path.c_str(), F_OK) != 0) {
            continue;
        }
        // Kept loaded for the rest of the run.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves the functions at loading, so a missing one shows here and not during a
        // read.
        if (module == nullptr) {
            const char* reason = ::dlerror();
            return {nullptr, reason != nullptr ? reason : path + " cannot be loaded"};
        }
        using TEntry = const TTagReaderFunctions* (*)();
        const auto entry = reinterpret_cast<TEntry>(::dlsym(module, TagReaderEntryName));
        if (entry == nullptr || entry() == nullptr) {
            return {nullptr, path + " is not the tag reader of this program"};
        }
        return {entry(), {}};
    }
    return {nullptr, std::string("the tag reader ") + TagReaderFileName +
                         " is neither beside the program nor in " DUVIZO_MODULE_DIR};
}

} // namespace

const TTagReaderModule& TagReaderModule() {
    static const TTagReaderModule module = Loaded();
    return module;
}
