/*
 * Adds records made from listings and audio files to a catalogue file, or with a dry run only
 * lists what would be added. The catalogue and the artist codes are read first, then every source
 * is turned into drafts, and the drafts become records one at a time in the catalogue held in
 * memory. The disk is written only at the end, and only if a record was added and the catalogue
 * file still has the stamp taken before it was read. Counters and the skipped flag gathered on the
 * way decide the summary line and the value returned.
 */
#include "cli/RunImportCommand.h"

#include "cli/ImportOptions.h"
#include "cli/ImportProgress.h"
#include "cli/Listing.h"
#include "cli/TextListing.h"
#include "host/Cp437.h"
#include "host/FileContents.h"
#include "host/FileNames.h"
#include "host/FileSave.h"
#include "host/LeftToProcessEnd.h"
#include "import/AlbumRules.h"
#include "import/CsvListingReader.h"
#include "import/JsonListingReader.h"
#include "import/SourceWalk.h"
#include "import/TagReaderModule.h"
#include "import/TagReading.h"
#include "model/CatalogueFile.h"
#include "model/PreferencesFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TArtistCodesFile.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The values the command returns. SomeSkipped still means the run went through: something was
// unreadable, skipped or refused, or the artist codes could not be written. NothingDone also
// covers wrong options.
constexpr int AllImported = 0;
constexpr int SomeSkipped = 1;
constexpr int NothingDone = 2;

// Listings larger than this are no listing of a catalogue (every record at its largest).
constexpr uint64_t MostListingSize = 4 * MaxCatalogueFileSize;

enum class TSourceKind { Folder, Json, Csv, AudioFile };

// The folder test comes first, so a folder named "old.json" is walked and not read as a listing.
// Endings match all in lower or all in upper case only: "list.Json" falls through to AudioFile, as
// does any name with another ending.
TSourceKind KindOf(const std::string& source) {
    struct stat status {};
    if (stat(source.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return TSourceKind::Folder;
    }
    const auto endsWith = [&source](std::string_view lower, std::string_view upper) {
        const std::string_view name = source;
        return name.ends_with(lower) || name.ends_with(upper);
    };
    if (endsWith(".json", ".JSON")) {
        return TSourceKind::Json;
    }
    if (endsWith(".csv", ".CSV")) {
        return TSourceKind::Csv;
    }
    return TSourceKind::AudioFile;
}

// Meant for states other than Read; whatever is not NoAudio gets the general reason.
std::string ReasonOf(TAudioTags::TState state) {
    return state == TAudioTags::TState::NoAudio ? "no audio stream found in it"
                                                : "not an audio file that can be read";
}

// Reads a listing named as the system names it; false with the reason when it cannot.
bool ReadListingFile(const std::string& source, std::string& bytes, std::string& reason) {
    std::ifstream file(source, std::ios::binary);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    file.seekg(0, std::ios::end);
    // A failed tellg gives -1, so the sign is tested before the cast to an unsigned type. The
    // limit is checked before the resize, so that an oversized file takes no memory.
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > MostListingSize) {
        reason = "too large for a listing of a catalogue";
        return false;
    }
    file.seekg(0);
    bytes.resize(static_cast<size_t>(size));
    // A read that ends short of the size measured sets the stream's fail state, so a file that
    // shrank in between is reported and not passed on half filled.
    if (!file.read(bytes.data(), size)) {
        reason = "cannot be read";
        return false;
    }
    return true;
}

// Makes new track objects for the record; the draft itself is left as it is.
std::shared_ptr<TTrackList> TrackListOf(const TRecordDraft& draft) {
    auto tracks = std::make_shared<TTrackList>(static_cast<int>(draft.Tracks.size()), 1);
    for (const TTrackDraft& track : draft.Tracks) {
        tracks->Insert(std::make_shared<TTrack>(track.Title, track.Artist, track.Time));
    }
    return tracks;
}

