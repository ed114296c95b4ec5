#pragma once

#include "ui/TListViewer.h"
#include "ui/TWindow.h"

#include <string>

// The entries of one history list, most recent first. Enter or a double click accepts the
// focused entry (the window ends with cmOK), Esc gives it up (cmCancel).
class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                   uint16_t historyId);

    std::string GetText(int item, int maxChars) override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    uint16_t HistoryId;

private:
    // The width of the longest entry.
    int HistoryWidth() const;
};

// The drop-down window of a history list, run modally in the input line's dialog just below
// the line. A click outside it closes it as Esc does.
class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, uint16_t historyId);

    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    // The focused entry (empty when the list is empty).
    virtual std::string GetSelection();

    THistoryViewer* Viewer = nullptr;
};
