/*
 * Checks the byte format of the stream and how it behaves after a failure. Written runs a write
 * function on a new stream and hands back its bytes; the reading tests start from bytes spelled
 * out with Bytes. Objects travel as a two-byte type number followed by their own data, and the
 * registry links that number to a class in both directions. A failure is kept in the stream's
 * status, which later calls obey, so a caller can do several steps and ask once at the end.
 */
#include "objects/TStream.h"

#include "TestItems.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Takes numbers so that zero bytes can be given too; a string made from a plain literal would end
// at the first zero.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

class TStreamTest : public ::testing::Test {
protected:
    std::string Written(const std::function<void(TStream&)>& write) const {
        TStream stream(registry);
        write(stream);
        EXPECT_EQ(stream.Status(), stOk);
        return stream.TakeBytes();
    }

    // Each test has its own fixture object, so a type registered in one test is not seen by the
    // others.
    TStreamRegistry registry = TestRegistry();
};

TEST_F(TStreamTest, ValuesAreWrittenLittleEndianWithLengthBytes) {
    struct Case {
        const char* what;
        std::function<void(TStream&)> write;
        std::string bytes;
    };
    const std::string longText(300, 'x');
    // Of the 300 characters only 255 are written, the most a single length byte can count. An
    // absent object is type number 0. The item "ab" with 3 starts with 201 as 201, 0, followed by
    // what its Store writes.
    const Case cases[] = {
        {"byte", [](TStream& s) { s.WriteByte(0xE9); }, Bytes({0xE9})},
        {"true", [](TStream& s) { s.WriteBool(true); }, Bytes({1})},
        {"false", [](TStream& s) { s.WriteBool(false); }, Bytes({0})},
        {"uint16", [](TStream& s) { s.WriteUInt16(0x1234); }, Bytes({0x34, 0x12})},
        {"int16", [](TStream& s) { s.WriteInt16(-2); }, Bytes({0xFE, 0xFF})},
        {"string", [](TStream& s) { s.WriteString("Jazz"); }, "\x04Jazz"},
        {"empty string", [](TStream& s) { s.WriteString(""); }, Bytes({0})},
        {"long string", [&](TStream& s) { s.WriteString(longText); },
         "\xFF" + longText.substr(0, 255)},
        {"absent object", [](TStream& s) { s.Put(nullptr); }, Bytes({0, 0})},
        {"object", [](TStream& s) { s.Put(TNamedItem("ab", 3)); }, Bytes({201, 0, 2, 'a', 'b', 3})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.write), c.bytes) << c.what;
    }
}

// The bytes 0x02 and 0xFF both read as true. The same pair 0xFF 0xFF is -1 as a signed value and
// 65535 as an unsigned one.
TEST_F(TStreamTest, ValuesAreReadBack) {
    TStream stream(registry, Bytes({0x02, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 'a', 'b', 'c',
                                    0x00, 0x34, 0x12}));
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_FALSE(stream.ReadBool());
    EXPECT_EQ(stream.ReadInt16(), -1);
    EXPECT_EQ(stream.ReadUInt16(), 0xFFFF);
    EXPECT_EQ(stream.ReadString(), "abc");
    EXPECT_EQ(stream.ReadStringView(), "");
    char pair[2];
    stream.ReadBytes(pair, 2);
    EXPECT_EQ(std::string(pair, 2), "\x34\x12");
    EXPECT_EQ(stream.Status(), stOk);
    EXPECT_EQ(stream.Remaining(), 0u);
}

TEST_F(TStreamTest, ReadingPastTheEndFailsAndDeliversZeros) {
    // The length byte promises 5 characters but 3 bytes are left. The string comes back empty
    // rather than cut, and the rest counts as used up, so the 0x07 is not delivered later.
    TStream stream(registry, Bytes({0x05, 'a', 'b', 0x07}));
    EXPECT_EQ(stream.ReadString(), "");
    EXPECT_EQ(stream.Status(), stReadError);
    EXPECT_EQ(stream.Remaining(), 0u);
    EXPECT_EQ(stream.ReadByte(), 0);
    char bytes[2] = {'x', 'x'};
    stream.ReadBytes(bytes, 2);
    EXPECT_EQ(std::string(bytes, 2), std::string(2, '\0'));

    // One byte of two is there, yet the result is 0 and not 7.
    TStream half(registry, Bytes({0x07}));
    EXPECT_EQ(half.ReadUInt16(), 0);
    EXPECT_EQ(half.Status(), stReadError);
}

