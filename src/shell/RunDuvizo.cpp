#include "shell/RunDuvizo.h"

#include "shell/TCatalogueApp.h"

#include <ostream>
#include <stdexcept>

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

    if (environment.ClearConsole) {
        out << "\033[H\033[2J";
    }
    out << TAccessoryApp::BannerText(ProgramTitle) << "\n\n" << std::flush;

    std::string exitBanner;
    bool artistCodesWritten = true;
    try {
        std::unique_ptr<TScreenBackend> screen = environment.MakeScreen();
        auto app =
            std::make_unique<TCatalogueApp>(*screen, ProgramTitle, InstructionsFile, commandLine);
        app->Run();
        artistCodesWritten = app->Done();
        exitBanner = TAccessoryApp::BannerText(app->Title);
        app.reset();
        screen.reset(); // the terminal is given back before the banner is written
    } catch (const std::runtime_error& error) {
        environment.Err << "duvizo: " << error.what() << "\n";
        return 1;
    }

    out << exitBanner << "\n\n" << std::flush;
    if (!artistCodesWritten) {
        environment.Err << "Error writing the file " << TCatalogueApp::ArtistCodesFile << ".\n";
        return 1;
    }
    return 0;
}