// A message on the console: the program's name, then the text.
void SayTo(std::ostream& err, const std::string& utf8) {
    host::WriteConsoleMessage(err, "duvizo: " + utf8);
}

// One run of the import. It keeps references to the options, streams and hooks, which must outlive
// it, and its counters start at zero only on construction, so an object serves for one Run.
class TImport {
public:
    TImport(const TImportOptions& options, std::ostream& out, std::ostream& err,
            const TImportHooks& hooks)
        : options(options), out(out), err(err), hooks(hooks),
          fileName(options.Name + CatalogueExtension) {}

    int Run() {
        if (!OpenCatalogue()) {
            return NothingDone;
        }
        ReadArtistCodes();
        std::vector<TRecordDraft> drafts = Gather();
        // Tested before the first Add. Gather returned no drafts in this case, so records from
        // listings given along with the audio files are not added either.
        if (noTagReader) {
            Say("the tags of audio files cannot be read: " + TagReaderModule().Problem + ".");
            return NothingDone;
        }
        for (const TRecordDraft& draft : drafts) {
            Add(draft);
        }
        if (refused > 0) {
            Say(Shown(fileName) + " holds as many records as it can: " + std::to_string(refused) +
                " records were not added");
        }
        // A dry run has filled the catalogue in memory just as a real one does, but it does not
        // reach Save, so neither the hook nor the writing of files takes place.
        if (options.DryRun) {
            ListAdded();
        } else if (!Save()) {
            return NothingDone;
        }
        Summary();
        return skipped ? SomeSkipped : AllImported;
    }

private:
    static std::string Shown(const std::string& cp437) { return host::Cp437ToUtf8(cp437); }

    // Every message goes to the console through here, with the program's name first.
    void Say(const std::string& utf8) { SayTo(err, utf8); }

    bool OpenCatalogue() {
        stamp = host::FileStampOf(fileName); // before reading: a change while it is read shows
        if (host::FindFile(fileName)) {
            TReadResult<TMusicCollection> read = ReadCatalogueFile(fileName);
            if (read.Status != 0 || read.Object == nullptr) {
                Say("Error reading the file " + Shown(fileName) + ".");
                return false;
            }
            catalogue = read.Object;
            // The command ends the program: freeing a million objects one by one would only
            // delay it.
            host::LeaveToProcessEnd(catalogue);
        } else {
            // The new catalogue exists in memory only; its file is made by Save, once there is a
            // record to write.
            catalogue = std::make_shared<TMusicCollection>(options.Name, "");
            catalogue->SetFileName(fileName);
        }
        return true;
    }

    // The artist code table as ARTISTI.COD holds it now, only read: the codes the import adds
    // are merged into the file when the catalogue has been saved.
    void ReadArtistCodes() {
        if (std::optional<std::string> found = host::FindFile(ArtistCodesFileName)) {
            TReadResult<TArtistCodeTable> read = ReadArtistCodesFile(*found);
            if (read.Status == 0 && read.Object != nullptr) {
                codes = read.Object;
            }
        }
        // A missing table and one that cannot be read are treated alike: the import goes on with
        // an empty table and gives no message.
        if (codes == nullptr) {
            codes = std::make_shared<TArtistCodeTable>();
        }
        // Cleared so that Modified() in Save tells whether the import itself added codes.
        codes->SetModified(false);
    }

