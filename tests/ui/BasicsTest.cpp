/*
 * Checks the small parts that the views are built on: rectangles, draw buffers, data records,
 * command sets and palettes. Most tests compare plain values, while the palette test needs the
 * program that UiTest sets up. Data records are flat bytes without field names: a writer appends
 * the fields and a reader has to take them back in the same order and with the same maximum
 * lengths.
 */
#include "UiTestSupport.h"
#include "ui/TDataRecord.h"
#include "ui/TDrawBuffer.h"

#include <gtest/gtest.h>

TEST(RectTest, Operations) {
    TRect r(2, 3, 10, 8);
    EXPECT_EQ(r.Width(), 8);
    EXPECT_EQ(r.Height(), 5);
    // The operations are tried on copies, so r keeps its corners for the checks that follow.
    // Grow(1, 2) moves each edge outwards: 2 - 1, 3 - 2, 10 + 1 and 8 + 2.
    EXPECT_EQ(TRect(r).Move(1, -1), TRect(3, 2, 11, 7));
    EXPECT_EQ(TRect(r).Grow(1, 2), TRect(1, 1, 11, 10));
    EXPECT_EQ(TRect(r).Intersect(TRect(5, 0, 20, 4)), TRect(5, 3, 10, 4));
    EXPECT_TRUE(TRect(r).Intersect(TRect(20, 20, 30, 30)).Empty());
    EXPECT_EQ(TRect(r).Union(TRect(0, 5, 4, 12)), TRect(0, 3, 10, 12));
    EXPECT_TRUE(r.Contains({2, 3}));
    EXPECT_FALSE(r.Contains({10, 3})) << "the right edge is excluded";
    EXPECT_FALSE(r.Contains({2, 8})) << "the bottom edge is excluded";
}

TEST(DrawBufferTest, HighlightedTextAndPlainMoves) {
    TDrawBuffer b;
    b.MoveChar(0, '.', 0x07, 10);
    // The low byte 0x70 colours the plain text and the high byte 0x74 the part between tildes. The
    // tildes take no cell, so the result is 2 and cell 3 keeps its dot.
    EXPECT_EQ(b.MoveCStr(1, "~S~\x8D", 0x7470), 2);
    EXPECT_EQ(b[1].Char, 'S');
    EXPECT_EQ(b[1].Attr, 0x74);
    EXPECT_EQ(b[2].Attr, 0x70);
    EXPECT_EQ(b[3].Char, '.');
    EXPECT_EQ(b.MoveStr(5, "ab", 0), 2);
    EXPECT_EQ(b[5].Attr, 0x07) << "attribute 0 keeps the attribute";
    b.MoveChar(0, 0, 0x1F, 2);
    EXPECT_EQ(b[1].Char, 'S') << "character 0 keeps the characters";
    EXPECT_EQ(b[1].Attr, 0x1F);
    b.PutChar(9, 'z');
    b.PutAttribute(9, 0x4E);
    EXPECT_EQ(b[9], (TScreenCell{'z', 0x4E}));
    // Five cells are asked for at the last column, where one fits.
    b.MoveChar(kMaxViewWidth - 1, 'e', 0x07, 5); // cut at the end, no overflow
    EXPECT_EQ(b[kMaxViewWidth - 1].Char, 'e');
    EXPECT_EQ(CStrLen("O~K~"), 2);
}

TEST(DataRecordTest, FieldsRoundTripInOrder) {
    TDataRecord record;
    TDataWriter w(record);
    w.WriteWord(0x1234);
    w.WriteText("Kind of Blue", 5);
    w.WriteLong(0xA1B2C3D4);
    w.WriteText("", 3);
    // A text takes its length byte plus its full maximum, however short it is: 1 + 5 for the cut
    // title and 1 + 3 for the empty one, after 2 for the word and with 4 for the long.
    ASSERT_EQ(record.size(), 2U + 6U + 4U + 4U);
    EXPECT_EQ(record[0], 0x34) << "little-endian";
    EXPECT_EQ(record[2], 5) << "the text is cut to MaxLen";

    TDataReader r(record);
    EXPECT_EQ(r.ReadWord(), 0x1234);
    EXPECT_EQ(r.ReadText(5), "Kind ");
    EXPECT_EQ(r.ReadLong(), 0xA1B2C3D4U);
    EXPECT_EQ(r.ReadText(3), "");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

TEST(DataRecordTest, ShortOrDamagedRecordsReadAsZeros) {
    TDataRecord record{200, 'a', 'b'}; // a length byte far above MaxLen, then too few bytes
    TDataReader r(record);
    // The length 200 is first limited to 4, then to the two bytes left in the record.
    EXPECT_EQ(r.ReadText(4), "ab") << "only the bytes that are there";
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.ReadWord(), 0);
}

