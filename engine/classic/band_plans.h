// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the plan of a format and band name across the family tables, and
// runs its plan step or its branch.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "engine/classic/catalogue.h"
#include "engine/classic/lte_plans.h"
#include "engine/classic/single_number_plans.h"
#include "engine/classic/umts_plans.h"

namespace tessmark::classic {

using BandRow = std::variant<const SingleNumberBand*, const UmtsBand*, const LteBand*>;

// The table row of a band of the catalogue (none for a band it lacks, its
// name under another format included).
std::optional<BandRow> PlanOf(const BandRef& band);

ChannelPlan BuildChannelPlan(const BandRow& row);
Conversion ConvertChannel(const BandRow& row, std::int32_t channel, bool uplinkActive);
ExactCarrier ConvertChannelHz(const BandRow& row, std::int32_t channel, bool uplinkActive);
// Appends the downlink-list channels whose `link` carrier, as the downlink box
// computes it, lies in [loHz, hiHz], solved per range rather than by trying
// every channel.
void FindChannels(const BandRow& row, Link link, std::int64_t loHz, std::int64_t hiHz,
                  std::vector<std::int32_t>& out);
// The position of a downlink-list channel, or none.
std::optional<std::int32_t> ListIndex(const BandRow& row, std::int32_t dlChannel);
// The envelope of a link's carriers, as the family computes it.
std::pair<std::int64_t, std::int64_t> LinkSpanHz(const BandRow& row, Link link);

}  // namespace tessmark::classic
