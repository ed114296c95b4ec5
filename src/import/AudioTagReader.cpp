#include "import/AudioTagReader.h"

#include "import/TagReaderModule.h"

#include <charconv>
#include <string_view>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>

namespace {

std::string Utf8(const TagLib::String& text) {
    return text.to8Bit(true);
}

// The first value of a property ("4" of "4" given twice); empty when there is none.
std::string First(const TagLib::PropertyMap& properties, const char* key) {
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty()) {
        return {};
    }
    return Utf8(found->second.front());
}

// The number a text starts with, after any spaces; 0 when it starts with none.
int LeadingNumber(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return 0;
    }
    int number = 0;
    const auto [end, failure] =
        std::from_chars(text.data() + start, text.data() + text.size(), number);
    (void)end;
    return failure == std::errc() && number > 0 ? number : 0;
}

// "3/12" gives 3 and 12; "3" gives 3 and 0.
void NumberAndTotal(std::string_view text, int& number, int& total) {
    number = LeadingNumber(text);
    const size_t slash = text.find('/');
    total = slash == std::string_view::npos ? 0 : LeadingNumber(text.substr(slash + 1));
}

bool Flag(std::string_view text) {
    return !text.empty() && text != "0" && text != "false" && text != "False" && text != "no";
}

void ReadProperties(const TagLib::PropertyMap& properties, TAudioTags& tags) {
    tags.Title = First(properties, "TITLE");
    tags.Artist = First(properties, "ARTIST");
    tags.Album = First(properties, "ALBUM");
    tags.AlbumArtist = First(properties, "ALBUMARTIST");
    tags.Genre = First(properties, "GENRE");
    tags.Media = First(properties, "MEDIA");
    tags.Year = LeadingNumber(First(properties, "DATE"));
    int trackTotal = 0;
    NumberAndTotal(First(properties, "TRACKNUMBER"), tags.TrackNumber, trackTotal);
    NumberAndTotal(First(properties, "DISCNUMBER"), tags.DiscNumber, tags.DiscTotal);
    for (const char* key : {"DISCTOTAL", "TOTALDISCS"}) {
        if (tags.DiscTotal == 0) {
            tags.DiscTotal = LeadingNumber(First(properties, key));
        }
    }
    tags.CompilationFlag = Flag(First(properties, "COMPILATION"));
}

} // namespace

void PrepareTagReading() {
    // The library builds this table on first use without a lock; reading the TIPL and TMCL
    // frames of ID3v2 tags reaches it. Built here, before any reading thread starts, it is
    // only ever read afterwards.
    (void)TagLib::ID3v2::TextIdentificationFrame::involvedPeopleMap();
}

TAudioTags ReadAudioTags(const std::string& path) {
    TAudioTags tags;
    const TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
    if (file.isNull() || file.file() == nullptr || !file.file()->isValid()) {
        return tags;
    }
    const TagLib::AudioProperties* audio = file.audioProperties();
    if (audio == nullptr || (audio->lengthInMilliseconds() <= 0 && audio->sampleRate() <= 0 &&
                             audio->channels() <= 0)) {
        tags.State = TAudioTags::TState::NoAudio;
        return tags;
    }
    tags.State = TAudioTags::TState::Read;
    tags.LengthMilliseconds = audio->lengthInMilliseconds();
    if (tags.LengthMilliseconds <= 0) {
        tags.LengthMilliseconds = -1;
    }
    ReadProperties(file.file()->properties(), tags);
    return tags;
}

// What the program finds when it loads the tag reader as its module.
extern "C" __attribute__((visibility("default"))) const TTagReaderFunctions* duvizo_tag_reader() {
    static const TTagReaderFunctions functions{PrepareTagReading, ReadAudioTags};
    return &functions;
}
