#pragma once

// Catalogues of a given shape for the benchmarks, built through the model's own operations:
// made-up titles and artists (the same for a given seed on every run), one artist in ten
// records a compilation of many artists, notes on one record in five.

#include "BenchText.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TTrack.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TCatalogueShape {
    int Records;
    int TracksPerRecord;
    size_t LongestTrackTitle = 40; // track titles run from 5 characters to this many
};

// The largest catalogue the format holds, and a typical one.
inline constexpr TCatalogueShape FullCatalogue{16380, 70};
inline constexpr TCatalogueShape TypicalCatalogue{2000, 12};
// The largest again with shorter track titles: less text per track, so the fixed cost of each
// track in memory weighs more against the file's size.
inline constexpr TCatalogueShape FullCatalogueShortTitles{16380, 70, 25};

// A catalogue of a shape with the artist code table its keys were built with.
struct TBenchCatalogue {
    TArtistCodeTable ArtistCodes;
    TPreferences Preferences;
    TModelContext Context{ArtistCodes, Preferences, nullptr};
    std::shared_ptr<TMusicCollection> Catalogue;

    explicit TBenchCatalogue(TCatalogueShape shape) {
        Preferences.VerifyMode = 0;
        TTextGenerator generate(1234, CollectionWords);
        std::vector<std::string> artists;
        for (int i = 0; i < 1500; ++i) {
            artists.push_back(generate.Text(5, 30));
        }
        Catalogue = std::make_shared<TMusicCollection>("BENCH", "Benchmark catalogue");
        while (Catalogue->RecordCount() < shape.Records) {
            TRecordData data;
            data.Title = generate.Text(5, 40);
            data.Artist = artists[generate.Between(0, artists.size() - 1)];
            data.Medium = static_cast<uint8_t>(generate.Between(0, 5));
            data.Compilation = generate.Between(0, 9) == 0;
            data.Tracks = std::make_shared<TTrackList>(shape.TracksPerRecord, 1);
            for (int t = 0; t < shape.TracksPerRecord; ++t) {
                const std::string& artist = data.Compilation
                                                ? artists[generate.Between(0, artists.size() - 1)]
                                                : data.Artist;
                const TPlayTime time{static_cast<uint16_t>(generate.Between(1, 12)),
                                     static_cast<uint8_t>(generate.Between(0, 59))};
                data.Tracks->Insert(std::make_shared<TTrack>(
                    generate.Text(5, shape.LongestTrackTitle), artist, time));
            }
            if (generate.Between(0, 4) == 0) {
                data.Notes = generate.Text(5, 60);
            }
            Catalogue->AddRecord(TRecord::Make(std::move(data), Context));
        }
    }
};
