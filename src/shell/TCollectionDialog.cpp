/*
 * Lays out the dialog and converts its two texts to and from the data record. The input lines are
 * inserted name first, and MakeData and ReadData use that order and the same two lengths, so a
 * change to one of them must be made in all.
 */
#include "shell/TCollectionDialog.h"

#include "records/TNonEmptyLine.h"
#include "ui/TButton.h"
#include "ui/TLabel.h"

TCollectionDialog::TCollectionDialog(bool newMode)
    : TDialog(TRect(20, 7, 58, 18), newMode ? "New collection" : "Edit collection") {
    Options |= ofCentered;
    auto nameLine = std::make_unique<TNonEmptyLine>(TRect(3, 2, 13, 3), NameLength);
    nameLine->Options |= ofCenterX;
    // The pointer is kept because the label made further down links to this line, so the line has
    // to be inserted first.
    auto* name = Insert(std::move(nameLine));
    auto* description =
        Insert(std::make_unique<TNonEmptyLine>(TRect(3, 5, 35, 6), DescriptionLength));
    auto nameLabel = std::make_unique<TLabel>(TRect(3, 3, 13, 4), "Name", name);
    nameLabel->Options |= ofCenterX;
    Insert(std::move(nameLabel));
    Insert(std::make_unique<TLabel>(TRect(3, 6, 15, 7), "Description", description));
    Insert(std::make_unique<TButton>(TRect(3, 8, 13, 10), "OK", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(16, 8, 27, 10), "Cancel", cmCancel, bfNormal));
    // Edit mode leaves the selection as the insertions left it.
    if (newMode) {
        name->Select();
    }
}

TDataRecord TCollectionDialog::MakeData(const std::string& name, const std::string& description) {
    TDataRecord data;
    TDataWriter writer(data);
    writer.WriteText(name, NameLength);
    writer.WriteText(description, DescriptionLength);
    return data;
}

TCollectionDialog::TValues TCollectionDialog::ReadData(const TDataRecord& data) {
    TDataReader reader(data);
    TValues values;
    values.Name = reader.ReadText(NameLength);
    values.Description = reader.ReadText(DescriptionLength);
    return values;
}
