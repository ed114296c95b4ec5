// The tracks number of "New record" in a real terminal: 0 is refused with the field's range
// before any track list opens.
#include "ProgramInTerminal.h"

#include <gtest/gtest.h>

namespace {

class TracksNumberInTerminal : public ProgramInTerminal {};

TEST_F(TracksNumberInTerminal, NoTracksOpenNoTrackList) {
    Start({":"});
    WaitFor("Collection");
    NewCollection("rock", "My records");

    Keys({"F7"});
    WaitFor("═ New record ═");
    Text("Silence");
    Keys({"Tab"});
    Text("Nobody");
    Keys({"M-n"});
    Text("0");
    // From the medium buttons back over "Cancel" to "Track list", which the space bar presses.
    Keys({"M-c", "BTab", "BTab", "Space"});
    // The box breaks the message into two lines.
    WaitFor("The number of tracks must be");
    WaitFor("between 1 and 70.");
    EXPECT_FALSE(Shows("═ Track list ═")) << session->ScreenText();
    Keys({"Enter"});
    WaitForGone("The number of tracks must be");
    EXPECT_FALSE(Shows("═ Track list ═")) << session->ScreenText();
    EXPECT_TRUE(Shows("═ New record ═")) << session->ScreenText();

    // Cancel: nothing was added, so the program ends without a question.
    Keys({"Escape"});
    WaitForGone("═ New record ═");
    Keys({"M-x"});
    ExpectExit(0);
}

} // namespace
