// SPDX-License-Identifier: GPL-3.0-or-later
// One kind of row in each form: what a command gets from the same calls
// (begin, query, heading, line, miss) in CSV, JSON and plain text.
#include "writer/row_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessmark::writer {
namespace {

// The name is a view and owns no text, so whatever it points at must outlive the entry; the rows
// written below use string literals.
struct Entry {
    std::string_view name;
    std::vector<std::string> words;
    bool found = true;
};

// A row that was not found gives an absent words cell, which JSON leaves out and CSV writes empty.
// A found row with no words differs only in JSON, where it is written as an empty list.
const Column<Entry> kColumns[] = {
    {"name", [](const Entry& e) { return Ref(e.name); }},
    {"found", [](const Entry& e) { return Bool(e.found); }},
    {"words", [](const Entry& e) { return e.found ? Words(e.words) : Absent(); }},
};
// The 6 is the column's width: NAME is padded with two spaces and a"b with three, so the words
// start in the same place.
const Column<Entry> kPlain[] = {
    {"name", [](const Entry& e) { return Ref(e.name); }, 6},
    {"words", [](const Entry& e) { return e.found ? Words(e.words) : Absent(); }},
};

std::string WriteAll(Form form) {
    const RowWriter<Entry> rows(form, kColumns, kPlain);
    std::string out;
    rows.Begin(out);
    rows.Query(out, "q\x1b[2J");
    rows.Heading(out);
    rows.Line(out, {"a\"b", {"I", "II"}});
    rows.Line(out, {"c", {}});
    rows.Miss(out, "zz", {"zz", {}, false});
    return out;
}

TEST(RowWriter, WritesTheSameCallsInEachForm) {
    const struct {
        Form form;
        std::string want;
    } cases[] = {
        {Form::Csv, "name,found,words\r\n\"a\"\"b\",true,I II\r\nc,true,\r\nzz,false,\r\n"},
        {Form::Json,
         "{\"name\":\"a\\\"b\",\"found\":true,\"words\":[\"I\",\"II\"]}\n"
         "{\"name\":\"c\",\"found\":true,\"words\":[]}\n"
         "{\"name\":\"zz\",\"found\":false}\n"},
        // The query's escape sequence is shown, not sent to the terminal.
        {Form::Plain, "# q\\x1B[2J\nNAME  WORDS\na\"b   I II\nc\n# zz\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteAll(c.form), c.want) << static_cast<int>(c.form);
    }
}

TEST(RowWriter, SummarisesARowAsLabelledLinesLeavingAbsentOnesOut) {
    const Column<Entry> summary[] = {
        {"Name:", [](const Entry& e) { return Ref(e.name); }},
        {"Words:", [](const Entry& e) { return e.words.empty() ? Absent() : Words(e.words); }},
        {"A long label:", [](const Entry& e) { return Bool(e.found); }},
    };
    // The last argument pads labels to eight characters: "Name:" gets three spaces. A label of
    // thirteen overflows and keeps a single space, and Heading adds nothing.
    const RowWriter<Entry> rows(Form::Plain, kColumns, summary, 8);
    std::string out;
    rows.Heading(out);
    rows.Line(out, {"n78", {}});
    EXPECT_EQ(out, "Name:   n78\nA long label: true\n");
}

}  // namespace
}  // namespace tessmark::writer
