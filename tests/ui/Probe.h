#pragma once

#include "ui/TView.h"

#include <cstdio>
#include <string>
#include <vector>

// A view that writes down every event it is given ("name:key:3B00", "name:cmd:200",
// "name:bc:200", "name:down") and clears the kinds of events in Consumes.
class TProbe : public TView {
public:
    TProbe(const TRect& r, std::string name, std::vector<std::string>& log)
        : TView(r), Name(std::move(name)), Log(log) {
        Options |= ofSelectable;
        EventMask |= evBroadcast;
    }

    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.what == evNothing) {
            return;
        }
        // The framework's own focus and command-set broadcasts are left out of the log.
        bool frameworkBroadcast = event.what == evBroadcast && event.message.command < 100;
        if (!frameworkBroadcast) {
            Log.push_back(Name + ":" + Describe(event));
        }
        bool wanted =
            OnlyCommand == 0 || !(event.what & evMessage) || event.message.command == OnlyCommand;
        if ((event.what & Consumes) && wanted) {
            ClearEvent(event);
        }
    }

    bool Valid(uint16_t command) override {
        if (command != cmValid && command != cmReleasedFocus) {
            Log.push_back(Name + ":valid");
        }
        return command == cmValid || command == cmReleasedFocus || Accepts;
    }

    static std::string Describe(const TEvent& event) {
        char code[8];
        switch (event.what) {
        case evKeyDown:
            std::snprintf(code, sizeof code, "%04X", event.keyDown.keyCode);
            return std::string("key:") + code;
        case evCommand:
            return "cmd:" + std::to_string(event.message.command);
        case evBroadcast:
            return "bc:" + std::to_string(event.message.command);
        case evMouseDown:
            return "down";
        default:
            return "other";
        }
    }

    std::string Name;
    std::vector<std::string>& Log;
    uint16_t Consumes = 0;
    uint16_t OnlyCommand = 0; // with Consumes: clear only commands and broadcasts of this number
    bool Accepts = true;
};
