#pragma once

#include "UiTestSupport.h"
#include "term/KeyCodes.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"
#include "ui/TRadioButtons.h"
#include "ui/TStaticText.h"

#include <functional>
#include <memory>
#include <string>

// A gray dialog on the desktop of a fresh program, filled by the test and run modally on a
// script of keys and mouse actions.
class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dialog = static_cast<TDialog*>(
            app->InsertWindow(std::make_unique<TDialog>(TRect(5, 2, 65, 20), "Test")));
    }

    // Inserts a control into the open dialog, active like the controls a dialog has when it
    // is opened.
    template <class T>
    T* Add(std::unique_ptr<T> view) {
        T* control = dialog->Insert(std::move(view));
        control->SetState(sfActive, (dialog->State & sfActive) != 0);
        return control;
    }
    TInputLine* AddInput(int x, int y, int width, int maxLen) {
        return Add(std::make_unique<TInputLine>(TRect(x, y, x + width, y + 1), maxLen));
    }
    TButton* AddButton(int x, int y, const char* title, uint16_t command,
                       uint8_t flags = bfNormal) {
        return Add(std::make_unique<TButton>(TRect(x, y, x + 12, y + 2), title, command, flags));
    }

    // Runs the dialog on what the script holds; the dialog's ending command (cmCancel when the
    // script ran out first).
    uint16_t Run() { return app->ExecView(dialog); }

    void Key(uint16_t code, uint16_t shift = 0) { backend.PushKey(code, shift); }
    void Type(const char* text) { backend.PushText(text); }
    // Runs check when the script reaches it (the dialog still open, its screen shown).
    void Then(std::function<void()> check) { backend.PushCallback(std::move(check)); }
    // The screen position of cell (x, y) of a view.
    TPoint At(const TView* view, int x, int y) const { return view->MakeGlobal({x, y}); }
    void Click(const TView* view, int x, int y, bool doubleClick = false) {
        TPoint p = At(view, x, y);
        backend.PushClick(p.x, p.y);
        if (doubleClick) {
            backend.PushClick(p.x, p.y);
        }
    }
    // The text of row y of a view as shown (UTF-8).
    std::string Row(const TView* view, int y) const {
        TPoint p = At(view, 0, y);
        return backend.TextAt(p.x, p.y, view->Size.x);
    }
    uint8_t AttrOf(const TView* view, int x, int y) const {
        TPoint p = At(view, x, y);
        return backend.AttrAt(p.x, p.y);
    }

    TDialog* dialog = nullptr;
};
