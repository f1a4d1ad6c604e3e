// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's exit statuses: one meaning each, the same for every
// command, written down here once (--help lists them from this table).
#pragma once

#include <string_view>

namespace tessmark::cli {

// Exit statuses, one meaning each, for every command; --help lists them.
inline constexpr int kValid = 0;        // answered, and valid
inline constexpr int kNotValid = 1;     // nothing valid, or a warning asked for was found
inline constexpr int kUsageError = 2;   // a usage error, or input that cannot be read
inline constexpr int kWriteError = 3;   // the output could not be written
inline constexpr int kNoResources = 4;  // the machine could not give the work what it needs
struct ExitStatusMeaning {
    int status;
    std::string_view meaning;
};
inline constexpr ExitStatusMeaning kExitStatuses[] = {
    {kValid, "answered, and valid"},
    {kNotValid,
     "nothing valid (a channel not in the band, a carrier that is not valid, a value that names "
     "no carrier), or something found that you asked to be warned of (interference hits, a "
     "value a check finds inconsistent or outside its field's range in a file it read)"},
    {kUsageError,
     "a usage error (an unknown command, option or band, a missing or extra argument), or input "
     "that cannot be read (a value given on the command line that is not a number or lies "
     "outside its field, a transmitter that is not valid, a file that cannot be opened or is "
     "not a configuration)"},
    {kWriteError, "the output could not be written (a full disk, a closed pipe)"},
    {kNoResources,
     "the machine could not give the work what it needs (not enough memory; the output may be "
     "incomplete)"},
};
// A run of queries exits with the worst of its lines' statuses.
constexpr int WorstStatus(int a, int b) {
    return a > b ? a : b;
}

}  // namespace tessmark::cli
