#pragma once

#include "term/KeyCodes.h"
#include "term/THeadlessBackend.h"
#include "ui/TApplication.h"
#include "ui/TStatusLine.h"

#include <memory>
#include <vector>

using Commands = std::vector<uint16_t>;

inline constexpr uint16_t cmTable = 220; // bound to Alt-T on the status line, as the ASCII table is
inline constexpr uint16_t cmQuery = 221; // bound to Alt-Q on the status line

// A program whose status line binds Alt-T and Alt-Q; it writes down the commands it serves.
class THotLetterApp : public TApplication {
public:
    explicit THotLetterApp(TScreenBackend& backend) : TApplication(backend) {}

    std::unique_ptr<TView> InitStatusLine(const TRect& r) override {
        return std::make_unique<TStatusLine>(r, TStatusBuilder()
                                                    .Range(0, 0xFFFF)
                                                    .Key(keys::kbAltT, cmTable)
                                                    .Key(keys::kbAltQ, cmQuery)
                                                    .Build());
    }
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            Served.push_back(event.message.command);
            ClearEvent(event);
        }
    }

    Commands Served;
};
