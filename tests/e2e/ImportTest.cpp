// The whole import through the real program: a folder of audio made here, imported, listed.
#include "host/FileTestDirectory.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

// What the command printed (standard error joined to standard output) and its status.
std::pair<std::string, int> RunShell(const std::string& command) {
    std::string output;
    // In "cd ... && program" the added redirection belongs to the last command, so the program's
    // errors are what joins the output.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    // A line longer than the buffer comes in several pieces, which the appending joins again.
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pipe == nullptr ? -1 : ::pclose(pipe);
    // The result is -1 when the shell did not exit normally; a failed popen ends here too, since a
    // status of -1 does not count as an exit.
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(Import, FolderOfAlbumsBecomesRecordsOnce) {
    const TFileTestDirectory dir;
    const std::string program = std::string(std::getenv("DUVIZO_BIN_DIR")) + "/duvizo";
    // The steps are joined by &&, so one failing tool fails the whole command and the assertion
    // below. Both files carry the same album and artist but different disc numbers, which must
    // give one record with two tracks. The cover file must not be counted among the files.
    const std::string make =
        "cd '" + dir.Path() + "' && mkdir -p music/Set/CD1 music/Set/CD2 && " +
        "sox -n -r 8000 -b 16 -e signed -c 1 t.wav synth 1 sine 440 && " +
        "flac -s t.wav -o music/Set/CD1/01.flac && cp music/Set/CD1/01.flac music/Set/CD2/01.flac "
        "&& " +
        "metaflac --set-tag=ALBUM=Set --set-tag=ARTIST=Band --set-tag=DISCNUMBER=1 "
        "--set-tag=TITLE=One music/Set/CD1/01.flac && " +
        "metaflac --set-tag=ALBUM=Set --set-tag=ARTIST=Band --set-tag=DISCNUMBER=2 "
        "--set-tag=TITLE=Two music/Set/CD2/01.flac && echo art > music/Set/cover.jpg";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const std::string in = "cd '" + dir.Path() + "' && '" + program + "' ";

    const auto [first, firstStatus] = RunShell(in + "--import SET music");
    EXPECT_EQ(firstStatus, 0) << first;
    EXPECT_EQ(first, "duvizo: added 1 record (2 tracks) from 2 files; 0 already in SET.vud; "
                     "0 files could not be read.\n");
    // Each track lasts 0:01 because sox made one second of sound.
    const auto [listed, listStatus] = RunShell(in + "--list --tracks SET");
    EXPECT_EQ(listStatus, 0);
    EXPECT_EQ(listed, "One - Band - in \"Set\" -  0:01\nTwo - Band - in \"Set\" -  0:01\n");
    // The second run counts the one record as present, not its two files.
    const auto [again, againStatus] = RunShell(in + "--import SET music");
    EXPECT_EQ(againStatus, 0);
    EXPECT_NE(again.find("added 0 records (0 tracks) from 2 files; 1 already in SET.vud"),
              std::string::npos)
        << again;
    // The artist tagged Band stands in the table in capitals.
    EXPECT_NE(dir.Read("ARTISTI.COD").find("BAND"), std::string::npos);
}

} // namespace
