#include "output/TOutputBuffer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What a sink was given, piece by piece.
struct TPieces {
    std::vector<std::string> Pieces;
    size_t FailFrom = SIZE_MAX; // the pieces from this one on fail

    TByteSink Sink() {
        return [this](std::string_view piece) {
            Pieces.emplace_back(piece);
            return Pieces.size() <= FailFrom;
        };
    }
};

// Fields of many sizes, as a listing writes them: the bytes added, and what they should be.
std::string AddFields(TOutputBuffer& out, size_t total) {
    std::string expected;
    for (size_t n = 0; expected.size() < total; ++n) {
        const std::string field(n % 700, static_cast<char>('a' + n % 26));
        out.Add(field);
        out.Add(',');
        out.AddNumber(n);
        char* at = out.Room(3);
        at[0] = 'x';
        at[1] = '\n';
        out.Advance(at + 2);
        expected += field + ',' + std::to_string(n) + "x\n";
    }
    return expected;
}

TEST(OutputBufferTest, WritesWholePiecesAsTheyFillAndTheRestAtTheEnd) {
    TPieces sink;
    TOutputBuffer out(sink.Sink());
    const std::string expected = AddFields(out, 5 * TOutputBuffer::PieceSize + 1234);
    // Nothing held beyond a piece and the room of a field: the whole pieces are gone already.
    const size_t before = sink.Pieces.size();
    EXPECT_EQ(before, 5u);
    EXPECT_TRUE(out.Finish());
    ASSERT_EQ(sink.Pieces.size(), 6u);
    std::string written;
    for (size_t i = 0; i < sink.Pieces.size(); ++i) {
        if (i + 1 < sink.Pieces.size()) {
            EXPECT_EQ(sink.Pieces[i].size(), TOutputBuffer::PieceSize) << i;
        }
        written += sink.Pieces[i];
    }
    EXPECT_EQ(written, expected);
}

TEST(OutputBufferTest, AfterAFailedPieceTheRestIsDropped) {
    TPieces sink;
    sink.FailFrom = 1;
    TOutputBuffer out(sink.Sink());
    AddFields(out, 4 * TOutputBuffer::PieceSize);
    EXPECT_TRUE(out.Failed());
    EXPECT_FALSE(out.Finish());
    EXPECT_EQ(sink.Pieces.size(), 2u); // the one that failed was the last tried
}

TEST(OutputBufferTest, NothingAddedWritesNothing) {
    TPieces sink;
    TOutputBuffer out(sink.Sink());
    EXPECT_TRUE(out.Finish());
    EXPECT_TRUE(sink.Pieces.empty());
}

} // namespace
