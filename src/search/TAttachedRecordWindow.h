#pragma once

#include "records/TRecordWindow.h"

#include <memory>
#include <string_view>

class TRecord;
class TView;

// The record view window a result window keeps attached: shown behind the result window, which
// keeps the focus; replaced at every step; left on its own by Keep; forgotten when it closes
// (by the user, or as the search ends and its result window closes); otherwise destroyed with
// the result window.
class TAttachedRecordWindow {
public:
    explicit TAttachedRecordWindow(TRecordViewContext view) : view(std::move(view)) {}
    ~TAttachedRecordWindow();
    TAttachedRecordWindow(const TAttachedRecordWindow&) = delete;
    TAttachedRecordWindow& operator=(const TAttachedRecordWindow&) = delete;

    // Replaces the window by a new one for the record, titled `title`, behind resultWindow
    // (when that is on the desktop already).
    void Show(std::shared_ptr<TRecord> record, std::string_view title, TView* resultWindow);
    // Leaves the window open on its own, two columns further right, with the focus.
    void Keep();
    // The user closed the window: it is no longer attached.
    void Forget() { window = nullptr; }
    TRecordWindow* Window() const { return window; }

private:
    void DestroyWindow();

    TRecordViewContext view;
    TRecordWindow* window = nullptr;
};
