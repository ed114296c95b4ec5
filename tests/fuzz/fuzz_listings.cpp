// Reads arbitrary bytes as the program's JSON listing and as its CSV track listing. Either
// gives records or an error, never both, and never a crash.
#include "import/CsvListingReader.h"
#include "import/JsonListingReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Check(const TListingRecords& read) {
    if (!read.Error.empty() && !read.Records.empty()) {
        __builtin_trap();
    }
    for (const TRecordDraft& record : read.Records) {
        if (record.Title.size() > FileTextLength || record.TextFile.size() > TextFileLength) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TTextFitter texts;
    Check(ReadJsonListing(bytes, texts));
    Check(ReadCsvTrackListing(bytes, texts));
    return 0;
}
