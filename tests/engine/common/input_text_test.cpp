// SPDX-License-Identifier: GPL-3.0-or-later
// What a message may echo of outside input: cut, and without a byte that a
// terminal acts on.
#include "engine/common/input_text.h"

#include <gtest/gtest.h>

namespace tessmark {
namespace {

TEST(InputText, TerminalSafeEscapesWhatATerminalActsOn) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } const cases[] = {
        {"plain", "P-GSM 900", "P-GSM 900"},
        {"escape_sequence", "P-GSM\033[2J", "P-GSM\\x1B[2J"},
        {"title_and_bell", "\033]0;TITLE\007", "\\x1B]0;TITLE\\x07"},
        {"tab_and_line_feed", "a\tb\nc", "a\\x09b\\x0Ac"},
        {"delete", "a\x7f", "a\\x7F"},
        {"c1_csi",
         "a\xc2\x9b"
         "2J",
         "a\\xC2\\x9B2J"},
        {"no_break_space_stays",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b"},
        {"utf8_stays", "Bänd … ✓", "Bänd … ✓"},
        {"raw_c1_byte",
         "a\x9b"
         "2J",
         "a\\x9B2J"},
        {"stray_continuation", "\x80", "\\x80"},
        {"overlong", "\xc0\xaf", "\\xC0\\xAF"},
        {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"beyond_u10ffff", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"cut_sequence", "ab\xe2\x80", "ab\\xE2\\x80"},
        {"invalid_then_valid",
         "\xe2"
         "é",
         "\\xE2é"},
        {"nul", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TerminalSafe(c.in), c.out);
        EXPECT_EQ(TerminalSafe(TerminalSafe(c.in)), c.out);  // escaping twice changes nothing
    }
    EXPECT_EQ(TerminalSafe("one\ntwo\x1b\n", true), "one\ntwo\\x1B\n");
}

TEST(InputText, ExcerptCountsCharactersBeforeEscaping) {
    EXPECT_EQ(Excerpt(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(Excerpt(std::string(41, 'x')), std::string(40, 'x') + "…");
    // Forty characters of several bytes each stay whole.
    std::string wide;
    for (int i = 0; i < 41; ++i) {
        wide += "é";
    }
    EXPECT_EQ(Excerpt(wide), wide.substr(0, 80) + "…");
    // An escape is one character of the input, however long its \xHH.
    const std::string controls(50, '\x1b');
    std::string forty;
    for (int i = 0; i < 40; ++i) {
        forty += "\\x1B";
    }
    EXPECT_EQ(QuotedInput(controls), "\"" + forty + "…\"");
    EXPECT_EQ(QuotedInput(std::string(100'000'000, '1')).size(), 2 + 40 + std::string("…").size());
}

}  // namespace
}  // namespace tessmark
