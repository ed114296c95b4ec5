#pragma once

#include <cstdint>
#include <string>

// What an audio file's tags and stream tell, as plain values (texts in UTF-8, as the tags hold
// them). Numbers that a tag does not give are 0.
struct TAudioTags {
    enum class TState : uint8_t {
        Read,       // tags and stream read
        Unreadable, // not a file the tag library can read (or no file at all)
        NoAudio,    // opened, but no audio stream in it: no length, sample rate or channels
    };
    TState State = TState::Unreadable;
    std::string Title;
    std::string Artist;
    std::string Album;
    std::string AlbumArtist;
    std::string Genre;
    std::string Media; // the kind of medium the tags name ("Vinyl", "CD", "Cassette"...)
    int Year = 0;
    int TrackNumber = 0;
    int DiscNumber = 0;
    int DiscTotal = 0;
    bool CompilationFlag = false;
    int64_t LengthMilliseconds = -1; // the stream's length; negative when unknown
};

// An audio file found by the walk, with its tags once they are read.
struct TTaggedFile {
    std::string Folder;   // the directory that holds it, as the system names it
    std::string FileName; // its name in that directory, UTF-8
    TAudioTags Tags;

    std::string Path() const { return Folder.empty() ? FileName : Folder + "/" + FileName; }
};
