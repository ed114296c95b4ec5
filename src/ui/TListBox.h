#pragma once

#include "ui/TListViewer.h"

#include <string>
#include <vector>

// A list viewer over a list of texts, in one or more columns with a vertical scroll bar.
// Data record: the number of texts (16-bit), each text as a length byte and its characters,
// then the focused item (16-bit); SetData replaces the list, GetData gives it back.
class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

    std::string GetText(int item, int maxChars) override;
    size_t DataSize() override;
    void GetData(TDataWriter& writer) override;
    void SetData(TDataReader& reader) override;

    // Replaces the list; the first item takes the focus.
    virtual void NewList(std::vector<std::string> items);
    const std::vector<std::string>& List() const { return items; }

protected:
    std::vector<std::string> items;
};