    // The records of every source: the listings' records in the order given, then the albums
    // of all the audio files found (so that discs given as separate sources join).
    std::vector<TRecordDraft> Gather() {
        std::vector<TRecordDraft> drafts;
        TSourceFiles audio;
        // Messages are collected while the progress display lives and said after the block that
        // holds it has ended, so the two do not mix on the console.
        std::vector<std::string> messages;
        {
            // The last argument is true only when err is std::cerr itself and that is a terminal;
            // a redirected error output or another stream gives false.
            const TImportProgress progress(err, counters,
                                           &err == &std::cerr && isatty(STDERR_FILENO));
            for (const std::string& source : options.Sources) {
                const TSourceKind kind = KindOf(source);
                if (kind == TSourceKind::Json || kind == TSourceKind::Csv) {
                    ReadListing(source, kind, drafts, messages);
                } else {
                    WalkSource(source, audio);
                }
                counters.FilesFound = audio.Files.size();
            }
            // The module is asked for only when there are audio files, so an import of listings
            // alone works without it.
            if (!audio.Files.empty() && TagReaderModule().Functions == nullptr) {
                noTagReader = true;
                return {};
            }
            ReadTagsSideBySide(audio.Files, counters.FilesRead);
            // Each listing has already counted itself in ReadListing: two listings and ten audio
            // files make 12.
            filesFound += audio.Files.size();
            std::vector<TTaggedFile> readable;
            for (TTaggedFile& file : audio.Files) {
                if (file.Tags.State == TAudioTags::TState::Read) {
                    readable.push_back(std::move(file));
                } else {
                    messages.push_back(file.Path() + ": " + ReasonOf(file.Tags.State));
                    ++unreadable;
                }
            }
            // All readable files are grouped in one call and not source by source, since discs of
            // one album may come from different sources.
            for (TAlbumResult& album : AlbumsOfFiles(readable, options.Medium, texts)) {
                ++counters.Albums;
                if (!album.Skipped.empty()) {
                    messages.push_back(album.Name + ": skipped: " + album.Skipped);
                    skipped = true;
                }
                // Runs for an album marked as skipped too: whatever records it still carries are
                // taken.
                for (TRecordDraft& record : album.Records) {
                    drafts.push_back(std::move(record));
                }
            }
        }
        for (const std::string& problem : audio.Problems) {
            Say(problem);
            ++unreadable;
        }
        for (const std::string& message : messages) {
            Say(message);
        }
        // One unreadable file or one problem met on the walk is enough to make the result
        // SomeSkipped, even if all the rest is added.
        skipped = skipped || unreadable > 0;
        return drafts;
    }

    // Appends the listing's records to the drafts. A listing with an error gives none of its
    // records, is counted as unreadable, and does not stop the sources after it.
    void ReadListing(const std::string& source, TSourceKind kind, std::vector<TRecordDraft>& drafts,
                     std::vector<std::string>& messages) {
        ++filesFound;
        std::string bytes;
        std::string reason;
        if (!ReadListingFile(source, bytes, reason)) {
            messages.push_back(source + ": " + reason);
            ++unreadable;
            return;
        }
        TListingRecords read = kind == TSourceKind::Json ? ReadJsonListing(bytes, texts)
                                                         : ReadCsvTrackListing(bytes, texts);
        if (!read.Error.empty()) {
            messages.push_back(source + ": " + read.Error);
            ++unreadable;
            return;
        }
        for (TRecordDraft& record : read.Records) {
            drafts.push_back(std::move(record));
        }
    }

    void Add(const TRecordDraft& draft) {
        // After the first refusal the remaining drafts are only counted, not tried. With five
        // drafts of which the third is refused, refused ends at 3.
        if (refused > 0) {
            ++refused;
            return;
        }
        // The same code table serves every draft, so codes added for one record are there for the
        // next and are saved together.
        TModelContext context{*codes, preferences, {}};
        TRecordData data{draft.Title,       draft.Artist,       draft.Medium, draft.Pieces,
                         draft.Compilation, TrackListOf(draft), draft.Notes,  draft.TextFile};
        std::shared_ptr<TRecord> record = TRecord::Make(std::move(data), context);
        switch (catalogue->AddRecord(record)) {
        case TRecordChange::Done:
            added.push_back(record);
            tracksAdded += static_cast<size_t>(record->TrackCount());
            break;
        // Not a failure: skipped stays as it is, so a run that finds every record already present
        // can still return AllImported. A second draft with the key of one added earlier in the
        // same run ends here too.
        case TRecordChange::KeyPresent:
            ++alreadyThere;
            break;
        default:
            ++refused;
            skipped = true;
            break;
        }
    }

