#include "model/TTrack.h"

#include "model/TRecord.h"
#include "model/TStreamPass.h"
#include "model/TextFunctions.h"
#include "objects/TStream.h"

#include <algorithm>

namespace {

constexpr uint16_t MaxTrackMinutes = 255;

TPlayTime TrackTime(TPlayTime time) {
    return {std::min(time.Minutes, MaxTrackMinutes), time.Seconds};
}

} // namespace

std::string TrackKeyOf(std::string_view title) {
    if (title.starts_with('(')) {
        if (const size_t close = title.find(')'); close != std::string_view::npos) {
            title.remove_prefix(close + 1);
        }
    }
    return KeyText(title);
}

TTrack::TTrack(std::string_view title, std::string_view artist, TPlayTime time)
    : title(CutText(title)), time(TrackTime(time)), artist(MakeSharedText(artist)) {}

TTrack::TTrack(TStream& stream) : title(stream.ReadString()) {
    const TStreamPass* pass = stream.Context<TStreamPass>();
    if (pass != nullptr && pass->LoadingCompilation) {
        artist = MakeSharedText(stream.ReadStringView());
    }
    time.Minutes = stream.ReadByte();
    time.Seconds = stream.ReadByte();
}

const std::string& TTrack::Key() const {
    if (!keyBuilt) {
        key = TrackKeyOf(title);
        keyBuilt = true;
    }
    return key;
}

void TTrack::Store(TStream& stream) const {
    stream.WriteString(title);
    const TStreamPass* pass = stream.Context<TStreamPass>();
    if (pass != nullptr ? pass->StoringCompilation : IsCompilation()) {
        stream.WriteString(Artist());
    }
    stream.WriteByte(static_cast<uint8_t>(time.Minutes));
    stream.WriteByte(time.Seconds);
}

bool TTrack::IsCompilation() const {
    const std::shared_ptr<TRecord> record = Owner();
    return record && record->Compilation();
}

std::string TTrack::TrackLine(bool artistFirst, std::string_view separator) const {
    const std::shared_ptr<TRecord> record = Owner();
    std::string line;
    line += artistFirst ? Artist() : title;
    line += separator;
    line += artistFirst ? title : Artist();
    line += separator;
    line += "in \"";
    line += record ? record->Title() : std::string();
    line += '"';
    line += separator;
    line += PlayTimeText(time);
    return CutText(line);
}
