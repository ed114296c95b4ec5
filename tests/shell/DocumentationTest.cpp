// The instructions file and the manual page shipped with the program: readable on the
// program's screen, covering every menu entry and option, and rendered by man without a
// warning.
#include "host/Cp437.h"
#include "host/ProgramDirectory.h"
#include "shell/AppMenus.h"
#include "shell/RunDuvizo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The zoomed instructions window on an 80-column screen shows this many columns of text.
constexpr size_t kShownColumns = 76;

// A file of the source tree, which holds this test as tests/shell/DocumentationTest.cpp.
std::string SourceFile(const std::string& relative) {
    // The path comes from where the compiler found this file, two folders below the root, so the
    // tests need the source tree in place when they run.
    return (std::filesystem::path(__FILE__).parent_path() / "../.." / relative).string();
}

// A file that cannot be opened yields an empty string and no error, so tests that loop over the
// text check its size first.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A menu or status line label as shown: without the hot-letter marks and the trailing blanks.
std::string Shown(const std::string& label) {
    std::string text;
    for (char c : label) {
        if (c != '~') {
            text += c;
        }
    }
    // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Goes down into submenus at every depth. The name of an entry that opens a submenu is not
// collected itself, and separators are passed over.
void CollectLabels(const TMenu& menu, std::vector<std::string>& labels) {
    for (const TMenuItem& item : menu.Items) {
        if (item.IsSubMenu()) {
            CollectLabels(*item.SubMenu, labels);
        } else if (!item.IsSeparator()) {
            labels.push_back(Shown(item.Name));
        }
    }
}

TEST(InstructionsFileTest, IsCp437TextThatFitsTheZoomedWindow) {
    const std::string text = Contents(SourceFile("doc/DUVIZO.DOC"));
    ASSERT_GT(text.size(), 1000u);
    size_t line = 1;
    size_t column = 0;
    for (size_t at = 0; at < text.size();) {
        const host::TUtf8Char decoded = host::DecodeUtf8(std::string_view(text).substr(at));
        // Ends the test at once: after a malformed sequence the position of the next character is
        // uncertain.
        ASSERT_TRUE(decoded.CodePoint.has_value()) << "malformed UTF-8 on line " << line;
        at += decoded.Length;
        const char32_t c = *decoded.CodePoint;
        if (c == '\n') {
            ++line;
            column = 0;
            continue;
        }
        // Control characters fail even where CP437 has a picture for them, so tabs and carriage
        // returns are refused too.
        EXPECT_TRUE(c >= 0x20 && host::UnicodeToCp437(c).has_value())
            << "line " << line << " has U+" << std::hex << static_cast<uint32_t>(c);
        ++column;
        // Compared for equality, so a line that is too wide is reported once, at its 77th
        // character, and not again for each one after it.
        EXPECT_TRUE(column != kShownColumns + 1) << "line " << line << " is too wide";
    }
}

TEST(InstructionsFileTest, NamesEveryMenuEntryAndStatusLineItem) {
    const std::string text = Contents(SourceFile("doc/DUVIZO.DOC"));
    std::vector<std::string> labels;
    CollectLabels(*CatalogueMenuTree(), labels);
    for (const TStatusDef& definition : CatalogueStatusLine()) {
        for (const TStatusItem& item : definition.Items) {
            if (item.Visible()) {
                labels.push_back(Shown(item.Text));
            }
        }
    }
    // Guards against a menu tree that yields few labels or none, with which the loop below would
    // prove little.
    ASSERT_GT(labels.size(), 40u);
    for (const std::string& label : labels) {
        EXPECT_NE(text.find(label), std::string::npos) << "\"" << label << "\"";
    }
}

TEST(InstructionsFileTest, LiesBesideTheBuiltProgram) {
    // Compares the whole contents, so a copy left over from an earlier text of the instructions
    // fails.
    EXPECT_EQ(Contents(host::ProgramDirectory() + "DUVIZO.DOC"),
              Contents(SourceFile("doc/DUVIZO.DOC")));
}

// The manual page's text with the roff escapes for hyphens and fonts taken out.
std::string ManualText() {
    // For example, "\fB\-\-list\fR" becomes "--list", the form in which the help texts show it.
    std::string text = Contents(SourceFile("doc/duvizo.1"));
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    return text;
}

// The options a help text shows: "-h", "--list", "--title" (without "=VALUE").
std::set<std::string> OptionsIn(const std::string& help) {
    std::set<std::string> options;
    // An option must stand at the start or after a blank, '[' or '|', so a hyphen inside a word
    // does not count. The name ends at the first character that is neither a small letter nor a
    // hyphen, which cuts "--title=VALUE" to "--title". A bare "--" has no letter and is not taken.
    const std::regex option(R"((^|[\s\[|])(--?[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it) {
        // The second group leaves out the character in front of the option.
        options.insert((*it)[2]);
    }
    return options;
}

std::string HelpText(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    // Printing a help text must not need a screen, so the factory throws if it is asked for one.
    TRunEnvironment environment{out, err, false, []() -> std::unique_ptr<TScreenBackend> {
                                    throw std::runtime_error("no screen in this test");
                                }};
    arguments.insert(arguments.begin(), "duvizo");
    RunDuvizo(arguments, environment);
    return out.str();
}

TEST(ManualPageTest, HasTheSectionsOfAManualPage) {
    const std::string text = ManualText();
    for (const std::string section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES",
                                      "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"}) {
        // The line breaks around the heading make the whole line count, so a longer heading that
        // contains the word does not pass. Either form is accepted, with or without quotes.
        EXPECT_TRUE(text.find("\n.SH " + section + "\n") != std::string::npos ||
                    text.find("\n.SH \"" + section + "\"\n") != std::string::npos)
            << section;
    }
}

TEST(ManualPageTest, DocumentsEveryOptionTheProgramShows) {
    const std::string manual = ManualText();
    std::set<std::string> options = OptionsIn(HelpText({"--help"}));
    const std::set<std::string> listing = OptionsIn(HelpText({"--list", "--help"}));
    // The set keeps an option that both help texts show just once.
    options.insert(listing.begin(), listing.end());
    // If the pattern found no options, the loop below would check nothing and pass.
    ASSERT_TRUE(options.contains("--help")) << HelpText({"--help"});
    for (const std::string& option : options) {
        // The neighbours may be neither letters nor hyphens, so "-h" is not satisfied by the start
        // of "--help", nor "--list" by a longer option that begins the same way.
        EXPECT_TRUE(std::regex_search(manual, std::regex("(^|[^a-z-])" + option + "([^a-z-]|$)")))
            << option;
    }
}

TEST(ManualPageTest, RendersWithoutWarnings) {
    // Without man the check is skipped on a developer's machine but fails in CI, so that it cannot
    // go missing there unnoticed.
    if (std::system("command -v man >/dev/null 2>&1") != 0) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << "man is not installed, and CI needs the manual page checked";
        }
        GTEST_SKIP() << "man is not installed";
    }
    // The order of the redirections matters: standard error is first tied to the pipe, and only
    // then is the rendered page sent to /dev/null. The other way round both would vanish. The
    // fixed width keeps the result independent of the terminal.
    const std::string command =
        "MANWIDTH=80 man --warnings -l '" + SourceFile("doc/duvizo.1") + "' 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string warnings;
    char buffer[256];
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        warnings += buffer;
    }
    // Called after the pipe has been read to its end, so man can finish writing; the result is its
    // exit status.
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(warnings, "");
}

} // namespace
