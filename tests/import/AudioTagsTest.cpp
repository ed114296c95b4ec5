/*
 * Reads tags and lengths from real sound files and walks real folders to find them. The sounds are
 * made once for the suite; Tagged copies one into the running test's own directory and writes tags
 * there, so the shared originals never change. The tests then read such files singly or side by
 * side, or let WalkSource gather them, with damaged files, link loops, overlapping sources and
 * closed folders among the cases.
 */
#include "host/FileTestDirectory.h"
#include "host/ProcessTestTools.h"
#include "import/AlbumRules.h"
#include "import/AudioTagReader.h"
#include "import/SourceWalk.h"
#include "import/TagReading.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

namespace {

// Two seconds of sound in each format, made once with the encoders, and tags written with
// the tag library itself.
class AudioTags : public testing::Test {
protected:
    // GoogleTest runs this once before the suite's first test. It needs sox, flac, lame, oggenc
    // and opusenc on the path.
    static void SetUpTestSuite() {
        sounds = std::make_unique<TFileTestDirectory>();
        const std::string wav = *sounds / "tone.wav";
        // Two seconds of a 440 Hz sine, mono, 16 bits at 8000 Hz. The && chain stops at the first
        // encoder that fails, and the assertion below then prints the whole command.
        const std::string make = "sox -n -r 8000 -b 16 -e signed -c 1 '" + wav +
                                 "' synth 2 sine 440 && " + "flac -s -f '" + wav + "' -o '" +
                                 (*sounds / "tone.flac") + "' && " + "lame --quiet '" + wav +
                                 "' '" + (*sounds / "tone.mp3") + "' && " + "oggenc -Q '" + wav +
                                 "' -o '" + (*sounds / "tone.ogg") + "' && " + "opusenc --quiet '" +
                                 wav + "' '" + (*sounds / "tone.opus") + "'";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
    }
    // Lets go of the shared directory when the suite ends rather than at program exit.
    static void TearDownTestSuite() { sounds.reset(); }

    // A copy of the sound in `format` named `name` in the test's directory, with these tags.
    std::string Tagged(const std::string& format, const std::string& name,
                       const std::vector<std::pair<const char*, TagLib::StringList>>& tags) {
        const std::string path = dir / name;
        // The name may hold folders, as "music/Album/01.flac" does, and copy_file does not create
        // them.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Without an overwrite option an existing target is an error, so a test can use each name
        // only once.
        std::filesystem::copy_file(*sounds / ("tone." + format), path);
        TagLib::FileRef file(path.c_str());
        TagLib::PropertyMap properties;
        for (const auto& [key, values] : tags) {
            properties.insert(key, values);
        }
        // Replaces the file's properties in memory; only the save below writes them to disk.
        file.file()->setProperties(properties);
        EXPECT_TRUE(file.save()) << path;
        return path;
    }