TEST_F(TStreamTest, FirstFailureSticksAndStopsReadingAndWriting) {
    TStream reader(registry, "abc");
    reader.Error(stAccessError);
    // The second error does not replace the first.
    reader.Error(stReadError);
    EXPECT_EQ(reader.Status(), stAccessError);
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.Status(), stAccessError);

    TStream writer(registry);
    writer.WriteByte('a');
    writer.Error(stWriteError);
    writer.WriteString("more");
    writer.Put(TNamedItem("x", 1));
    EXPECT_EQ(writer.Bytes(), "a");
    EXPECT_EQ(writer.Status(), stWriteError);
}

TEST_F(TStreamTest, UnregisteredTypesFailTheStream) {
    // 0x63 is 99, a number the test registry has no class for.
    TStream reader(registry, Bytes({0x63, 0x00, 0x00}));
    EXPECT_EQ(reader.Get(), nullptr);
    EXPECT_EQ(reader.Status(), stUnknownType);

    class TStranger : public TObject {};
    TStream writer(registry);
    writer.Put(TStranger());
    writer.WriteByte(1);
    EXPECT_EQ(writer.Status(), stUnregisteredType);
    // Not even a type number was written, and the byte after the failed Put was dropped.
    EXPECT_EQ(writer.Bytes(), "");
}

TEST_F(TStreamTest, AbsentObjectReadsAsNothing) {
    TStream stream(registry, Bytes({0, 0}));
    EXPECT_EQ(stream.Get(), nullptr);
    // The status tells an absent object from a failed read, as both give null.
    EXPECT_EQ(stream.Status(), stOk);
}

TEST_F(TStreamTest, ObjectOfAnotherClassThanExpectedIsDamage) {
    const std::string list = Written([](TStream& s) { s.Put(TItemList(0, 0)); });
    TStream stream(registry, list);
    EXPECT_EQ(stream.GetAs<TNamedItem>(), nullptr);
    EXPECT_EQ(stream.Status(), stReadError);
}

TEST_F(TStreamTest, RegistryMapsNumbersAndClassesBothWays) {
    TStreamRegistry own;
    EXPECT_EQ(own.LoaderOf(201), nullptr);
    EXPECT_EQ(own.TypeNumberOf(typeid(TNamedItem)), 0);
    // Number 0 stands for an absent object, so registering a class under it has no effect; 0 is
    // also the answer for an unknown class.
    own.Register<TNamedItem>(0);
    EXPECT_EQ(own.TypeNumberOf(typeid(TNamedItem)), 0);
    own.Register<TNamedItem>(201);
    // A class has one number at a time: registering it again as 203 takes away the loader of 201.
    own.Register<TNamedItem>(203);
    EXPECT_EQ(own.TypeNumberOf(typeid(TNamedItem)), 203);
    EXPECT_EQ(own.LoaderOf(201), nullptr);
    EXPECT_NE(own.LoaderOf(203), nullptr);
}

// Load state shared through the stream: the item reads an extra byte when the context asks.
struct TLoadFlags {
    bool ExtraByte = false;
};
struct TOtherContext {};

// The first byte is read before the context is asked for. An extra byte becomes the low one, so 1
// and 2 give 1 * 256 + 2 = 258.
class TFlaggedItem : public TObject {
public:
    explicit TFlaggedItem(TStream& stream) : Value(stream.ReadByte()) {
        const TLoadFlags* flags = stream.Context<TLoadFlags>();
        if (flags != nullptr && flags->ExtraByte) {
            Value = Value * 256 + stream.ReadByte();
        }
    }
    int Value;
};

TEST_F(TStreamTest, ContextIsGivenBackOnlyAsItsOwnType) {
    registry.Register<TFlaggedItem>(210);
    TLoadFlags flags{true};
    TStream stream(registry, Bytes({210, 0, 1, 2, 210, 0, 1, 2}));
    EXPECT_EQ(stream.Context<TLoadFlags>(), nullptr);
    stream.SetContext(&flags);
    EXPECT_EQ(stream.Context<TLoadFlags>(), &flags);
    EXPECT_EQ(stream.Context<TOtherContext>(), nullptr);
    EXPECT_EQ(stream.GetAs<TFlaggedItem>()->Value, 0x0102);
    // The stream holds a pointer to the flags, so this change reaches the next load, which takes
    // only the 1 and leaves the 2 unread.
    flags.ExtraByte = false;
    EXPECT_EQ(stream.GetAs<TFlaggedItem>()->Value, 1);
}

} // namespace
