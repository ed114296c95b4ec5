#pragma once

// The largest catalogue the format holds (16,380 records of 70 tracks) as the search
// benchmarks search it: titles and artists made of whole words, so that "Road" is in about one
// track title in twelve (about 98,500 tracks), built through the model's own operations, the
// same on every run.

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

// The collection's words and a few more, so that about one title in twelve holds "Road".
inline const std::vector<std::string> SearchWords = [] {
    std::vector<std::string> words = CollectionWords;
    words.insert(words.end(), {
                                  "Rain",
                                  "Heart",
                                  "Street",
                                  "Summer",
                                  "Train",
                                  "Home",
                                  "Time",
                                  "Sweet",
                                  "Golden",
                                  "Angel",
                                  "Shadow",
                                  "Silver",
                                  "Wild",
                                  "Morning",
                                  "Little",
                                  "City",
                                  "Dance",
                              });
    return words;
}();

struct TSearchCatalogue {
    static constexpr int Records = 16380;
    static constexpr int TracksPerRecord = 70;

    TArtistCodeTable ArtistCodes;
    TPreferences Preferences;
    TModelContext Context{ArtistCodes, Preferences, nullptr};
    std::shared_ptr<TMusicCollection> Catalogue;

    // With `rossiEvery`, the artists at every rossiEvery-th place of the 1,500 are named
    // "Rossi" and their own name (nothing else changes), so that a search by artist finds a
    // known share: 15 puts Rossi on about 1,080 records.
    explicit TSearchCatalogue(size_t rossiEvery = 0) {
        Preferences.VerifyMode = 0;
        TTextGenerator generate(1234, SearchWords);
        std::vector<std::string> artists;
        for (int i = 0; i < 1500; ++i) {
            artists.push_back(generate.Phrase(1, 3));
        }
        for (size_t i = 0; rossiEvery != 0 && i < artists.size(); i += rossiEvery) {
            artists[i] = "Rossi " + artists[i];
        }
        Catalogue = std::make_shared<TMusicCollection>("BENCH", "Benchmark catalogue");
        while (Catalogue->RecordCount() < Records) {
            TRecordData data;
            data.Title = generate.Phrase(2, 6);
            data.Artist = artists[generate.Between(0, artists.size() - 1)];
            data.Medium = static_cast<uint8_t>(generate.Between(0, 5));
            data.Compilation = generate.Between(0, 9) == 0;
            data.Tracks = std::make_shared<TTrackList>(TracksPerRecord, 1);
            for (int t = 0; t < TracksPerRecord; ++t) {
                const std::string& artist = data.Compilation
                                                ? artists[generate.Between(0, artists.size() - 1)]
                                                : data.Artist;
                const TPlayTime time{static_cast<uint16_t>(generate.Between(1, 12)),
                                     static_cast<uint8_t>(generate.Between(0, 59))};
                data.Tracks->Insert(std::make_shared<TTrack>(generate.Phrase(2, 6), artist, time));
            }
            Catalogue->AddRecord(TRecord::Make(std::move(data), Context));
        }
    }
};
