#pragma once

#include "cli/RunListCommand.h"
#include "host/FileTestDirectory.h"
#include "model/CatalogueFile.h"
#include "search/SearchFixture.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The search fixture's catalogue and program state, working in a temporary directory of its own
// where the catalogue is saved for the listing to read (with duvizo.cfg and ARTISTI.COD when a
// test puts them there).
class ListFixture : public SearchFixture {
protected:
    struct TRun {
        int Status = -1;
        std::string Out;
        std::string Err;
    };

    ListFixture() : previousDirectory(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.Path());
    }
    ~ListFixture() override { std::filesystem::current_path(previousDirectory); }

    void Save(const std::string& fileName = "ROCK.vud") {
        ASSERT_EQ(WriteCatalogueFile(*catalogue, dir / fileName), 0);
    }

    // "duvizo --list" with these arguments.
    static TRun List(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "--list");
        std::ostringstream out;
        std::ostringstream err;
        TRun run;
        run.Status = RunListCommand(arguments, out, err);
        run.Out = out.str();
        run.Err = err.str();
        return run;
    }

    // The lines of a text listing.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Three records: an LP in two pieces with an accented title, a note that needs quoting and a
    // track without time; a compilation whose tracks have artists of their own, one accented;
    // an EP.
    void AddSampleRecords() {
        TRecordData lp = Data("Citt\x85 Blu", "Vized", mdLP, {{"Road Home", 3, 5}, {"Notte"}});
        lp.Pieces = 2;
        lp.Notes = "Signed, \"first\" press\r\nmint";
        lp.TextFile = "citta.txt";
        Add(TRecord::Make(std::move(lp), context));
        Add(TRecord::Make(
            Data("Road Songs", "Various", mdCD,
                 {{"Caf\x82 Road", 12, 40, "M\x94tley"}, {"Long Road", 4, 0, "The Lanterns"}},
                 true),
            context));
        Add(Record("Night Songs", "The Lanterns", mdEP, {{"Quiet", 2, 0}}));
    }

    TFileTestDirectory dir;

private:
    std::filesystem::path previousDirectory;
};
