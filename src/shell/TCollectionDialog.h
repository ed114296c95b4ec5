#pragma once

#include "ui/TDialog.h"

#include <string>

// The name (at most 8 characters) and description (at most 255) of a catalogue, both
// required. Its data record: the name, then the description, each a length byte and its
// maximum number of bytes.
class TCollectionDialog : public TDialog {
public:
    static constexpr int NameLength = 8;
    static constexpr int DescriptionLength = 255;

    // newMode: "New collection", opening on the name; otherwise "Edit collection".
    explicit TCollectionDialog(bool newMode);

    static TDataRecord MakeData(const std::string& name, const std::string& description);
    struct TValues {
        std::string Name;
        std::string Description;
    };
    static TValues ReadData(const TDataRecord& data);
};
