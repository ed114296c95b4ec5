#pragma once

#include "UiTestSupport.h"
#include "term/KeyCodes.h"
#include "ui/TDeskTop.h"
#include "ui/TDialog.h"

#include <functional>
#include <memory>
#include <string>

// A dialog of a fresh program, filled by the test and then run modally on the desktop on a
// script of keys and mouse actions, for the scroll bar and list tests. Checks of the screen
// go into the script (Then), since the dialog is shown only while it runs.
class ListsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        owned = std::make_unique<TDialog>(TRect(5, 2, 65, 20), "Prova");
        dialog = owned.get();
    }

    template <class T>
    T* Add(std::unique_ptr<T> view) {
        return dialog->Insert(std::move(view));
    }

    // Runs the dialog on what the script holds; its ending command (cmCancel when the script
    // ran out first).
    uint16_t Run() { return app->ExecView(dialog); }

    void Key(uint16_t code, uint16_t shift = 0) { backend.PushKey(code, shift); }
    void Type(const char* text) { backend.PushText(text); }
    // Runs check when the script reaches it (the dialog still open, its screen shown).
    void Then(std::function<void()> check) { backend.PushCallback(std::move(check)); }
    // The screen cell of (x, y) in a view of the dialog, also before the dialog runs (it runs
    // on the desktop).
    TPoint At(const TView* view, int x, int y) const {
        TPoint p = view->MakeGlobal({x, y});
        return dialog->Owner == nullptr ? p + app->DeskTop->MakeGlobal({0, 0}) : p;
    }
    void Click(const TView* view, int x, int y) {
        TPoint p = At(view, x, y);
        backend.PushClick(p.x, p.y);
    }
    void DoubleClick(const TView* view, int x, int y) {
        Click(view, x, y);
        Click(view, x, y);
    }
    void Press(const TView* view, int x, int y) {
        TPoint p = At(view, x, y);
        backend.PushMouseDown(p.x, p.y);
    }
    void MoveTo(const TView* view, int x, int y) {
        TPoint p = At(view, x, y);
        backend.PushMouseMove(p.x, p.y);
    }
    void Release(const TView* view, int x, int y) {
        TPoint p = At(view, x, y);
        backend.PushMouseUp(p.x, p.y);
    }
    void Wheel(const TView* view, int x, int y, bool up) {
        TPoint p = At(view, x, y);
        backend.PushWheel(p.x, p.y, up);
    }
    // Row y of a view as shown (UTF-8).
    std::string Row(const TView* view, int y) const {
        TPoint p = At(view, 0, y);
        return backend.TextAt(p.x, p.y, view->Size.x);
    }
    // Column x of a view as shown, top to bottom (UTF-8).
    std::string Column(const TView* view, int x) const {
        std::string text;
        for (int y = 0; y < view->Size.y; ++y) {
            TPoint p = At(view, x, y);
            text += backend.TextAt(p.x, p.y, 1);
        }
        return text;
    }
    uint8_t AttrOf(const TView* view, int x, int y) const {
        TPoint p = At(view, x, y);
        return backend.AttrAt(p.x, p.y);
    }

    std::unique_ptr<TDialog> owned;
    TDialog* dialog = nullptr;
};

// Counts the broadcasts of one command that reach its group, and remembers their info.
class TBroadcastCounter : public TView {
public:
    explicit TBroadcastCounter(uint16_t command) : TView(TRect(0, 0, 0, 0)), Command(command) {
        EventMask = evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == Command) {
            ++Count;
            Info = event.message.infoPtr;
        }
    }
    uint16_t Command;
    int Count = 0;
    void* Info = nullptr;
};
