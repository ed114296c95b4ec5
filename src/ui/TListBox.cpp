/*
 * Keeps the texts a list viewer shows and turns them into a data record and back. SetData reads
 * into a fresh vector and hands it to NewList, which resets the focus, so the recorded focus has
 * to be applied last. DataSize and GetData both count through RecordedCount and must stay in step.
 */
#include "ui/TListBox.h"

#include <algorithm>

TListBox::TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
    SetRange(0);
}

std::string TListBox::GetText(int item, int maxChars) {
    if (item < 0 || item >= static_cast<int>(items.size())) {
        return {};
    }
    return items[static_cast<size_t>(item)].substr(0, static_cast<size_t>(std::max(0, maxChars)));
}

void TListBox::NewList(std::vector<std::string> list) {
    items = std::move(list);
    // A text's length has to fit the single length byte of the record.
    for (std::string& text : items) {
        if (text.size() > 255) {
            text.resize(255); // as every text of the program
        }
    }
    // Reset before SetRange, which hands Focused on to the scroll bar.
    Focused = 0;
    TopItem = 0;
    SetRange(static_cast<int>(items.size()));
    if (Range > 0) {
        FocusItem(0);
    }
    DrawView();
}

namespace {

// A 16-bit count can hold no more texts than this.
size_t RecordedCount(const std::vector<std::string>& items) {
    return std::min<size_t>(items.size(), 0xFFFF);
}

} // namespace

size_t TListBox::DataSize() {
    // Two words, the count and the focus, then one length byte a text: "ab" and an empty text give
    // 4 + 3 + 1 = 8.
    size_t size = 2 + 2;
    for (size_t i = 0; i < RecordedCount(items); ++i) {
        size += 1 + items[i].size();
    }
    return size;
}

void TListBox::GetData(TDataWriter& writer) {
    const size_t count = RecordedCount(items);
    writer.WriteWord(static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        writer.WriteText(items[i], items[i].size());
    }
    writer.WriteWord(static_cast<uint16_t>(Focused));
}

void TListBox::SetData(TDataReader& reader) {
    const uint16_t count = reader.ReadWord();
    std::vector<std::string> list;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t length = 0;
        reader.ReadBytes(&length, 1);
        std::string text(length, '\0');
        reader.ReadBytes(reinterpret_cast<uint8_t*>(text.data()), length);
        if (reader.Failed()) {
            break; // a cut-off record: only the texts it holds whole
        }
        list.push_back(std::move(text));
    }
    const uint16_t focused = reader.ReadWord();
    NewList(std::move(list));
    // Clamped to the list, so a recorded focus beyond the texts read lands on the last one.
    FocusItemNum(focused);
}
