// Decodes arbitrary bytes as an artist code table file. Whatever decodes must encode again,
// and its encoding must decode to an object that encodes to the very same bytes.
#include "model/CatalogueFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = DecodeArtistCodes(std::string(reinterpret_cast<const char*>(data), size));
    if (decoded.Status != 0) {
        return 0;
    }
    if (!decoded.Object) {
        __builtin_trap();
    }
    std::string first;
    if (EncodeArtistCodes(*decoded.Object, first) != 0) {
        __builtin_trap();
    }
    const auto again = DecodeArtistCodes(first);
    std::string second;
    if (again.Status != 0 || !again.Object || EncodeArtistCodes(*again.Object, second) != 0 ||
        second != first) {
        __builtin_trap();
    }
    return 0;
}
