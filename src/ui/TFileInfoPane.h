#pragma once

#include "host/Directory.h"
#include "ui/TView.h"

#include <optional>

class TFileDialog;

// The two lines at the foot of a file dialog: the full path pattern being listed, and the name,
// size (or "<DIR>") and date of the entry focused in the file list.
class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    // The focused entry, none while the list is empty.
    std::optional<host::DirectoryEntry> Entry;

    static constexpr const char* kMonths[12] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                                "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

private:
    TFileDialog* Dialog() const;
    std::string EntryLine() const;
};
