/*
 * Runs the curses back end on a temporary file in place of a terminal and judges it by the bytes
 * it writes. The fixture fixes the size and the terminal type and remembers how far the file has
 * been read, so that Sent returns only new output. The tests flush a screen buffer and search
 * those bytes for glyphs, colours and cursor moves. Output that a test does not want to see has to
 * be taken out with Sent before the step it checks.
 */
#include "term/TCursesBackend.h"

#include "host/Cp437.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The back end drawing into a file as if it were an 80x25 xterm.
class TCursesBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A file has no window size to ask for, and curses takes these variables instead. They
        // must be set before the back end is created.
        setenv("COLUMNS", "80", 1);
        setenv("LINES", "25", 1);
        output = std::tmpfile();
        input = std::fopen("/dev/null", "r");
        ASSERT_NE(output, nullptr);
        TCursesBackend::TOptions options;
        options.Output = output;
        options.Input = input;
        options.TerminalType = "xterm-256color";
        options.Interactive = false;
        backend = std::make_unique<TCursesBackend>(options);
        Sent(); // what setting up the terminal wrote
    }

    void TearDown() override {
        // Goes first, while the streams it was given are still open. The null checks matter
        // because TearDown also runs after a failed assertion in SetUp.
        backend.reset();
        if (output != nullptr) {
            std::fclose(output);
        }
        if (input != nullptr) {
            std::fclose(input);
        }
    }

    // The bytes written since the last call.
    std::string Sent() {
        // Moves buffered bytes into the file; C also requires this between writing to a stream and
        // reading from it.
        std::fflush(output);
        long end = std::ftell(output);
        std::string bytes(static_cast<size_t>(end - read), '\0');
        std::fseek(output, read, SEEK_SET);
        size_t got = std::fread(bytes.data(), 1, bytes.size(), output);
        bytes.resize(got);
        read = end;
        // Back to the end, so that the next output is appended. C requires a seek here anyway
        // before the stream is written again.
        std::fseek(output, end, SEEK_SET);
        return bytes;
    }

    FILE* output = nullptr;
    FILE* input = nullptr;
    // File offset up to which Sent has already returned the output.
    long read = 0;
    std::unique_ptr<TCursesBackend> backend;
};

TEST_F(TCursesBackendTest, ShowsEveryByteAsItsGlyphAndNeverAControlCharacter) {
    ASSERT_EQ(backend->Width(), 80);
    ASSERT_EQ(backend->Height(), 25);
    EXPECT_EQ(backend->ColourCount(), 16);
    TScreenBuffer screen(80, 25);
    for (int b = 0; b < 256; ++b) {
        // Puts 64 bytes in a row: byte 200 lands at x = 8, y = 3.
        screen.At(b % 64, b / 64) = {static_cast<uint8_t>(b), 0x07};
    }
    backend->Flush(screen);
    std::string sent = Sent();

    for (int b = 1; b < 256; ++b) {
        EXPECT_NE(sent.find(host::Cp437Utf8(static_cast<uint8_t>(b))), std::string::npos)
            << "glyph of byte " << b;
    }
    // Only escape sequences and cursor movement may use the control range.
    for (unsigned char c : sent) {
        // The loop variable is unsigned, so the UTF-8 bytes from 0x80 up count as above 0x20. With
        // a signed char they would be negative and fail.
        bool allowed = c >= 0x20 ? c != 0x7F : c == 0x1B || c == '\r' || c == '\n' || c == '\b';
        EXPECT_TRUE(allowed) << "control byte " << int(c) << " sent";
    }
}

TEST_F(TCursesBackendTest, SendsOnlyTheCellsThatChanged) {
    TScreenBuffer screen(80, 25);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            // Neighbouring cells differ, so curses cannot shorten the output by erasing or
            // repeating. The 80 x 25 = 2000 cells then need more than 2000 bytes.
            screen.At(x, y) = {static_cast<uint8_t>('A' + (x + y) % 26), 0x1F};
        }
    }
    backend->Flush(screen);
    size_t full = Sent().size();
    EXPECT_GT(full, 2000u);

    backend->Flush(screen);
    EXPECT_EQ(Sent(), "") << "nothing changed, nothing sent";

    screen.At(40, 12) = {0x8D, 0x1F};
    backend->Flush(screen);
    std::string one = Sent();
    EXPECT_NE(one.find("ì"), std::string::npos);
    // A cursor move, the colours, the glyph and the attribute reset curses ends an update with.
    EXPECT_LT(one.size(), 60u) << one;
}

TEST_F(TCursesBackendTest, MapsDosColoursToTheTerminals) {
    TScreenBuffer screen(80, 25);
    screen.At(0, 0) = {'x', 0x4E}; // yellow on red
    screen.At(1, 0) = {'y', 0x91}; // blue on a bright blue background
    backend->Flush(screen);
    std::string sent = Sent();
    // DOS red is 4 and yellow 14; the terminal's red is 1 and bright yellow 11.
    EXPECT_NE(sent.find("\033[93m"), std::string::npos) << sent;
    // DOS and the terminal swap the bits for red and blue. Background 4 becomes 1, sent as 41;
    // foreground 14 becomes 11, bright 3, sent as 93. In 0x91 foreground 1 becomes 4, sent as 34,
    // and background 9 becomes 12, bright 4, sent as 104.
    EXPECT_NE(sent.find("\033[41m"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\033[34m"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\033[104m"), std::string::npos) << sent;
}

TEST_F(TCursesBackendTest, ShowsTheCursorWhereAndHowItWasAsked) {
    TScreenBuffer screen(80, 25);
    backend->Flush(screen);
    Sent();
    backend->SetCursor(10, 5, TCursorShape::Block);
    backend->Flush(screen);
    std::string sent = Sent();
    EXPECT_NE(sent.find("\033[6;11H"), std::string::npos) << "moved to row 6, column 11";
    // Looks only for the end of the sequence, since a terminal may set another mode in the same
    // one, as in "?12;25h".
    EXPECT_NE(sent.find("25h"), std::string::npos) << "made visible";
    backend->SetCursor(10, 5, TCursorShape::Hidden);
    backend->Flush(screen);
    EXPECT_NE(Sent().find("25l"), std::string::npos) << "hidden";
}

} // namespace
