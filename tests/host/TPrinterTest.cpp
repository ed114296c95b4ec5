#include "host/TPrinter.h"

#include "host/CaseText.h"
#include "host/FileTestDirectory.h"
#include "host/ProcessTestTools.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A fake spooler: an `lp` script first on PATH.
class TPrinterTest : public ::testing::Test {
protected:
    TPrinterTest() { std::filesystem::create_directory(dir / "bin"); }

    void InstallSpooler(const std::string& body) const { WriteScript(dir / "bin/lp", body); }

    TFileTestDirectory dir;
    TScopedVariable path{"PATH", dir / "bin" + ":" + std::getenv("PATH")};
};

TEST_F(TPrinterTest, EveryReadyFeedsAnEmptyLineAndLinesGoOutAsUtf8EndedByLf) {
    InstallSpooler("printf '%s\\n' \"$@\" > '" + dir / "arguments" + "'\ncat > '" + dir / "job" +
                   "'");
    host::TPrinter printer;
    ASSERT_TRUE(printer.Ready());
    ASSERT_TRUE(printer.Ready());
    EXPECT_TRUE(printer.WriteLine("Night Songs - The Lanterns"));
    EXPECT_TRUE(printer.WriteLine("Perch\x8A\t\xDB\x01\x0A"));
    EXPECT_TRUE(printer.WriteLine(""));
    EXPECT_TRUE(printer.EndJob());
    EXPECT_FALSE(printer.JobOpen());
    // The tab stays a tab; every other byte, control bytes included, is its glyph.
    EXPECT_EQ(dir.Read("job"), "\n\nNight Songs - The Lanterns\nPerchè\t█☺◙\n\n");
    EXPECT_EQ(dir.Read("arguments"), "-s\n");
}

TEST_F(TPrinterTest, EachPrintoutIsOneJobAndAnOpenJobIsPrintedAtTheEnd) {
    const std::string jobs = "'" + dir / "jobs" + "'";
    InstallSpooler("cat >> " + jobs + "\necho END >> " + jobs);
    {
        host::TPrinter printer;
        ASSERT_TRUE(printer.Ready());
        EXPECT_TRUE(printer.WriteLine("one"));
        EXPECT_TRUE(printer.EndJob());
        ASSERT_TRUE(printer.Ready());
        EXPECT_TRUE(printer.WriteLine("two"));
    }
    EXPECT_EQ(dir.Read("jobs"), "\none\nEND\n\ntwo\nEND\n");
}

TEST_F(TPrinterTest, WithoutSpoolerThePrinterIsNotReadyUntilOneAppears) {
    TScopedVariable onlyOurs("PATH", dir / "bin");
    host::TPrinter printer;
    EXPECT_FALSE(printer.Ready());
    EXPECT_FALSE(printer.JobOpen());
    EXPECT_FALSE(printer.WriteLine("lost"));
    EXPECT_FALSE(printer.EndJob());

    InstallSpooler("exec /bin/cat > '" + dir / "job" + "'");
    ASSERT_TRUE(printer.Ready());
    EXPECT_TRUE(printer.EndJob());
    EXPECT_EQ(dir.Read("job"), "\n");
}

// Whether a failing spooler shows as soon as the printer is tested, at a later line or only
// when the job ends depends on timing; the job never ends as a success, and the program lives.
struct TFailingSpooler {
    const char* Script;
    bool LinesAccepted;
    friend void PrintTo(const TFailingSpooler& c, std::ostream* os) {
        *os << QuotedCaseText(c.Script);
    }
};

class TFailingSpoolerTest : public TPrinterTest,
                            public ::testing::WithParamInterface<TFailingSpooler> {};

TEST_P(TFailingSpoolerTest, JobFailsWithoutEndingTheProgram) {
    InstallSpooler(GetParam().Script);
    // More than a pipe holds, so that a spooler that stops reading makes the write fail.
    const std::string longLine(4 << 20, 'x');
    host::TPrinter printer;
    printer.Ready();
    EXPECT_EQ(printer.WriteLine(longLine), GetParam().LinesAccepted);
    EXPECT_FALSE(printer.EndJob());
    EXPECT_FALSE(printer.JobOpen());

    sigset_t blocked;
    sigset_t pending;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    sigpending(&pending);
    EXPECT_EQ(sigismember(&blocked, SIGPIPE), 0);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

INSTANTIATE_TEST_SUITE_P(Spoolers, TFailingSpoolerTest,
                         ::testing::Values(TFailingSpooler{"cat > /dev/null\nexit 1", true},
                                           TFailingSpooler{"exit 0", false}));

} // namespace
