#pragma once

#include "ui/TApplication.h"

#include <string>
#include <string_view>
#include <vector>

// The general-purpose layer of the application: its title, its instructions file, the
// program's own directory, the console banners, the About box and the accessory commands:
// change directory, video mode, instructions, System box, mouse options and ASCII table.
class TAccessoryApp : public TApplication {
public:
    // commandLine: the program's name and its arguments, as main receives them.
    TAccessoryApp(TScreenBackend& backend, std::string_view title, std::string_view docFile,
                  std::vector<std::string> commandLine);

    // The line the banners show: the title, a blank and the credits.
    static std::string BannerText(std::string_view title);

    void HandleEvent(TEvent& event) override;
    // Tells, before the command shell starts, how to come back.
    void WriteShellMsg() override;

    void AboutBox();
    // Asks the terminal for 50 lines, or 25 when it has 43 or more, and follows the size it
    // really takes; says so in a box when the terminal keeps its size.
    void VideoMode();
    // Opens DocFile in a zoomed window titled "Instructions"; a missing file is reported by the
    // viewer and no window opens.
    void Instructions();
    void SystemInfo();

    // Where the instructions are: DocFile in ProgramDir when it is there, else in the data
    // directory of an installed tree (ProgramDir/../share/duvizo), else in DataDir (each found
    // in any letter case), else the name in ProgramDir, so that the message about a missing
    // file names the first place looked at.
    std::string InstructionsFileName() const;

    const std::string Title;
    const std::string DocFile;
    std::string ProgramDir; // ends in '/'
    std::string DataDir;    // the installed data directory, ending in '/'

protected:
    // Builds the interface and, when the command line has no arguments, shows the About box.
    // Called by the derived constructor, so that its menu bar and status line are the ones
    // built.
    void StartInterface();
    const std::vector<std::string>& Arguments() const { return arguments; }

private:
    std::vector<std::string> arguments; // without the program's name
};
