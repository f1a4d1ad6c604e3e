// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/config_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tessmark::formats {

// Loads a configuration into memory within a size limit and screens the text before it is parsed.
// The stream and file loaders both append 64 KiB chunks and check the total after each, so an
// endless input stops soon after the limit. The two screens work on text already loaded and return
// a fault only when they refuse it, whereas the loaders return none and fill `fault`.
std::optional<std::string> ReadWhole(std::istream& in, ReadFault& fault) {
    std::string text;
    char buffer[1 << 16];
    // The last, short chunk makes read fail, yet gcount still reports its bytes; without that test
    // the tail would be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxConfigBytes) {
            fault = {0, "larger than 1 MiB: not read"};
            return std::nullopt;
        }
    }
    // Reaching the end sets failbit too, so only badbit counts as a read error.
    if (in.bad()) {
        fault = {0, "cannot be read"};
        return std::nullopt;
    }
    return text;
}

std::string CellCountFault() {
    return "more than " + std::to_string(kMaxCells) + " cells: not a gNB configuration";
}

std::optional<std::string> ReadWholeFile(const std::string& path, ReadFault& fault) {
    // Opened as cat opens it: a FIFO waits for its writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fault = {0, "cannot be opened: " + std::string(std::strerror(errno))};
        return std::nullopt;
    }
    struct stat st {};
    // Opening a directory read-only can succeed, so it is caught here, before the first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fault = {0, "is a directory"};
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came: try again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // The message is built before close, which may change errno.
            fault = {0, "cannot be read: " + std::string(std::strerror(errno))};
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxConfigBytes) {
            ::close(fd);
            fault = {0, "larger than 1 MiB: not read"};
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

std::optional<ReadFault> NulFault(std::string_view text) {
    const std::size_t at = text.find('\0');
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const auto line =
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return ReadFault{0, "a NUL byte at line " + std::to_string(line + 1) + ": not a text file"};
}

std::optional<ReadFault> NestingFault(std::string_view text) {
    int depth = 0;
    std::vector<std::size_t> indents;  // YAML's open blocks
    std::optional<ReadFault> fault;
    EachLine(text, [&](int number, std::string_view line) {
        if (!Comment(line)) {
            // List dashes count as indentation, so "  - name" opens a block at column 4.
            const std::size_t indent = line.find_first_not_of(" -");
            // Closing blocks at the same or a deeper indent keeps the stack strictly increasing:
            // 0, 2, 4 followed by 2 leaves 0, 2.
            while (!indents.empty() && indents.back() >= indent) {
                indents.pop_back();
            }
            indents.push_back(indent);
        }
        char quote = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char ch = line[i];
            if (quote != 0) {
                // A backslash also skips the character after it, so an escaped quote does not end
                // the string.
                quote = ch == '\\' ? (++i, quote) : ch == quote ? 0 : quote;
                continue;
            }
            if (ch == '"' || ch == '\'') {
                quote = ch;
            } else if (ch == '#' || (ch == '/' && i + 1 < line.size() && line[i + 1] == '/')) {
                break;
            } else if (ch == '{' || ch == '[' || ch == '(') {
                ++depth;
            } else if (ch == '}' || ch == ']' || ch == ')') {
                --depth;
            }
            // Tested at each character, so brackets that open and close within one line are still
            // measured at their deepest. A sum of 64 passes, 65 does not.
            if (depth + static_cast<int>(indents.size()) > kMaxNesting) {
                fault = ReadFault{number, "nested deeper than 64 levels: not read"};
                return false;
            }
        }
        // Unmatched closing brackets can take depth below zero, so indentation is also held to the
        // limit by itself.
        if (static_cast<int>(indents.size()) > kMaxNesting) {
            fault = ReadFault{number, "nested deeper than 64 levels: not read"};
            return false;
        }
        return true;
    });
    return fault;
}

}  // namespace tessmark::formats
