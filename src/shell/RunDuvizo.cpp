#include "shell/RunDuvizo.h"

#include "cli/RunImportCommand.h"
#include "cli/RunListCommand.h"
#include "host/Cp437.h"
#include "host/FileSystemNames.h"
#include "host/LeftToProcessEnd.h"
#include "shell/CommandLine.h"
#include "shell/TCatalogueApp.h"

#include <exception>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TArguments = std::vector<std::string>;

void WriteUsage(std::ostream& out, const std::vector<TProgramOption>& options) {
    out << "Usage: duvizo [OPTION] [--] [CATALOGUE | :]\n"
        << "\n"
        << "A catalogue of a music collection, kept in files named NAME.vud.\n"
        << "\n";
    std::vector<TProgramOption> lines = {
        {"CATALOGUE", "", "loads CATALOGUE.vud from the current directory at start", {}},
        {":", "", "starts without the About box and without a catalogue", {}},
        {"--", "", "ends the options: what follows is a catalogue's name", {}},
    };
    lines.insert(lines.end(), options.begin(), options.end());
    WriteOptionList(out, lines);
    out << "\n"
        << "With no argument the About box is shown first.\n";
}

// The options of the command line, each with what it runs instead of the program.
std::vector<TProgramOption> ProgramOptions() {
    return {
        {"--help", "-h", "shows this text",
         [](const TArguments&, std::ostream& out, std::ostream&) {
             WriteUsage(out, ProgramOptions());
             return 0;
         }},
        {"--version", "", "shows the version",
         [](const TArguments&, std::ostream& out, std::ostream&) {
             out << VersionText() << "\n";
             return 0;
         }},
        {"--list", "", "lists records or tracks without the screen (see --list --help)",
         RunListCommand},
        {"--import", "", "adds albums from music folders or listings (see --import --help)",
         [](const TArguments& arguments, std::ostream& out, std::ostream& err) {
             return RunImportCommand(arguments, out, err);
         }},
    };
}

// The command line with its arguments in CP437, as the program keeps every text: they come
// from the terminal in UTF-8 and name files, so they are converted as file names are. nullopt
// when one cannot be written in CP437 (it could name no file the program can open); that one
// is put in `unwritable`.
std::optional<TArguments> InCp437(const std::string& program, const TArguments& arguments,
                                  std::string& unwritable) {
    TArguments converted{program}; // the program's own name is kept as it is
    for (const std::string& argument : arguments) {
        if (std::optional<std::string> cp437 = host::FromSystemName(argument)) {
            converted.push_back(std::move(*cp437));
        } else {
            unwritable = argument;
            return std::nullopt;
        }
    }
    return converted;
}

void ReportUnwritten(std::ostream& err, const std::vector<std::string>& unwritten,
                     const std::vector<std::string>& notes) {
    for (const std::string& name : unwritten) {
        host::WriteConsoleMessage(err, "duvizo: Error writing the file " + host::Cp437ToUtf8(name) +
                                           ".");
    }
    for (const std::string& note : notes) {
        host::WriteConsoleMessage(err, "duvizo: " + note);
    }
}

// What an error that ended the run leaves: the work is kept as when the system ends the
// program. The names of the files that could not be written.
std::vector<std::string> KeepWorkAfterError(TCatalogueApp* app) {
    if (app == nullptr) {
        return {};
    }
    try {
        app->KeepWorkNow();
        return app->Done();
    } catch (...) {
        return {};
    }
}

// What an exception that ended a command says, for its message.
std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "there is not enough memory";
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "an unknown error";
    }
}

// An option's command, whose every failure ends in one message and status 2: a listing that
// runs out of memory is refused as a wrong option is, never left to abort the program.
int RunOptionCommand(const TProgramOption& option, const TArguments& given, std::ostream& out,
                     std::ostream& err) {
    std::exception_ptr failure;
    try {
        return option.Run(given, out, err);
    } catch (...) {
        failure = std::current_exception();
    }
    out.flush();
    host::WriteConsoleMessage(err,
                              "duvizo: " + option.Name + " stopped: " + FailureText(failure) + ".");
    return 2;
}

} // namespace

std::string VersionText() {
    return "duvizo " + std::string(ProgramRelease);
}

int RunDuvizo(const std::vector<std::string>& commandLine, const TRunEnvironment& environment) {
    std::ostream& out = environment.Out;
    std::ostream& err = environment.Err;
    const std::string program = commandLine.empty() ? "duvizo" : commandLine.front();
    const TArguments given(commandLine.begin() + (commandLine.empty() ? 0 : 1), commandLine.end());

    const std::vector<TProgramOption> options = ProgramOptions();
    const TCommandLine line = ReadCommandLine(given, options);
    if (!line.Unknown.empty()) {
        host::WriteConsoleMessage(err, "duvizo: unknown option \"" + line.Unknown + "\".");
        host::WriteConsoleMessage(err, "duvizo: try \"duvizo --help\" for the options.");
        return 2;
    }
    if (line.Command != nullptr) {
        return RunOptionCommand(*line.Command, given, out, err);
    }

    std::string unwritable;
    const std::optional<TArguments> arguments = InCp437(program, line.Arguments, unwritable);
    if (!arguments) {
        host::WriteConsoleMessage(err, "duvizo: the name \"" + unwritable +
                                           "\" has characters the program cannot use.");
        return 1;
    }
    if (environment.ConsoleProblem) {
        if (const std::string problem = environment.ConsoleProblem(); !problem.empty()) {
            host::WriteConsoleMessage(err, "duvizo: " + problem);
            return 2;
        }
    }

    if (environment.ClearConsole) {
        out << "\033[H\033[2J";
    }
    out << host::Cp437ToUtf8(TAccessoryApp::BannerText(ProgramTitle)) << "\n\n" << std::flush;

    std::string exitBanner;
    std::vector<std::string> unwritten;
    std::vector<std::string> notes;
    std::unique_ptr<TScreenBackend> screen;
    std::unique_ptr<TCatalogueApp> app;
    std::optional<std::string> error;
    try {
        screen = environment.MakeScreen();
        app = std::make_unique<TCatalogueApp>(*screen, ProgramTitle, InstructionsFile, *arguments);
        app->Run();
        unwritten = app->Done();
        // The run is over and its work kept: the catalogue's objects go with the process
        // rather than one by one while the user waits for the shell.
        host::LeaveToProcessEnd(app->Shared.CurrentCatalogue);
        exitBanner = TAccessoryApp::BannerText(app->Title);
    } catch (const TScreenUnavailable& unavailable) {
        host::WriteConsoleMessage(err, std::string("duvizo: ") + unavailable.what());
        return 2;
    } catch (const std::exception& caught) {
        error = caught.what();
    } catch (...) {
        error = "an unknown error";
    }
    if (error) {
        unwritten = KeepWorkAfterError(app.get());
    }
    if (app != nullptr) {
        notes = app->ExitNotes();
    }
    app.reset();
    screen.reset(); // the terminal is given back before anything more is written

    if (error) {
        host::WriteConsoleMessage(err, "duvizo: the program stopped on an error: " + *error);
        ReportUnwritten(err, unwritten, notes);
        return 1;
    }
    out << host::Cp437ToUtf8(exitBanner) << "\n\n" << std::flush;
    ReportUnwritten(err, unwritten, notes);
    return unwritten.empty() && notes.empty() ? 0 : 1;
}
