#pragma once

#include "HeadlessDialogFixture.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "records/RecordCommands.h"
#include "records/RecordEntryData.h"
#include "records/TNonEmptyLine.h"
#include "records/TRecordEditor.h"
#include "records/TTrackListDialog.h"
#include "ui/TInputLine.h"
#include "ui/UiSettings.h"
#include "ui/ViewFlags.h"

#include <memory>
#include <string>
#include <vector>

// A fresh program with an open catalogue, the artist code table and the editor's values kept
// between uses, run on a script of keys as a user would type them.
class RecordEntryBench : public HeadlessDialogFixture {
public:
    explicit RecordEntryBench(int lines = 25)
        : HeadlessDialogFixture(lines), catalogue(std::make_shared<TMusicCollection>("ROCK", "")),
          context{TModelContext{codes, preferences, {}}, entry, Runner(),
                  [] { return (ScreenMode & smFont8x8) != 0; }} {}

    // A record in the catalogue (the catalogue then counts as saved), with tracks titled
    // "<prefix> 1" and on, each of 3:05.
    std::shared_ptr<TRecord> AddRecord(const std::string& title, const std::string& artist,
                                       uint8_t medium, int tracks,
                                       const std::string& prefix = "T") {
        TRecordData data;
        data.Title = title;
        data.Artist = artist;
        data.Medium = medium;
        data.Tracks = std::make_shared<TTrackList>(tracks, 1);
        for (int i = 1; i <= tracks; ++i) {
            data.Tracks->Insert(std::make_shared<TTrack>(prefix + " " + std::to_string(i), artist,
                                                         MakePlayTime(3, 5)));
        }
        std::shared_ptr<TRecord> record = TRecord::Make(std::move(data), context.Model);
        catalogue->AddRecord(record);
        catalogue->SetModified(false);
        return record;
    }

    void NewRecord() { NewRecordCommand(*catalogue, context); }
    void Edit(const std::shared_ptr<TRecord>& record) { EditRecord(*catalogue, record, context); }

    // The dialog in front while the script runs.
    template <class T>
    T* Front() const {
        return dynamic_cast<T*>(app->DeskTop->Current);
    }
    TRecordEditor& Editor() const {
        auto* editor = Front<TRecordEditor>();
        EXPECT_NE(editor, nullptr) << backend.ScreenText();
        return *editor;
    }
    // The editor's input lines in insertion order: tracks number, pieces, title, artist,
    // notes, external file.
    TInputLine* EditorLine(int index) const {
        return ChildrenOf<TInputLine>(Editor()).at(static_cast<size_t>(index));
    }

    // Clicks on the editor's buttons, whose places on the desktop are fixed.
    void ClickEditorOK() { ClickEditor(44, 11); }
    void ClickTrackList() { ClickEditor(44, 14); }
    void ClickEditor(int x, int y) {
        TPoint p = app->DeskTop->MakeGlobal({14 + x, 1 + y});
        backend.PushClick(p.x, p.y);
    }
    // Types the titles "<prefix> 1" and on into the lines of a track list dialog whose first
    // title has the focus, leaving the times as they are.
    void TypeTitles(int count, const std::string& prefix) {
        for (int i = 1; i <= count; ++i) {
            Type((prefix + " " + std::to_string(i)).c_str());
            Key(keys::kbTab);
            Key(keys::kbTab);
            Key(keys::kbTab);
        }
    }

    TArtistCodeTable codes;
    TPreferences preferences;
    std::shared_ptr<TMusicCollection> catalogue;
    TRecordEntryData entry;
    TRecordCommandContext context;
};

class RecordEntryTest : public ::testing::Test, public RecordEntryBench {};
