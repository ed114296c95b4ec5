#pragma once

#include "HeadlessDialogFixture.h"
#include "host/FileTestDirectory.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A fresh program on an in-memory screen, working in a temporary directory of its own, with
// the model's state for making records.
class RecordViewFixture : public HeadlessDialogFixture {
public:
    struct TTrackEntry {
        std::string Title;
        uint8_t Minutes = 0;
        uint8_t Seconds = 0;
        std::string Artist = {}; // compilations only
    };

    explicit RecordViewFixture(int lines = 25)
        : HeadlessDialogFixture(lines), previousDirectory(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.Path());
    }
    ~RecordViewFixture() { std::filesystem::current_path(previousDirectory); }
    RecordViewFixture(const RecordViewFixture&) = delete;
    RecordViewFixture& operator=(const RecordViewFixture&) = delete;

    static TRecordData Data(std::string title, std::string artist,
                            const std::vector<TTrackEntry>& tracks, bool compilation = false) {
        TRecordData data;
        data.Title = std::move(title);
        data.Artist = std::move(artist);
        data.Compilation = compilation;
        data.Tracks = TrackList(tracks, data.Artist);
        return data;
    }
    // The tracks of a record by `artist` (a compilation's tracks have artists of their own).
    static std::shared_ptr<TTrackList> TrackList(const std::vector<TTrackEntry>& tracks,
                                                 const std::string& artist) {
        auto list = std::make_shared<TTrackList>(static_cast<int>(tracks.size()) + 1, 1);
        for (const TTrackEntry& entry : tracks) {
            list->Insert(std::make_shared<TTrack>(entry.Title,
                                                  entry.Artist.empty() ? artist : entry.Artist,
                                                  MakePlayTime(entry.Minutes, entry.Seconds)));
        }
        return list;
    }
    // Tracks "T1" to "Tcount", each of the same time.
    static std::vector<TTrackEntry> Numbered(int count, uint8_t minutes = 3, uint8_t seconds = 5) {
        std::vector<TTrackEntry> tracks;
        for (int i = 1; i <= count; ++i) {
            tracks.push_back(
                {"T" + std::to_string(i), minutes, seconds, "Artist " + std::to_string(i)});
        }
        return tracks;
    }
    std::shared_ptr<TRecord> Make(TRecordData data) {
        return TRecord::Make(std::move(data), model);
    }

    // Row y of a view as shown, without the blanks at its end.
    std::string RowOf(const TView* view, int y) const {
        std::string text = TextOf(view, 0, y, view->Size.x);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    TFileTestDirectory dir;
    std::filesystem::path previousDirectory;
    TArtistCodeTable codes;
    TPreferences preferences;
    TModelContext model{codes, preferences, {}};
};
