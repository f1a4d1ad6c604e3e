// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's arguments: options by name, checked against the
// command's own list, and the usage errors.
#pragma once

#include <exception>
#include <initializer_list>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/classic/catalogue.h"
#include "engine/common/number_text.h"
#include "engine/common/refusal.h"
#include "engine/search/search.h"

namespace tessmark::cli {

// An option of the command table: a flag, or one that takes a value.
struct OptionSpec {
    std::string_view name;         // "--band"
    std::string_view valueName;    // "BAND", or empty for a flag
    std::string_view valueNeeded;  // "a band name": what an error says is missing
    std::string_view help;
};

// Every option any command takes, in --help order.
const std::vector<OptionSpec>& Options();

// A command line that cannot be answered as given (status 2), with why.
class UsageError : public std::exception {
  public:
    explicit UsageError(std::string m) : message(std::move(m)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

// What the engine refused: a value outside its field's range is a usage
// error (thrown, status 2); one this band or carrier does not allow is
// written to `err` and gives status 1.
int Refused(const Refusal& refusal, std::ostream& err);
// The input the engine's refusal named in this thread's last command line,
// if it ended in one: a front end that is no terminal (the Python module)
// marks that argument, as the windows mark their fields. RunCli forgets it
// as each command line begins.
std::optional<Input> LastRefusedInput();
void ForgetRefusedInput();

struct Args {
    std::vector<std::string> positional;
    std::istream* input = nullptr;                            // standard input, for a value of "-"
    std::map<std::string, std::string, std::less<>> options;  // a flag's value is empty

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    std::optional<std::string> Value(std::string_view name) const;
};

// Options may stand anywhere after the command; "--" ends them. A lone "-5"
// is a (bad) channel, not an option. An option given twice is an error.
Args ParseArgs(const std::vector<std::string>& args, std::size_t from,
               const std::vector<std::string_view>& allowed);

// Exactly `count` positional arguments, or a usage error that says which
// way they are off.
void RequireArguments(const Args& a, std::size_t count, const std::string& missing);

// The band of a name (blanks around it ignored), or a usage error with the
// nearest names of both catalogues. A classic name is never read as a 3GPP
// one: "LTE Band 28" is no band, and the error suggests "E-UTRA Band 28".
AnyBand RequireAnyBand(const std::string& name);

// Which catalogues a command covers: --tables classic|3gpp|all.
Catalogues CataloguesOf(const Args& a, Catalogues byDefault);

// A whole number that is not negative, or a usage error that says which of
// "not a number", "not a whole number" or "negative" it is.
std::int64_t ReadWholeNumber(const std::string& text, const char* what);

}  // namespace tessmark::cli
