// SPDX-License-Identifier: GPL-3.0-or-later
// JSON strings: every text a query or a band name can hold comes out as one
// valid JSON string, in valid UTF-8.
#include "writer/json_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace tessmark::writer {
namespace {

TEST(JsonString, EscapesControlsQuotesAndKeepsOnlyWellFormedUtf8) {
    struct Case {
        std::string text;
        std::string json;
    } const cases[] = {
        {"P-GSM 900", "\"P-GSM 900\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"line\nfeed\r\ttab", "\"line\\nfeed\\r\\ttab\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1b[2J\x1f", "\"\\u0001\\u001b[2J\\u001f\""},
        {"\x7f", "\"\x7f\""},  // DEL needs no escape in JSON
        // Well-formed UTF-8 passes as it is: two, three and four bytes.
        {"caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x93\xa1",
         "\"caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x93\xa1\""},
        // Any other byte is U+FFFD: a lone byte, a cut sequence, an overlong
        // form, a surrogate, a code point past U+10FFFF.
        {"ab\xff"
         "c",
         "\"ab\\ufffdc\""},
        {"\xe2\x80", "\"\\ufffd\\ufffd\""},
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonString(c.text), c.json) << c.json;
    }
}

}  // namespace
}  // namespace tessmark::writer
