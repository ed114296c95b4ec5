#include "shell/RunDuvizo.h"

#include "host/FileSystemNames.h"
#include "shell/TCatalogueApp.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void WriteUsage(std::ostream& out, const std::string& program) {
    out << "Usage: " << program << " [CATALOGUE | :]\n"
        << "\n"
        << "A catalogue of a music collection, kept in files named NAME.vud.\n"
        << "\n"
        << "  CATALOGUE   loads CATALOGUE.vud from the current directory at start\n"
        << "  :           starts without the About box and without a catalogue\n"
        << "  --help      shows this text\n"
        << "  --version   shows the version\n"
        << "\n"
        << "With no argument the About box is shown first.\n";
}

// The command line with its arguments in CP437, as the program keeps every text: they come
// from the terminal in UTF-8 and name files, so they are converted as file names are. nullopt
// when one cannot be written in CP437 (it could name no file the program can open); that one
// is put in `unwritable`.
std::optional<std::vector<std::string>> InCp437(const std::vector<std::string>& commandLine,
                                                std::string& unwritable) {
    std::vector<std::string> converted;
    for (const std::string& argument : commandLine) {
        if (converted.empty()) { // the program's own name is kept as it is
            converted.push_back(argument);
        } else if (std::optional<std::string> cp437 = host::FromSystemName(argument)) {
            converted.push_back(std::move(*cp437));
        } else {
            unwritable = argument;
            return std::nullopt;
        }
    }
    return converted;
}

} // namespace

int RunDuvizo(const std::vector<std::string>& commandLine, const TRunEnvironment& environment) {
    std::ostream& out = environment.Out;
    if (commandLine.size() > 1 && commandLine[1] == "--help") {
        WriteUsage(out, "duvizo");
        return 0;
    }
    if (commandLine.size() > 1 && commandLine[1] == "--version") {
        out << ProgramTitle << " (duvizo " << environment.Version << ")\n";
        return 0;
    }

    std::string unwritable;
    const std::optional<std::vector<std::string>> arguments = InCp437(commandLine, unwritable);
    if (!arguments) {
        environment.Err << "duvizo: the name \"" << unwritable
                        << "\" has characters the program cannot use.\n";
        return 1;
    }

    if (environment.ClearConsole) {
        out << "\033[H\033[2J";
    }
    out << TAccessoryApp::BannerText(ProgramTitle) << "\n\n" << std::flush;

    std::string exitBanner;
    std::vector<std::string> unwritten;
    try {
        std::unique_ptr<TScreenBackend> screen = environment.MakeScreen();
        auto app =
            std::make_unique<TCatalogueApp>(*screen, ProgramTitle, InstructionsFile, *arguments);
        app->Run();
        unwritten = app->Done();
        exitBanner = TAccessoryApp::BannerText(app->Title);
        app.reset();
        screen.reset(); // the terminal is given back before the banner is written
    } catch (const std::runtime_error& error) {
        environment.Err << "duvizo: " << error.what() << "\n";
        return 1;
    }

    out << exitBanner << "\n\n" << std::flush;
    for (const std::string& name : unwritten) {
        environment.Err << "Error writing the file " << name << ".\n";
    }
    return unwritten.empty() ? 0 : 1;
}
