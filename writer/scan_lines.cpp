// SPDX-License-Identifier: GPL-3.0-or-later
// Long scan lists written a line at a time, straight into a buffer of
// text (scan_text.h), where the column lists make a value, then a text, a
// cell. B46's 7,750 channels are a list a
// scanner's script asks for in a loop; a test holds every band's lines,
// in every form, equal to the column lists' own.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "writer/scan_columns.h"
#include "writer/scan_text.h"

namespace tessmark::writer {

namespace {

using scan::Entry;

// Whether a name can be written as it is: CSV needs no quotes for it and
// JSON no escape, and it fits a line's buffer.
bool Plain(std::string_view name) {
    return name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char ch) {
               const auto c = static_cast<unsigned char>(ch);
               return c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && c != ',';
           });
}

void CsvLines(scan_text::Lines& line, std::span<const Entry> entries, bool nr);
void JsonLines(scan_text::Lines& line, std::span<const Entry> entries, bool nr);
void TableLines(scan_text::Lines& line, std::span<const Entry> chunk, bool nr, std::size_t first,
                std::size_t mhz, std::size_t scs, std::size_t step);

// The width of the widest of these frequencies in MHz.
std::size_t MhzWidth(std::span<const Entry> block) {
    std::size_t widest = 0;
    for (const Entry& e : block) {
        widest = std::max(widest, scan_text::MhzChars(e.hz));
    }
    return widest;
}

void Csv(std::string& out, const std::vector<Entry>& entries, bool nr, const Spill& spill) {
    out += nr ? "band,gscn,ssb_mhz,ssb_scs_khz,pattern,step\r\n" : "band,format,channel,dl_mhz\r\n";
    scan_text::Lines line(out, spill);
    CsvLines(line, entries, nr);
}

// The start of a channel's line, the same for every channel of a band:
// made when the band or its format changes, not once a line.
class ChannelLineStart {
  public:
    template <typename Make>
    std::string_view Of(const Entry& e, Make make) {
        if (!scan_text::SameView(band_, e.band) || !scan_text::SameView(format_, e.format)) {
            band_ = e.band;
            format_ = e.format;
            text_ = make(e);
        }
        return text_;
    }

  private:
    std::string_view band_, format_;
    std::string text_;
};

void CsvLines(scan_text::Lines& line, std::span<const Entry> entries, bool nr) {
    ChannelLineStart start;
    for (const Entry& e : entries) {
        if (nr) {
            line.Text(e.band);
            line.Char(',');
            line.Number(e.gscn);
            line.Char(',');
            line.Mhz(e.hz);
            line.Char(',');
            line.Number(e.ssbScsKhz);
            line.Char(',');
            line.Char(e.pattern);
            line.Char(',');
            if (e.step > 0) {
                line.Number(e.step);
            }
        } else {
            line.Text(start.Of(e, [](const Entry& first) {
                return std::string(first.band) + "," + std::string(first.format) + ",";
            }));
            line.Number(e.channel);
            line.Char(',');
            line.Mhz(e.hz);
        }
        line.Text("\r\n");
        line.EndLine();
    }
}

void Json(std::string& out, const std::vector<Entry>& entries, bool nr, const Spill& spill) {
    scan_text::Lines line(out, spill);
    JsonLines(line, entries, nr);
}

void JsonLines(scan_text::Lines& line, std::span<const Entry> entries, bool nr) {
    ChannelLineStart start;
    for (const Entry& e : entries) {
        if (nr) {
            line.Text("{\"band\":\"");
            line.Text(e.band);
            line.Text("\",\"gscn\":");
            line.Number(e.gscn);
            line.Text(",\"ssb_mhz\":");
            line.Mhz(e.hz);
            line.Text(",\"ssb_scs_khz\":");
            line.Number(e.ssbScsKhz);
            line.Text(",\"pattern\":\"");
            line.Char(e.pattern);
            line.Text("\",\"step\":");
            if (e.step > 0) {
                line.Number(e.step);
            } else {
                line.Text("null");
            }
        } else {
            line.Text(start.Of(e, [](const Entry& first) {
                return "{\"band\":\"" + std::string(first.band) + "\",\"format\":\"" +
                       std::string(first.format) + "\",\"channel\":";
            }));
            line.Number(e.channel);
            line.Text(",\"dl_mhz\":");
            line.Mhz(e.hz);
        }
        line.Text("}\n");
        line.EndLine();
    }
}

