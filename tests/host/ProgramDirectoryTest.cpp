/*
 * Checks that the program's directory is given as an absolute path ending in a slash, and that a
 * file asked for there in capitals is found under its lower-case name.
 */
#include "host/ProgramDirectory.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(ProgramDirectoryTest, HoldsThisProgramAndEndsInSlash) {
    const std::string directory = host::ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.front(), '/');
    EXPECT_EQ(directory.back(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(directory + program_invocation_short_name));

    EXPECT_EQ(host::DataDirectory().back(), '/');
}

TEST(ProgramDirectoryTest, ProgramFileIsFoundBesideTheProgramInAnyCase) {
    // The process id keeps two runs at the same time from using each other's file.
    const std::string number = std::to_string(::getpid());
    const std::string asAsked = "DUVIZO-TEST-" + number + ".DOC";
    const std::string onDisk = host::ProgramDirectory() + "duvizo-test-" + number + ".doc";
    // Missing everywhere: the name where it was looked for first.
    EXPECT_EQ(host::ProgramFile(asAsked), host::ProgramDirectory() + asAsked);

    std::ofstream(onDisk) << "instructions";
    const std::string found = host::ProgramFile(asAsked);
    // Removed before the check, so that a failed one leaves nothing beside the program.
    std::filesystem::remove(onDisk);
    EXPECT_EQ(found, onDisk);
}

} // namespace
