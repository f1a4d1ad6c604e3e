// SPDX-License-Identifier: GPL-3.0-or-later
// The 3GPP catalogue (E-UTRA, UTRA and NR) as one include: its bands, their
// channel rows, the search by frequency and the synchronization raster.
#pragma once

#include "engine/tgpp/tgpp_bands.h"
#include "engine/tgpp/tgpp_rows.h"
#include "engine/tgpp/tgpp_search.h"
#include "engine/tgpp/tgpp_sync_raster.h"