// The plain table of one block, headed by its count: right-aligned
// numbers two spaces apart, as wide as the longest entry or the heading.
// The block is walked twice: once for its widths, once for its lines.
// The count of entries written: none, and nothing written, where a name
// would need quoting or the block is empty.
std::size_t Table(std::string& out, const scan::Chunks& block, bool nr, const Spill& spill) {
    std::size_t first = nr ? 4 : 7, mhz = nr ? 7 : 6, scs = 3, step = 4;  // the headings
    std::int64_t highest = 0;
    std::size_t count = 0;
    std::string_view band;
    int blockScs = 0;
    bool plain = true;
    block([&](scan::Chunk chunk) {
        if (count == 0) {
            plain = Plain(chunk.front().band) && Plain(chunk.front().format);
        }
        band = chunk.front().band;
        blockScs = chunk.front().ssbScsKhz;
        count += chunk.size();
        mhz = std::max(mhz, MhzWidth(chunk));
        for (const Entry& e : chunk) {
            highest = std::max<std::int64_t>(highest, nr ? e.gscn : e.channel);
            if (nr) {
                scs = std::max(scs, scan_text::Digits(static_cast<std::uint64_t>(e.ssbScsKhz)));
                step = std::max(step, e.step > 0
                                          ? scan_text::Digits(static_cast<std::uint64_t>(e.step))
                                          : std::size_t{6});
            }
        }
    });
    if (count == 0 || !plain) {
        return 0;
    }
    first = std::max(first, scan_text::Digits(static_cast<std::uint64_t>(highest)));
    out += band;
    out += ": " + std::to_string(count) +
           (nr ? " GSCNs at " + std::to_string(blockScs) + " kHz\n"
               : (count == 1 ? " downlink channel\n" : " downlink channels\n"));
    scan_text::Lines line(out, spill);
    const auto right = [&line](std::string_view text, std::size_t width, std::size_t gap) {
        line.Spaces(gap + width - text.size());
        line.Text(text);
    };
    right(nr ? "GSCN" : "CHANNEL", first, 0);
    right(nr ? "SSB MHZ" : "DL MHZ", mhz, 2);
    if (nr) {
        right("SCS", scs, 2);
        line.Text("  PATTERN");
        right("STEP", step, 2);
    }
    line.Char('\n');
    line.EndLine();
    block([&](scan::Chunk chunk) { TableLines(line, chunk, nr, first, mhz, scs, step); });
    return count;
}

void TableLines(scan_text::Lines& line, std::span<const Entry> chunk, bool nr, std::size_t first,
                std::size_t mhz, std::size_t scs, std::size_t step) {
    for (const Entry& e : chunk) {
        line.RightNumber(nr ? e.gscn : e.channel, first);
        line.Spaces(2);
        line.RightMhz(e.hz, mhz);
        if (nr) {
            line.Spaces(2);
            line.RightNumber(e.ssbScsKhz, scs);
            line.Spaces(2);
            line.Char(e.pattern);
            line.Spaces(6);  // PATTERN's width after its one letter
            line.Spaces(2);
            if (e.step > 0) {
                line.RightNumber(e.step, step);
            } else {
                line.Spaces(step - 6);
                line.Text("listed");
            }
        }
        line.Char('\n');
        line.EndLine();
    }
}

}  // namespace

bool AppendScanListByLines(std::string& out, Form form, const std::vector<Entry>& entries,
                           const Spill& spill) {
    // A list's entries share a few names: each is looked at once.
    std::string_view band, format;
    for (const Entry& e : entries) {
        if (!scan_text::SameView(band, e.band) || !scan_text::SameView(format, e.format)) {
            if (!Plain(e.band) || !Plain(e.format)) {
                return false;
            }
            band = e.band;
            format = e.format;
        }
    }
    if (entries.empty()) {
        return false;
    }
    const bool nr = entries.front().Nr();
    if (form == Form::Csv) {
        Csv(out, entries, nr, spill);
        return true;
    }
    if (form == Form::Json) {
        Json(out, entries, nr, spill);
        return true;
    }
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t end = i;
        while (end < entries.size() && entries[end].ssbScsKhz == entries[i].ssbScsKhz) {
            ++end;
        }
        const std::span<const Entry> block(entries.data() + i, end - i);
        Table(
            out, [block](const scan::Take& take) { take(block); }, nr, spill);
        i = end;
        if (i < entries.size()) {
            out += "\n";
        }
    }
    return true;
}

std::size_t AppendChannelChunks(std::string& out, Form form, const scan::Chunks& chunks,
                                const Spill& spill) {
    if (form == Form::Plain) {
        if (const std::size_t count = Table(out, chunks, false, spill)) {
            return count;
        }
    } else {
        // One band's channels share its names: the first entry's are
        // looked at.
        std::optional<bool> plain;
        std::size_t count = 0;
        {
            scan_text::Lines line(out, spill);
            chunks([&](scan::Chunk chunk) {
                if (!plain) {
                    plain = Plain(chunk.front().band) && Plain(chunk.front().format);
                    if (*plain && form == Form::Csv) {
                        line.Text("band,format,channel,dl_mhz\r\n");
                        line.EndLine();
                    }
                }
                if (*plain) {
                    count += chunk.size();
                    form == Form::Csv ? CsvLines(line, chunk, false)
                                      : JsonLines(line, chunk, false);
                }
            });
        }
        if (plain.value_or(false)) {
            return count;
        }
    }
    // Names that need quoting, or no channel at all: the column lists, on
    // the list held whole.
    const std::vector<Entry> held = scan::Gathered(chunks);
    AppendScanListByColumns(out, form, held);
    return held.size();
}

}  // namespace tessmark::writer
