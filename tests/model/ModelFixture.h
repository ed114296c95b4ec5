/*
 * Builds the records, catalogues and byte strings that the model tests share. Track specs become a
 * track list, the list goes into a TRecordData, and a real record is made from that with the
 * fixture's `context`. gtest builds a new fixture object for each test, so artist codes and
 * recorded calls don't carry over.
 */
#pragma once

#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A fresh artist code table and preferences for each test, with a verifier that records what
// it was shown (the codes, and the artists they were proposed for) and answers `VerifyAnswer`
// (nothing: the user pressed Esc).
class ModelFixture : public ::testing::Test {
protected:
    struct TTrackSpec {
        // The constructor is not explicit, so tests can write a track as {"Opening", 3, 5} or just
        // {"Coda"}, which gets a time of 0:00.
        TTrackSpec(std::string title, uint8_t minutes = 0, uint8_t seconds = 0,
                   std::string artist = "")
            : Title(std::move(title)), Minutes(minutes), Seconds(seconds),
              Artist(std::move(artist)) {}

        std::string Title;
        uint8_t Minutes;
        uint8_t Seconds;
        std::string Artist; // compilations only
    };

    ModelFixture() {
        // Captures `this` and reads VerifyAnswer at the time of the call, so a test can set the
        // answer after the fixture is built.
        context.VerifyArtistCode = [this](const std::string& artist, const std::string& code) {
            ShownArtists.push_back(artist);
            Shown.push_back(code);
            return VerifyAnswer;
        };
    }

    static std::shared_ptr<TTrackList> Tracks(const std::vector<TTrackSpec>& specs,
                                              const std::string& recordArtist = "") {
        // Limit is the number of tracks and Delta is 1; the worked example's bytes depend on both.
        auto list = std::make_shared<TTrackList>(static_cast<int>(specs.size()), 1);
        for (const TTrackSpec& spec : specs) {
            list->Insert(std::make_shared<TTrack>(spec.Title,
                                                  spec.Artist.empty() ? recordArtist : spec.Artist,
                                                  MakePlayTime(spec.Minutes, spec.Seconds)));
        }
        return list;
    }

    static TRecordData Data(std::string title, std::string artist, uint8_t medium = mdCD,
                            std::vector<TTrackSpec> tracks = {}, bool compilation = false) {
        TRecordData data;
        data.Title = std::move(title);
        data.Artist = std::move(artist);
        data.Medium = medium;
        data.Compilation = compilation;
        // `artist` has been moved from by now, so its text must be taken from `data`.
        data.Tracks = Tracks(tracks, data.Artist);
        return data;
    }

    std::shared_ptr<TRecord> Record(std::string title, std::string artist, uint8_t medium = mdCD,
                                    std::vector<TTrackSpec> tracks = {}) {
        return TRecord::Make(Data(std::move(title), std::move(artist), medium, std::move(tracks)),
                             context);
    }

    // The catalogue of the worked example: JAZZ, one CD of Quartetto with two tracks.
    std::shared_ptr<TMusicCollection> WorkedExample() {
        auto catalogue = std::make_shared<TMusicCollection>("JAZZ", "Jazz records");
        catalogue->AddRecord(
            Record("Blue Night", "Quartetto", mdCD, {{"Opening", 3, 5}, {"Blue Night", 12, 40}}));
        return catalogue;
    }

    // Declared ahead of `context`, whose initialiser uses both this and Preferences.
    TArtistCodeTable Codes;
    TPreferences Preferences;
    TModelContext context{Codes, Preferences, {}};
    std::vector<std::string> Shown;
    std::vector<std::string> ShownArtists;
    std::optional<std::string> VerifyAnswer;
};

// Bytes written as hexadecimal pairs, spaces ignored: "67 00 04".
inline std::string Hex(std::string_view text) {
    std::string bytes;
    // Adjacent literals join without a space, "67 00" and "04" to "67 0004", which still reads as
    // three pairs. The two digits of a pair must not be split by a space.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}
