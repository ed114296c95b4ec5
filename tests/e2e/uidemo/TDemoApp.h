#pragma once

#include "ui/TApplication.h"

#include <string>

// The framework's demonstration program (duvizo_uidemo): a menu bar, a status line, three
// overlapping windows and a question in a message box. The status line shows, at its right
// end, the last command the program received and the last answer given to the question, so
// that a test driving it in a terminal can read them off the screen.
class TDemoApp : public TApplication {
public:
    explicit TDemoApp(TScreenBackend& backend);

    std::unique_ptr<TView> InitMenuBar(const TRect& r) override;
    std::unique_ptr<TView> InitStatusLine(const TRect& r) override;
    void HandleEvent(TEvent& event) override;

    // "Last cmTile  Answer cmYes": what the status line shows at its right end.
    const std::string& Report() const { return report; }

private:
    void OpenWindow(int number);
    void AskQuestion();
    void Note(uint16_t command);
    void UpdateReport();

    int windowsOpened = 0;
    uint16_t lastCommand = 0;
    uint16_t lastAnswer = 0;
    std::string report;
};
