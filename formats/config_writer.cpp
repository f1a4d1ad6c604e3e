// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/config_writer.h"

#include "formats/oai/oai_writer.h"
#include "formats/srsran/srsran_writer.h"

namespace tessmark::formats {

// Hands a planned carrier to the writer of the requested syntax and returns its text unchanged;
// RRC lines are also the result for any value outside the enumeration.
std::string ConfigurationIn(ConfigSyntax syntax, const RrcRow& row) {
    switch (syntax) {
        case ConfigSyntax::Oai:
            return OaiConfiguration(row);
        case ConfigSyntax::Srsran:
            return SrsranConfiguration(row);
        case ConfigSyntax::Rrc:
            break;
    }
    return RrcConfiguration(row);
}

}  // namespace tessmark::formats
