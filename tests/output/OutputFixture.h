/*
 * Lets an output test describe a whole record as one braced initialiser and turns it into a model
 * record, built with the context the model fixture provides.
 */
#pragma once

#include "model/ModelFixture.h"
#include "model/SortOrders.h"

#include <memory>
#include <string>
#include <vector>

// Records described in one line of a table of cases.
class OutputFixture : public ModelFixture {
public:
    using ModelFixture::TTrackSpec;

    struct TRecordSpec {
        std::string Title;
        std::string Artist;
        uint8_t Medium = mdCD;
        uint8_t Pieces = 1;
        std::vector<TTrackSpec> Tracks;
        bool Compilation = false;
    };

    // `count` tracks without times.
    static std::vector<TTrackSpec> Untimed(int count) {
        return std::vector<TTrackSpec>(static_cast<size_t>(count), TTrackSpec("Song"));
    }

protected:
    std::shared_ptr<TRecord> Make(const TRecordSpec& spec) {
        TRecordData data =
            Data(spec.Title, spec.Artist, spec.Medium, spec.Tracks, spec.Compilation);
        // Data takes no piece count, so the count is set here, before the move gives the data
        // away.
        data.Pieces = spec.Pieces;
        return TRecord::Make(std::move(data), context);
    }
};
