#pragma once

#include "term/KeyCodes.h"
#include "term/THeadlessBackend.h"
#include "ui/TApplication.h"
#include "ui/TDeskTop.h"
#include "ui/TDialog.h"
#include "ui/TLabel.h"
#include "ui/TStaticText.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A fresh program on an in-memory screen of 80 columns and the given number of lines, which
// runs dialogs as the application's dialog runner does, on a script of keys.
class HeadlessDialogFixture {
public:
    explicit HeadlessDialogFixture(int lines = 25) : backend(80, lines) {
        app = std::make_unique<TApplication>(backend);
        app->InitViews();
        app->DrawView();
        app->FlushScreen();
    }

    // Loads the dialog from data (when given), runs it modally on the desktop, and unless it
    // was cancelled copies it back; the command that ended it (cmCancel once the script ran
    // out).
    uint16_t RunDialog(std::unique_ptr<TDialog> dialog, TDataRecord* data) {
        ++dialogsRun;
        if (data != nullptr) {
            TDataReader reader(*data);
            dialog->SetData(reader);
        }
        uint16_t result = app->ExecView(dialog.get());
        if (result != cmCancel && data != nullptr) {
            TDataRecord delivered;
            TDataWriter writer(delivered);
            dialog->GetData(writer);
            *data = std::move(delivered);
        }
        return result;
    }
    // The same, keeping a pointer to the dialog in `shown` for the script's checks.
    template <class T>
    uint16_t Execute(std::unique_ptr<T> dialog, TDataRecord* data, T*& shown) {
        shown = dialog.get();
        return RunDialog(std::move(dialog), data);
    }
    // A runner for code that takes one.
    std::function<uint16_t(std::unique_ptr<TDialog>, TDataRecord*)> Runner() {
        return [this](std::unique_ptr<TDialog> dialog, TDataRecord* data) {
            return RunDialog(std::move(dialog), data);
        };
    }

    void Key(uint16_t code) { backend.PushKey(code); }
    void Type(const char* text) { backend.PushText(text); }
    // Runs check when the script reaches it, with the screen as it then is.
    void Then(std::function<void()> check) {
        backend.PushCallback([this, check = std::move(check)] {
            app->FlushScreen();
            check();
        });
    }
    // Expects an error box with this text to be open, then closes it with Enter.
    void ExpectMessage(const std::string& text) {
        Then([this, text] { EXPECT_EQ(OpenMessage(), "Errore: " + text) << backend.ScreenText(); });
        Key(keys::kbEnter);
    }
    // The title and text of the message box in front, or nothing when there is none.
    std::string OpenMessage() const {
        auto* box = dynamic_cast<TDialog*>(app->DeskTop->Current);
        if (box == nullptr) {
            return "";
        }
        for (TView* child : box->Children()) {
            auto* text = dynamic_cast<TStaticText*>(child);
            if (text != nullptr && dynamic_cast<TLabel*>(child) == nullptr) {
                return box->Title + ": " + text->GetText();
            }
        }
        return "";
    }

    // The text of row y of a view as shown, from column x on, count cells.
    std::string TextOf(const TView* view, int x, int y, int count) const {
        TPoint p = view->MakeGlobal({x, y});
        return backend.TextAt(p.x, p.y, count);
    }

    // The children of a dialog of one type, in insertion order.
    template <class T>
    static std::vector<T*> ChildrenOf(const TDialog& dialog) {
        std::vector<T*> found;
        for (TView* child : dialog.Children()) {
            if (auto* control = dynamic_cast<T*>(child)) {
                found.push_back(control);
            }
        }
        return found;
    }

    THeadlessBackend backend;
    std::unique_ptr<TApplication> app;
    int dialogsRun = 0;
};
