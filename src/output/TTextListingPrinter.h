#pragma once

#include "output/TListingPrinter.h"

#include <cstdint>
#include <string_view>

class TOutputBuffer;

// A listing as lines of text, in the printed form (UTF-8, a tab kept, LF line ends): a record's
// summary (RecordSummary) or a track's line (TTrack::TrackLine) each, under the sort key the
// search ran under, fields joined by the separator. A record listing for a text file or the
// printer starts with its header line and an empty line (WithRecordHeader); the command line's
// has none. A track listing never has one.
class TTextListingPrinter final : public TListingPrinter {
public:
    enum THeader { NoHeader, WithRecordHeader };

    TTextListingPrinter(TOutputBuffer& out, uint8_t sortKey, std::string_view separator,
                        THeader header);

    void Begin(const TListingHead& head) override;
    void Record(const TRecord& record) override;
    using TListingPrinter::Track;
    void Track(const TListedTrack& track) override;
    void End() override {}
    std::unique_ptr<TListingPrinter> Part(TOutputBuffer& part, size_t first) const override;

private:
    TOutputBuffer& out;
    uint8_t sortKey;
    std::string_view separator;
    THeader header;
};