namespace {

// A control-like view holding one 16-bit value in the data record.
class TWordView : public TView {
public:
    explicit TWordView(uint16_t v) : TView(TRect(0, 0, 1, 1)), Value(v) {}
    // Has to match what GetData writes and SetData reads; otherwise the siblings after this view
    // would read their values from the wrong offset.
    size_t DataSize() override { return 2; }
    void GetData(TDataWriter& w) override { w.WriteWord(Value); }
    void SetData(TDataReader& r) override { Value = r.ReadWord(); }
    uint16_t Value;
};

} // namespace

TEST(DataRecordTest, GroupsTransferTheirChildrenInInsertionOrder) {
    TGroup g(TRect(0, 0, 10, 10));
    auto* a = g.Insert(std::make_unique<TWordView>(1));
    g.Insert(std::make_unique<TView>(TRect(0, 0, 1, 1))); // no data
    auto* b = g.Insert(std::make_unique<TWordView>(2));
    // 2 + 0 + 2: the plain view in the middle adds no bytes, so the second value follows the first
    // directly.
    EXPECT_EQ(g.DataSize(), 4U);
    TDataRecord record;
    TDataWriter w(record);
    g.GetData(w);
    EXPECT_EQ(record, (TDataRecord{1, 0, 2, 0}));
    TDataRecord changed{7, 0, 9, 0};
    TDataReader r(changed);
    g.SetData(r);
    EXPECT_EQ(a->Value, 7);
    EXPECT_EQ(b->Value, 9);
}

TEST(CommandSetTest, SetOperationsAndHighCommands) {
    TCommandSet s{1, 2, 255};
    EXPECT_TRUE(s.Has(255));
    // Inserting a command above 255 is simply ignored.
    s.Insert(300); // outside every set
    EXPECT_FALSE(s.Has(300));
    EXPECT_EQ(s - TCommandSet{2}, (TCommandSet{1, 255}));
    EXPECT_EQ(s & (TCommandSet{2, 3}), (TCommandSet{2}));
    EXPECT_EQ(TCommandSet{} + TCommandSet{4}, TCommandSet{4});
}

using PaletteTest = UiTest;

TEST_F(PaletteTest, ColoursMapThroughTheOwnerChain) {
    EXPECT_EQ(app->MapColor(apBackground), 0x71);
    // A view in a dialog on the desktop: entry 10 of the dialog is the button colour.
    auto* dialog = app->DeskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 6), "D"));
    auto* control = dialog->Insert(std::make_unique<TView>(TRect(1, 1, 2, 2)));
    EXPECT_EQ(control->MapColor(dpButtonNormal), 0x20);
    // Each byte is mapped on its own: the low byte 0x0A, entry 10, gives 0x20 and the high byte
    // 0x0E, entry 14, gives 0x2E.
    EXPECT_EQ(control->GetColor(0x0E0A), 0x2E20) << "normal and shortcut at once";
    EXPECT_EQ(control->MapColor(0), kErrorAttr);
    EXPECT_EQ(control->MapColor(40), kErrorAttr) << "beyond the dialog palette";
    // The same entry of a window's palette depends on its colour.
    TWindow* w = OpenWindow(TRect(0, 0, 20, 6), "W", 1);
    auto* inWindow = w->Insert(std::make_unique<TView>(TRect(1, 1, 2, 2)));
    EXPECT_EQ(inWindow->MapColor(wpScrollerNormal), 0x1E);
    // Set directly on the window after the child was inserted: the child asks its owner at each
    // call, so the new colours apply at once.
    w->Palette = wpCyanWindow;
    EXPECT_EQ(inWindow->MapColor(wpScrollerNormal), 0x3E);
    w->Palette = wpGrayWindow;
    EXPECT_EQ(inWindow->MapColor(wpScrollerNormal), 0x70);
}
