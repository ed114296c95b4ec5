#include "output/RecordPrintout.h"

#include "host/TPrintJob.h"
#include "model/TRecord.h"
#include "model/TextFunctions.h"

#include <algorithm>

namespace {

// At most this many characters of the time column: two spaces and the play time.
constexpr size_t TimeColumnWidth = 7;

// A track's name in the printout: its title, on a compilation followed by its artist in
// brackets.
std::string TrackName(const TTrack& track, bool compilation) {
    std::string name = track.Title();
    if (compilation) {
        name += " (";
        name += track.Artist();
        name += ')';
    }
    return name;
}

std::string TrackCountLine(const TRecord& record) {
    std::string line = std::to_string(record.TrackCount()) + " tracks";
    if (const TPlayTime total = record.TotalTime(); PlayTimeKnown(total)) {
        line += " - durata totale ";
        line += PlayTimeText(total);
    }
    return line;
}

// The track lines: the names, and the times of the tracks that have one lined up in a column
// after the longest name. A track without a time gets no padding.
std::vector<std::string> TrackLines(const TRecord& record) {
    std::vector<std::string> lines;
    std::vector<TPlayTime> times;
    size_t nameWidth = 0;
    if (record.Tracks()) {
        for (const std::shared_ptr<TTrack>& track : *record.Tracks()) {
            lines.push_back(TrackName(*track, record.Compilation()));
            times.push_back(track->Time());
            nameWidth = std::max(nameWidth, lines.back().size());
        }
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (PlayTimeKnown(times[i])) {
            lines[i].resize(nameWidth, ' ');
            lines[i] += ("  " + PlayTimeText(times[i])).substr(0, TimeColumnWidth);
        }
        lines[i] = CutText(lines[i]);
    }
    return lines;
}

} // namespace

std::vector<std::string> RecordPrintoutLines(const TRecord& record) {
    std::vector<std::string> lines;
    lines.emplace_back();
    lines.push_back(CutText(record.Title() + " - " + record.Artist()));
    lines.push_back(TrackCountLine(record));
    lines.emplace_back();
    for (std::string& line : TrackLines(record)) {
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    return lines;
}

std::unique_ptr<host::TPrintJob> PrintRecord(host::TPrinter& printer, const TRecord& record) {
    return PrintLines(printer, RecordPrintoutLines(record));
}
