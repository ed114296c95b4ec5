#pragma once

#include "ui/TView.h"

#include <memory>
#include <string>

class TInputLine;
class THistoryWindow;

// The small "▐↓▌" icon beside an input line that drops down the line's history list: a click on
// it, or Down while the line has the focus, opens the list of earlier entries below the line;
// the entry chosen there fills the line. The line's text joins the list when the focus leaves
// the line for another control of the dialog and when a button is pressed (cmRecordHistory),
// so texts confirmed with OK are remembered.
class THistory : public TView {
public:
    // link: the input line, a sibling in the same dialog (not owned).
    THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    virtual std::unique_ptr<THistoryWindow> InitHistoryWindow(const TRect& bounds);
    virtual void RecordHistory(const std::string& text);

    TInputLine* Link;
    uint16_t HistoryId;

private:
    void DropDown();
};
