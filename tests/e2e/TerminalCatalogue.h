#pragma once

#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A small catalogue for the program to load, described in a few lines. The tracks are by the
// record's artist (none is a compilation).
struct TTrackSpec {
    std::string Title;
    uint8_t Minutes;
    uint8_t Seconds;
};

struct TRecordSpec {
    std::string Title;
    std::string Artist;
    std::string TextFile; // the notes file, "" for none
    std::vector<TTrackSpec> Tracks;
};

struct TCatalogueSpec {
    std::string Name; // the file is NAME.vud
    std::string Description;
    std::vector<TRecordSpec> Records;
    // Given to the artist codes the records make: 0 never asks to confirm them.
    uint16_t VerifyMode = 0;
};

// Writes the catalogue as NAME.vud in `directory`, and beside it ARTISTI.COD with the artist
// codes its records made. A record refused or a file not written fails the test; call it under
// ASSERT_NO_FATAL_FAILURE.
inline void WriteTerminalCatalogue(const std::string& directory, const TCatalogueSpec& spec) {
    TArtistCodeTable codes;
    TPreferences preferences;
    preferences.VerifyMode = spec.VerifyMode;
    TModelContext context{codes, preferences, {}};
    TMusicCollection catalogue(spec.Name, spec.Description);
    for (const TRecordSpec& record : spec.Records) {
        TRecordData data;
        data.Title = record.Title;
        data.Artist = record.Artist;
        data.TextFile = record.TextFile;
        data.Tracks = std::make_shared<TTrackList>(static_cast<int>(record.Tracks.size()), 1);
        for (const TTrackSpec& track : record.Tracks) {
            data.Tracks->Insert(std::make_shared<TTrack>(
                track.Title, record.Artist, MakePlayTime(track.Minutes, track.Seconds)));
        }
        ASSERT_EQ(catalogue.AddRecord(TRecord::Make(std::move(data), context)),
                  TRecordChange::Done);
    }
    ASSERT_EQ(WriteCatalogueFile(catalogue, directory + "/" + spec.Name + ".vud"), 0);
    ASSERT_EQ(WriteArtistCodesFile(codes, directory + "/ARTISTI.COD"), 0);
}