    void ListAdded() {
        // Starts from the defaults, which stay in force where the preferences file gives nothing.
        // It must live until the text is made, as the listing only views its separator.
        TPreferences listing;
        ReadPreferencesFile(PreferencesFileName, listing); // its separator, when there is one
        const TListing lines{*catalogue, 0, listing.Separator, false, added, {}};
        out << TextListing(lines) << std::flush;
    }

    bool Save() {
        if (added.empty()) {
            return true; // nothing to write, and no empty catalogue made for nothing
        }
        // Runs before the stamps are compared, so a change the hook makes to the catalogue file is
        // noticed like one from another program.
        if (hooks.BeforeSave) {
            hooks.BeforeSave();
        }
        if (host::FileStampOf(fileName) != stamp) {
            Say(Shown(fileName) +
                " was changed by another program since the import read it: nothing was written");
            return false;
        }
        if (WriteCatalogueFile(*catalogue, catalogue->FileName()) != 0) {
            Say("Error writing the file " + Shown(catalogue->FileName()) + ".");
            return false;
        }
        // Comes after the catalogue, so a failed catalogue write leaves the codes file untouched.
        // A failure here still returns true, because the records are already written; it only
        // lowers the result to SomeSkipped.
        if (codes->Modified() && !TArtistCodesFile().Save(*codes)) {
            Say("Error writing the file " + std::string(ArtistCodesFileName) + ".");
            skipped = true;
        }
        return true;
    }

    // "1 record", "2 records".
    static std::string Counted(size_t count, const std::string& one, const std::string& many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    }

    // With 2 records of 24 tracks added from 25 files, 1 record already there and none unreadable,
    // the line begins "added 2 records (24 tracks) from 25 files; 1 already in" and ends "0 files
    // could not be read."
    void Summary() {
        std::string line = std::string(options.DryRun ? "would add " : "added ") +
                           Counted(added.size(), "record", "records") + " (" +
                           Counted(tracksAdded, "track", "tracks") + ") from " +
                           Counted(filesFound, "file", "files") + "; " +
                           std::to_string(alreadyThere) + " already in " + Shown(fileName) + "; " +
                           Counted(unreadable, "file", "files") + " could not be read.";
        if (texts.Cuts() > 0) {
            line += ' ';
            line += Counted(texts.Cuts(), "text was", "texts were") + " cut to fit.";
        }
        Say(line);
    }

    const TImportOptions& options;
    std::ostream& out;
    std::ostream& err;
    const TImportHooks& hooks;
    const std::string fileName;
    const TPreferences preferences; // the defaults: nothing is asked about artist codes
    std::optional<host::TFileStamp> stamp;
    std::shared_ptr<TMusicCollection> catalogue;
    bool noTagReader = false; // audio files were found, and the tag reader cannot be loaded
    std::shared_ptr<TArtistCodeTable> codes;
    // Shared by both listing readers and the album rules, so Cuts() in the summary covers every
    // source.
    TTextFitter texts;
    TImportCounters counters;
    std::vector<std::shared_ptr<TRecord>> added;
    size_t tracksAdded = 0;
    size_t filesFound = 0;
    size_t alreadyThere = 0;
    // Counts audio files and listings that could not be read and also the problems met while
    // walking the sources.
    size_t unreadable = 0;
    size_t refused = 0;
    bool skipped = false;
};

} // namespace

int RunImportCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err, const TImportHooks& hooks) {
    const TImportParse parse = ParseImportOptions(arguments);
    if (!parse.Options) {
        SayTo(err, parse.Error + ".");
        SayTo(err, "try \"duvizo --import --help\" for the options.");
        return NothingDone;
    }
    if (parse.Options->Help) {
        out << ImportUsage() << std::flush;
        return AllImported;
    }
    // The import refers to the options inside parse, which lives until this function returns.
    return TImport(*parse.Options, out, err, hooks).Run();
}
