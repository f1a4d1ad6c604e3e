// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/bookmark_names.h"

namespace tessmark::formats {

// A name or tag gqrx splits on neither ';' nor ','.
std::string Clean(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = c == ';' || c == ',' || c == '\n' || c == '\r' ? ' ' : c;
    }
    return out;
}

// The word an entry's number follows in its name: "n41 GSCN 6246 15 kHz",
// "B3 EARFCN 1575".
std::string_view NumberWord(const scan::Entry& e) {
    return e.Nr()                 ? " GSCN "
           : e.format == "E-UTRA" ? " EARFCN "
           : e.format == "UTRA"   ? " UARFCN "
                                  : " ch ";
}

// An entry's name after its start (`prefix`: the band's name made safe and
// the word for its number).
void NameInto(writer::TextOut& out, std::string_view prefix, const scan::Entry& e) {
    out.Text(prefix);
    if (e.Nr()) {
        out.Int(e.gscn);
        out.Char(' ');
        out.Int(e.ssbScsKhz);
        out.Text(" kHz");
        return;
    }
    out.Int(e.channel);
}

// A colour a format, for tags (#rrggbb) and band plans (#aarrggbb).
std::string_view ColourOf(std::string_view format) {
    return format == "NR"       ? "1f77b4"
           : format == "E-UTRA" ? "2ca02c"
           : format == "UTRA"   ? "ff7f0e"
                                : "9467bd";
}

}  // namespace tessmark::formats
