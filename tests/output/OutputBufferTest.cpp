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

TEST(OutputBufferTest, LongTextsAreCutIntoThePiecesOfAByteAtATime) {
    // Texts longer than the room, from a few bytes over it to several pieces, between fields.
    const size_t piece = TOutputBuffer::PieceSize;
    for (const size_t length :
         {TOutputBuffer::MostRoom + 1, piece - 5, piece, piece + 1, 3 * piece + 77, 4 * piece}) {
        for (const size_t before : {size_t{0}, size_t{100}, piece - 1}) {
            TPieces sink;
            TOutputBuffer out(sink.Sink());
            std::string expected = AddFields(out, before);
            std::string text(length, 'x');
            for (size_t i = 0; i < length; i += 997) {
                text[i] = static_cast<char>('a' + i % 26);
            }
            out.Add(text);
            expected += text;
            expected += AddFields(out, 3000);
            EXPECT_TRUE(out.Finish());
            std::string written;
            for (size_t i = 0; i < sink.Pieces.size(); ++i) {
                if (i + 1 < sink.Pieces.size()) {
                    EXPECT_EQ(sink.Pieces[i].size(), piece) << length << " after " << before;
                }
                written += sink.Pieces[i];
            }
            EXPECT_EQ(written, expected) << length << " after " << before;
        }
    }
}

TEST(OutputBufferTest, ALongTextAfterAFailedPieceIsDropped) {
    TPieces sink;
    sink.FailFrom = 0;
    TOutputBuffer out(sink.Sink());
    out.Add(std::string(5 * TOutputBuffer::PieceSize, 'x'));
    EXPECT_FALSE(out.Finish());
    EXPECT_EQ(sink.Pieces.size(), 1u);
}

TEST(OutputBufferTest, NothingAddedWritesNothing) {
    TPieces sink;
    TOutputBuffer out(sink.Sink());
    EXPECT_TRUE(out.Finish());
    EXPECT_TRUE(sink.Pieces.empty());
}

} // namespace
