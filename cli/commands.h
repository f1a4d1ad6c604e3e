// SPDX-License-Identifier: GPL-3.0-or-later
// The command table: one entry per command drives the parser (which options
// it takes), --help, the completion word lists and the dispatch.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "cli/args.h"
#include "writer/columns.h"
#include "writer/csv_writer.h"
#include "writer/json_writer.h"
#include "writer/row_columns.h"
#include "writer/text_out.h"

namespace tessmark::cli {

// One line of a command's help: how it is called and what it does (lines
// of the description separated by line feeds).
struct HelpLine {
    std::string_view synopsis;
    std::string_view summary;
};

struct Command {
    std::string_view name;
    std::vector<HelpLine> help;
    std::vector<std::string_view> options;  // the options it takes
    int (*run)(const Args& args, std::ostream& out, std::ostream& err);
};

const std::vector<Command>& Commands();

int RunBands(const Args& a, std::ostream& out, std::ostream& err);
int RunCalc(const Args& a, std::ostream& out, std::ostream& err);
int RunCarrier(const Args& a, std::ostream& out, std::ostream& err);
int RunCheck(const Args& a, std::ostream& out, std::ostream& err);
int RunDump(const Args& a, std::ostream& out, std::ostream& err);
int RunFind(const Args& a, std::ostream& out, std::ostream& err);
int RunInterference(const Args& a, std::ostream& out, std::ostream& err);
int RunPower(const Args& a, std::ostream& out, std::ostream& err);
int RunScan(const Args& a, std::ostream& out, std::ostream& err);
// bands --export gqrx-bandplan: every band and link as gqrx's band plan.
int ExportBandplan(const Args& a, std::ostream& out);
int RunSsb(const Args& a, std::ostream& out, std::ostream& err);
int RunTdd(const Args& a, std::ostream& out, std::ostream& err);

using writer::CsvLine;
using writer::JsonObject;

// At most one of --json and --csv.
using OutputForm = writer::Form;
OutputForm FormOf(const Args& a);

// Output is gathered in a buffer and written in pieces of one size, scan's
// as every command's: `above` is kOutputPieceBytes while more is to come,
// 0 for the rest.
inline constexpr std::size_t kOutputPieceBytes = writer::kSpillBytes;
void Flush(std::string& buffer, std::ostream& out, std::size_t above = 0);
// Messages for standard error, written with no byte that acts on a terminal.
void FlushMessages(std::string& messages, std::ostream& err);

}  // namespace tessmark::cli
