// SPDX-License-Identifier: GPL-3.0-or-later
// check: gNB configuration files judged cell by cell. Each file is read
// whole (at most 1 MiB, its nesting bounded), its syntax told from its
// shape or given by --syntax, its cells read by that syntax's reader and
// judged by the engine, a row per value. A file that cannot be read is
// said on standard error and the others are still checked; the status is
// the worst: 2 for a file not read, 1 for a value not consistent.
#include <functional>

#include "cli/cli.h"
#include "cli/commands.h"
#include "engine/common/input_text.h"
#include "formats/config_reader.h"
#include "formats/config_text.h"
#include "writer/check_columns.h"

namespace tessmark::cli {

namespace {

// One file's cells judged, each cell's rows handed to `write` as it is
// judged; or the status 2 and why on standard error.
int CheckFile(const std::string& file, std::istream* stdinStream,
              std::optional<formats::ConfigSyntax> syntax,
              const std::function<void(const std::vector<cellcheck::Row>&)>& write,
              std::string& messages) {
    const auto say = [&](const formats::ReadFault& f) {
        messages += "tessmark-cli: " + TerminalSafe(file) +
                    (f.line > 0 ? ":" + std::to_string(f.line) : std::string()) + ": " +
                    TerminalSafe(f.message) + "\n";
        return kUsageError;
    };
    formats::ReadFault fault;
    std::optional<std::string> text;
    if (file == "-") {
        text = formats::ReadWhole(*stdinStream, fault);
    } else {
        text = formats::ReadWholeFile(file, fault);
    }
    if (!text) {
        return say(fault);
    }
    if (const auto nul = formats::NulFault(*text)) {
        return say(*nul);
    }
    if (const auto deep = formats::NestingFault(*text)) {
        return say(*deep);
    }
    if (!syntax) {
        syntax = formats::DetectSyntax(*text, fault);
        if (!syntax) {
            return say(fault);
        }
    }
    const auto cells = formats::ReadCells(*text, *syntax, file, fault);
    if (!cells) {
        return say(fault);
    }
    int status = kValid;
    for (const cellcheck::Cell& cell : *cells) {
        const std::vector<cellcheck::Row> rows = cellcheck::JudgeCell(cell);
        for (const cellcheck::Row& row : rows) {
            status = row.ok ? status : kNotValid;
        }
        write(rows);
    }
    return status;
}

}  // namespace

int RunCheck(const Args& a, std::ostream& out, std::ostream& err) {
    if (a.positional.empty()) {
        throw UsageError("check needs FILE (or - for standard input)");
    }
    std::optional<formats::ConfigSyntax> syntax;
    if (const auto named = a.Value("--syntax")) {
        syntax = formats::ConfigSyntaxNamed(*named);
        if (!syntax) {
            throw UsageError("--syntax takes oai, srsran or rrc, not " + QuotedInput(*named));
        }
    }
    if (std::count(a.positional.begin(), a.positional.end(), "-") > 1) {
        throw UsageError("standard input (-) can be read once");
    }
    const OutputForm form = FormOf(a);
    int worst = kValid;
    std::string text, messages;
    writer::BeginCheck(text, form);
    const auto write = [&](const std::vector<cellcheck::Row>& rows) {
        writer::AppendCheckRows(text, form, rows);
        Flush(text, out);
    };
    for (const std::string& file : a.positional) {
        worst = WorstStatus(worst, CheckFile(file, a.input, syntax, write, messages));
        FlushMessages(messages, err);
    }
    Flush(text, out);
    FlushMessages(messages, err);
    return worst;
}

}  // namespace tessmark::cli
