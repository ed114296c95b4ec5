#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of the status line: a label with `~` highlighting (an empty label makes the
// entry invisible, so that it only binds its key), a key code and a command.
struct TStatusItem {
    std::string Text;
    uint16_t KeyCode = 0;
    uint16_t Command = 0;

    bool Visible() const { return !Text.empty(); }
};

// The status line's entries for one range of help contexts, Min..Max inclusive.
struct TStatusDef {
    uint16_t Min = 0;
    uint16_t Max = 0xFFFF;
    std::vector<TStatusItem> Items;

    bool Covers(uint16_t helpCtx) const { return helpCtx >= Min && helpCtx <= Max; }
};

// Builds status line definitions in reading order:
//
//     auto defs = TStatusBuilder()
//         .Range(0, 0xFFFF)
//             .Item("~Help~ F1  ", kbF1, cmStatusHelp)
//             .Key(kbF10, cmMenu)
//         .Build();
class TStatusBuilder {
public:
    TStatusBuilder& Range(uint16_t min, uint16_t max);
    // A visible entry (added to the last range, or to one covering every context).
    TStatusBuilder& Item(std::string_view text, uint16_t keyCode, uint16_t command);
    // An invisible entry that only binds its key.
    TStatusBuilder& Key(uint16_t keyCode, uint16_t command);

    std::vector<TStatusDef> Build();

private:
    std::vector<TStatusDef> defs;
};