    // Static, because all tests of the suite share the sounds, while each test gets a new fixture
    // object and with it a new dir.
    static std::unique_ptr<TFileTestDirectory> sounds;
    TFileTestDirectory dir;
};

std::unique_ptr<TFileTestDirectory> AudioTags::sounds;

TEST_F(AudioTags, EveryFormatGivesItsTagsAndLength) {
    for (const std::string format : {"flac", "mp3", "ogg", "opus", "wav"}) {
        // Numbers are given with their totals and the date in full, so the reader has to take them
        // apart: "3/12" is track 3, "2/3" is disc 2 of 3, and "1959-04-01" is the year 1959.
        const std::string path = Tagged(format, "a." + format,
                                        {{"TITLE", TagLib::String("Città", TagLib::String::UTF8)},
                                         {"ARTIST", TagLib::String("Quartetto")},
                                         {"ALBUM", TagLib::String("Blue")},
                                         {"ALBUMARTIST", TagLib::String("Various")},
                                         {"TRACKNUMBER", TagLib::String("3/12")},
                                         {"DISCNUMBER", TagLib::String("2/3")},
                                         {"DATE", TagLib::String("1959-04-01")},
                                         {"GENRE", TagLib::String("Jazz")},
                                         {"MEDIA", TagLib::String("Vinyl")},
                                         {"COMPILATION", TagLib::String("1")}});
        const TAudioTags tags = ReadAudioTags(path);
        // Ends the whole test on the first format that cannot be read; the checks after it only
        // note a failure and go on.
        ASSERT_EQ(tags.State, TAudioTags::TState::Read) << format;
        EXPECT_EQ(tags.Title, "Citt\xC3\xA0") << format;
        EXPECT_EQ(tags.Artist, "Quartetto") << format;
        EXPECT_EQ(tags.Album, "Blue") << format;
        EXPECT_EQ(tags.TrackNumber, 3) << format;
        EXPECT_EQ(tags.Year, 1959) << format;
        EXPECT_EQ(tags.Genre, "Jazz") << format;
        if (format != "wav") { // RIFF INFO tags hold the common fields only
            EXPECT_EQ(tags.AlbumArtist, "Various") << format;
            EXPECT_EQ(tags.DiscNumber, 2) << format;
            EXPECT_EQ(tags.DiscTotal, 3) << format;
            EXPECT_EQ(tags.Media, "Vinyl") << format;
            EXPECT_TRUE(tags.CompilationFlag) << format;
        }
        // Encoders pad the stream a little; rounded, it is the two seconds made.
        EXPECT_EQ(PlayTimeOfLength(tags.LengthMilliseconds).Seconds, 2) << format;
    }
}

// A tag can hold several values. Two equal ones must not run together into another number, such as
// 44.
TEST_F(AudioTags, DiscNumberGivenTwiceIsTakenOnce) {
    TagLib::StringList twice;
    twice.append("4");
    twice.append("4");
    const std::string path = Tagged("flac", "a.flac", {{"DISCNUMBER", twice}});
    EXPECT_EQ(ReadAudioTags(path).DiscNumber, 4);
}

TEST_F(AudioTags, WhatIsNoAudioSaysSo) {
    dir.Write("empty.flac", "");
    dir.Write("text.mp3", std::string(4000, 'x'));
    dir.Write("sound.dsf", "DSD \x1c\0\0\0\0\0\0\0" + std::string(100, '\0'));
    const std::string flac = Tagged("flac", "cut.flac", {{"TITLE", TagLib::String("Cut")}});
    // Cuts the file after its tags were written, so it begins as a real FLAC file but lacks its
    // sound.
    std::filesystem::resize_file(flac, 200);
    for (const char* name : {"empty.flac", "text.mp3", "sound.dsf", "cut.flac"}) {
        // Asks only that the state is not Read, leaving open which other state each file gets.
        EXPECT_NE(ReadAudioTags(dir / name).State, TAudioTags::TState::Read) << name;
    }
}

TEST_F(AudioTags, SideBySideReadsGiveWhatOneThreadReads) {
    std::vector<TTaggedFile> files;
    for (int n = 1; n <= 24; ++n) {
        // Odd numbers are FLAC and even ones MP3, and the names have no extension, so the format
        // must be told from the contents.
        Tagged(n % 2 ? "flac" : "mp3", "f" + std::to_string(n),
               {{"TITLE", TagLib::String(std::to_string(n))}});
        files.push_back({dir / "", "f" + std::to_string(n), {}});
    }
    std::atomic<size_t> read{0};
    ReadTagsSideBySide(files, read, 4);
    EXPECT_EQ(read.load(), files.size());
    for (size_t n = 0; n < files.size(); ++n) {
        // Each result must land in its own element whatever the order in which reads finish: index
        // 0 holds the file titled "1".
        EXPECT_EQ(files[n].Tags.Title, std::to_string(n + 1));
    }
}

TEST_F(AudioTags, WalkPassesOverPicturesAndEndsLinkLoops) {
    Tagged("flac", "music/Album/01.flac", {});
    dir.Write("music/Album/cover.jpg", "picture");
    dir.Write("music/Album/rip.log", "log");
    // The link leads from Album back to music, so a walk that simply followed it would enter Album
    // again and again.
    std::filesystem::create_directory_symlink("..", dir / "music/Album/loop");
    TSourceFiles found;
    WalkSource(dir / "music", found);
    ASSERT_EQ(found.Files.size(), 1U);
    EXPECT_EQ(found.Files[0].Path(), dir / "music/Album/01.flac");
    // Files that are no audio are passed over silently and not reported as problems.
    EXPECT_TRUE(found.Problems.empty());
}

// Sources that overlap (a folder given twice, a folder and one inside it, a file and a hard
// link to it) give each file once, so no album gets its tracks twice.
TEST_F(AudioTags, WalkTakesEachFileOnceAcrossSources) {
    Tagged("flac", "music/Album/01.flac", {});
    Tagged("flac", "music/Album/02.flac", {});
    // A second name for the same file, so comparing paths would not show that 02.flac is already
    // there.
    std::filesystem::create_hard_link(dir / "music/Album/02.flac", dir / "music/copy.flac");
    TSourceFiles found;
    for (const std::string& source :
         {dir / "music", dir / "music", dir / "music/Album", dir / "music/Album/01.flac"}) {
        // The same list goes into every call, so a later source is checked against what earlier
        // ones found. Of the two names for track 2, the one in Album is kept.
        WalkSource(source, found);
    }
    ASSERT_EQ(found.Files.size(), 2U);
    EXPECT_EQ(found.Files[0].Path(), dir / "music/Album/01.flac");
    EXPECT_EQ(found.Files[1].Path(), dir / "music/Album/02.flac");
}

// Closing the folder must come after its file is written. Its mode is restored after the walk so
// that the directory can be cleaned up.
TEST_F(AudioTags, UnreadableFolderIsNamedAndSkipped) {
    Tagged("flac", "music/Open/01.flac", {});
    Tagged("flac", "music/Shut/01.flac", {});
    ::chmod((dir / "music/Shut").c_str(), 0);
    ::chmod(dir.Path().c_str(), 0755);
    // Root passes over permission bits, so the walk has to run without privileges. The test
    // directory is opened to others first, or that user could not reach music at all.
    const std::string result = RunUnprivileged([this] {
        TSourceFiles found;
        WalkSource(dir / "music", found);
        // Packs the file count and the first problem into one string, the form in which the result
        // comes back: "1|" and then the message.
        return std::to_string(found.Files.size()) + "|" +
               (found.Problems.empty() ? "" : found.Problems.front());
    });
    ::chmod((dir / "music/Shut").c_str(), 0755);
    EXPECT_EQ(result, "1|" + (dir / "music/Shut") + ": Permission denied");
}

} // namespace
