#pragma once

#include "ui/TApplication.h"

#include <string>
#include <string_view>
#include <vector>

// The general-purpose layer of the application: its title, its instructions file, the
// program's own directory, the console banners, the About box and the accessory commands.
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

    const std::string Title;
    const std::string DocFile;
    std::string ProgramDir;

protected:
    // Builds the interface and, when the command line has no arguments, shows the About box.
    // Called by the derived constructor, so that its menu bar and status line are the ones
    // built.
    void StartInterface();
    const std::vector<std::string>& Arguments() const { return arguments; }

private:
    std::vector<std::string> arguments; // without the program's name
};
