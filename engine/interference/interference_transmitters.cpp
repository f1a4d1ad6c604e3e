// SPDX-License-Identifier: GPL-3.0-or-later
// A transmitter read from its fields: a bare frequency, a classic band's
// channel with its system's width, or a 3GPP carrier checked as the
// carrier engine checks it, on the side's transmitting link.
#include <algorithm>

#include "engine/classic/catalogue.h"
#include "engine/classic/query.h"
#include "engine/common/input_text.h"
#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/interference/interference.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/tgpp/tgpp_rows.h"

namespace tessmark::interference {

using classic::BandRef;
using classic::Carrier;
using classic::HasPairedChannels;
using classic::kCdma;
using classic::kGsm;
using classic::kIs136;
using classic::kLte;
using classic::kUmts;
using classic::Lookup;

namespace {

// The highest frequency a transmitter may be given at: 1 THz.
constexpr int kMaxTransmitterMhz = 1000000;

std::string Mhz(std::int64_t hz) {
    return ExactMhzText(hz);
}

// A transmitter's bare frequency, read by the one reader of numbers: whole
// hertz up to 1 THz.
constexpr DecimalField kFrequencyField =
    FrequencyField(Input::Centre, "the frequency", std::int64_t{kMaxTransmitterMhz} * 1'000'000);

// Turns a typed bandwidth into hertz by way of whole kilohertz, the unit the bandwidth tables and
// the carrier request use. A refusal from the number reader is handed on unchanged.
Result<std::int64_t> ReadWidthHz(std::string_view text, std::string_view separator) {
    const auto khz = ReadBandwidthKhz(text, separator, "the bandwidth");
    if (!khz) {
        return khz.refusal();
    }
    return std::int64_t{*khz} * kKhz;
}

// The width of a classic system's carrier.
std::optional<std::int64_t> ClassicWidthHz(std::string_view format) {
    // These widths apply when the user types none. A format not listed here gives an empty result,
    // which ReadClassic answers by asking for a bandwidth.
    if (format == kGsm) {
        return 200'000;
    }
    if (format == kCdma) {
        return 1'250'000;
    }
    if (format == kIs136) {
        return 30'000;
    }
    if (format == kUmts) {
        return kUtraCarrierHz;
    }
    return std::nullopt;  // LTE: the classic tables list no bandwidth per band
}

// Compares in kilohertz, as the table is written, and also asks for a remainder of 0, since
// 5,000,400 Hz divides down to 5000 kHz and would match.
bool IsLteWidth(std::int64_t hz) {
    return std::find(std::begin(tgpp::kEutraBandwidthsKhz), std::end(tgpp::kEutraBandwidthsKhz),
                     hz / kKhz) != std::end(tgpp::kEutraBandwidthsKhz) &&
           hz % kKhz == 0;
}

std::string SideWord(Side side) {
    return side == Side::Ue ? "the phone side" : "the base-station side";
}

// A classic band's channel: the carrier's transmitting frequency and the
// one it receives on.
std::optional<Refusal> ReadClassic(Transmitter& t, const BandRef& band, std::int64_t channel,
                                   std::optional<std::int64_t> widthHz, Side side) {
    // Whether the two links number their channels separately decides both the lookup below and
    // which channel fields are filled in.
    const bool paired = HasPairedChannels(band.format);
    const Link sending = side == Side::Ue ? Link::Uplink : Link::Downlink;
    const Link other = sending == Link::Uplink ? Link::Downlink : Link::Uplink;
    const std::string typed = std::to_string(channel);
    std::optional<Carrier> c;
    if (paired) {
        // The order of the two lookups matters: a number valid on both links must name the carrier
        // transmitted on it, and the other link is a fallback.
        c = Lookup(band, sending, typed);
        if (!c) {
            c = Lookup(band, other, typed);
        }
    } else {
        // With a single numbering the side makes no difference to the lookup; it comes in later,
        // when the frequency is chosen from the row.
        c = Lookup(band, Link::Downlink, typed);
    }
    if (!c) {
        return Refusal{Input::Centre, "channel " + typed + " is no channel of " + band.band};
    }
    if (!widthHz) {
        widthHz = ClassicWidthHz(band.format);
    }
    // Still empty after the default, so the band's system has no width of its own and one must be
    // typed.
    if (!widthHz) {
        return Refusal{
            Input::Bandwidth,
            band.band + " needs a bandwidth: 1.4, 3, 5, 10, 15 or 20 MHz (" + t.given + ":BW)",
            true};
    }
    if (band.format == kLte && !IsLteWidth(*widthHz)) {
        return Refusal{Input::Bandwidth,
                       Mhz(*widthHz) + " MHz is no LTE bandwidth (1.4, 3, 5, 10, 15 or 20 MHz)"};
    }
    const bool tdd = c->exact.dlHz == c->exact.ulHz;
    t.link = tdd ? Link::Tdd : side == Side::Ue ? Link::Uplink : Link::Downlink;
    // A phone sends on the uplink frequency and a base station on the downlink one. For TDD the
    // two are equal and either gives the same centre.
    t.centerHz = side == Side::Ue ? c->exact.ulHz : c->exact.dlHz;
    t.channel = side == Side::Ue && c->ulChan ? *c->ulChan : c->dlChan;
    if (!paired) {
        t.channel = c->dlChan;
    }
    t.bwHz = *widthHz;
    if (!tdd) {
        // The receive side mirrors the choice of centre above. Without paired channels the own
        // channel stays empty, though the own centre is still set, and it is the centre that Hits
        // works from.
        t.ownCenterHz = side == Side::Ue ? c->exact.dlHz : c->exact.ulHz;
        t.ownChannel = paired ? (side == Side::Ue ? std::optional<std::int64_t>(c->dlChan)
                                                  : std::optional<std::int64_t>(c->ulChan))
                              : std::nullopt;
    }
    return std::nullopt;
}

// A 3GPP band's channel, read on the transmitting link first.
std::optional<Refusal> ReadTgpp(Transmitter& t, const tgpp::Band& band, std::int64_t channel,
                                std::optional<std::int64_t> widthHz, Side side) {
    const std::string name = band.name;
    // A phone cannot send in a downlink-only band, nor a base station in an uplink-only one. Past
    // these two tests the sending link is one the band's duplex allows.
    if (side == Side::Ue && band.duplex == tgpp::Duplex::Sdl) {
        return Refusal{Input::Band, name + " is a downlink-only band: nothing transmits there on " +
                                        SideWord(side)};
    }
    if (side == Side::Bs && band.duplex == tgpp::Duplex::Sul) {
        return Refusal{Input::Band, name + " is an uplink-only band: nothing transmits there on " +
                                        SideWord(side)};
    }
    // Must come before the narrowing to 32 bits, where a number above INT32_MAX would no longer be
    // the one typed.
    if (channel < 0 || channel > INT32_MAX) {
        return Refusal{Input::Centre,
                       "channel " + std::to_string(channel) + " is no channel of " + name, true};
    }
    const auto n = static_cast<std::int32_t>(channel);
    // TDD goes in as downlink whichever side is asked, so up is false for it in the rest of the
    // function.
    const Link sending = band.duplex == tgpp::Duplex::Tdd ? Link::Downlink
                         : side == Side::Ue               ? Link::Uplink
                                                          : Link::Downlink;
    std::string why;
    // On failure why may hold the lookup's explanation, which the refusal below appends if it is
    // not empty.
    std::optional<tgpp::Row> row = tgpp::LookupRow(band, sending, n, why);
    // Another link's number names the carrier through its pair; an NR-ARFCN
    // names a frequency, so it is read on the transmitting link alone.
    if (!row && band.duplex == tgpp::Duplex::Fdd && band.format != tgpp::Format::Nr) {
        std::string otherWhy;
        const Link other = sending == Link::Uplink ? Link::Downlink : Link::Uplink;
        row = tgpp::LookupRow(band, other, n, otherWhy);
        // A row found through the receiving link is of use only if it also has a channel on the
        // sending one.
        const bool pairs = row && (sending == Link::Uplink ? row->ulChan : row->dlChan);
        if (row && !pairs) {
            return Refusal{Input::Centre, "channel " + std::to_string(n) + " of " + name +
                                              " has no paired channel that transmits on " +
                                              SideWord(side)};
        }
    }
    if (!row) {
        return Refusal{Input::Centre, "channel " + std::to_string(n) + " is no " +
                                          (sending == Link::Uplink ? "uplink" : "downlink") +
                                          " channel of " + name + (why.empty() ? "" : ": " + why)};
    }
    const bool tdd = band.duplex == tgpp::Duplex::Tdd;
    const bool up = sending == Link::Uplink;
    t.link = tdd ? Link::Tdd : sending;
    // From here on the transmitter carries the channel it sends on, even where its receiving
    // partner was typed.
    t.channel = up ? row->ulChan : row->dlChan;
    t.centerHz = *(up ? row->ulHz : row->dlHz);
    // Only FDD has a separate receive carrier. TDD is recognised by its link in Hits, and one-way
    // bands get no own receiver.
    if (band.duplex == tgpp::Duplex::Fdd) {
        const auto own = up ? row->dlHz : row->ulHz;
        if (own) {
            t.ownCenterHz = *own;
            const auto ownChannel = up ? row->dlChan : row->ulChan;
            if (ownChannel) {
                t.ownChannel = *ownChannel;
            }
        }
    }
    if (band.format == tgpp::Format::Utra) {
        // A typed width is compared, not ignored, so a wrong one is reported instead of being
        // quietly changed to the UTRA width.
        if (widthHz && *widthHz != kUtraCarrierHz) {
            return Refusal{Input::Bandwidth, "a UTRA carrier is " + Mhz(kUtraCarrierHz) +
                                                 " MHz wide, not " + Mhz(*widthHz) + " MHz"};
        }
        t.bwHz = kUtraCarrierHz;
    } else {
        if (!widthHz) {
            return Refusal{Input::Bandwidth,
                           name + " needs a channel bandwidth (" + t.given + ":BW_MHZ)", true};
        }
        // The bandwidth as `carrier` checks it: listed for the band (and an
        // SCS), and the carrier inside the band.
        tgpp::CarrierRequest q;
        q.band = &band;
        // The width came from whole kilohertz, so this division is exact.
        q.bwKhz = static_cast<std::int32_t>(*widthHz / kKhz);
        q.channel = static_cast<std::int32_t>(*t.channel);
        q.uplink = up;
        // Only the faults and the caveat are taken from the placed carrier, so SSB positions are
        // not asked for.
        q.ssbPositions = false;
        if (band.format == tgpp::Format::Nr) {
            // The spacing follows from the band and the bandwidth, as the user types none. No
            // default means the width is not offered there, and the request is not placed.
            q.scsKhz = tgpp::DefaultScs(band, q.bwKhz);
            if (!q.scsKhz) {
                return Refusal{Input::Bandwidth,
                               Mhz(*widthHz) + " MHz is listed at no SCS in " + band.shortName};
            }
        }
        // Success here says that the carrier could be worked out, not that it is allowed; the
        // fault tests that follow must stay.
        const auto c = tgpp::PlaceCarrier(q);
        if (!c) {
            return c.refusal();
        }
        // A bandwidth the band does not list, or a carrier that leaves it.
        if (const auto* f = c->FaultOf(tgpp::CarrierFault::Kind::Bandwidth)) {
            return Refusal{Input::Bandwidth, f->text};
        }
        // A centre off the raster of the carrier's SCS, or not allowed.
        for (const auto kind : {tgpp::CarrierFault::Kind::Raster, tgpp::CarrierFault::Kind::Fit}) {
            if (const auto* f = c->FaultOf(kind)) {
                return Refusal{Input::Centre, f->text};
            }
        }
        // Reached only when none of the three faults was found. UTRA carriers skip this branch and
        // keep an empty caveat.
        t.caveat = c->caveat;
        t.bwHz = *widthHz;
    }
    return std::nullopt;
}

}  // namespace

std::string_view SideName(Side side) {
    return side == Side::Ue ? "ue" : "bs";
}

std::string TransmitterFields::Written() const {
    // The parts are trimmed and joined by colons, with no colon for an empty band or width, so a
    // bare 1747.5 with 20 reads "1747.5:20".
    const std::string b = Trimmed(band);
    const std::string w = Trimmed(bandwidthMhz);
    return (b.empty() ? "" : b + ":") + Trimmed(channel) + (w.empty() ? "" : ":" + w);
}

Result<TransmitterFields> SplitWritten(std::string_view written) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Reaching the end of the text counts as a separator, which closes the last part. "B17:23790:"
    // therefore has three parts, the third empty, and is read as having no typed bandwidth.
    for (std::size_t i = 0; i <= written.size(); ++i) {
        if (i == written.size() || written[i] == ':') {
            parts.push_back(Trimmed(written.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (parts.size() < 2 || parts.size() > 3) {
        return Refusal{Input::Transmitter,
                       "a transmitter is BAND:CHANNEL[:BW_MHZ] or MHZ:BW_MHZ, not " +
                           QuotedInput(Trimmed(written)),
                       true};
    }
    // Two parts whose first is a number: a bare frequency.
    if (parts.size() == 2 && !parts[0].empty() &&
        parts[0].find_first_not_of("0123456789.-") == std::string::npos) {
        // A first part made of digits, points and minus signs is a frequency when just two parts
        // are given. The test for an empty one is needed because an empty text contains no other
        // character and would pass as a number.
        return TransmitterFields{"", parts[0], parts[1]};
    }
    return TransmitterFields{parts[0], parts[1], parts.size() == 3 ? parts[2] : ""};
}

Result<Transmitter> ReadTransmitter(const TransmitterFields& fields, Side side) {
    Transmitter t;
    // The readers called below build their messages from this text, so it has to be set first.
    t.given = fields.Written();
    const std::string& sep = fields.decimalSeparator;
    const std::string bandText = Trimmed(fields.band);
    const std::string channelText = Trimmed(fields.channel);
    const std::string widthText = Trimmed(fields.bandwidthMhz);
    // A bare frequency: MHz and a bandwidth.
    if (bandText.empty()) {
        if (channelText.empty()) {
            return Refusal{Input::Band, "a transmitter needs a band, or a frequency in MHz", true};
        }
        const auto hz = ReadDecimal(channelText, sep, kFrequencyField);
        if (!hz) {
            return hz.refusal();
        }
        // Zero passes the number reader but is no carrier, so it is refused here.
        if (*hz == 0) {
            return Refusal{Input::Centre,
                           "the frequency " + QuotedInput(channelText) + " is not above 0", true};
        }
        // With no band there is no system to imply a width, so it cannot be left out.
        if (widthText.empty()) {
            return Refusal{Input::Bandwidth, "a bare frequency needs a channel bandwidth in MHz",
                           true};
        }
        const auto width = ReadWidthHz(widthText, sep);
        if (!width) {
            return width.refusal();
        }
        t.centerHz = *hz;
        t.bwHz = *width;
        t.lowHz = t.centerHz - t.bwHz / 2;
        t.highHz = t.centerHz + (t.bwHz - t.bwHz / 2);
        // Returns with no band, link or own centre, so a bare frequency forms products but has no
        // receiver of its own and no band edges to keep to.
        return t;
    }
    t.band = FindAnyBand(bandText);
    if (!t.band) {
        return Refusal{Input::Band, UnknownBandText(bandText, false), true};
    }
    const auto channel = ReadChannelNumber(channelText, sep);
    if (!channel) {
        return Refusal{Input::Centre,
                       "the channel " + QuotedInput(channelText) + " of " + t.band.Name() + " is " +
                           channel.refusal().message,
                       true};
    }
    // A width left out stays empty instead of becoming 0, so the readers can tell it from a typed
    // one and choose a default or refuse.
    std::optional<std::int64_t> width;
    if (!widthText.empty()) {
        const auto read = ReadWidthHz(widthText, sep);
        if (!read) {
            return read.refusal();
        }
        width = *read;
    }
    // Both readers fill t in place and return a refusal only on failure. They set the centre, the
    // width and the link, which the lines below depend on.
    if (auto refused = t.band.classic != nullptr
                           ? ReadClassic(t, *t.band.classic, *channel, width, side)
                           : ReadTgpp(t, *t.band.tgpp, *channel, width, side)) {
        return *std::move(refused);
    }
    t.lowHz = t.centerHz - t.bwHz / 2;
    // Takes the rest of the width and not a second half, so no hertz is lost to rounding.
    t.highHz = t.centerHz + (t.bwHz - t.bwHz / 2);
    if (t.band.tgpp != nullptr) {
        // The link is read without a test, as ReadTgpp sets it before it succeeds. Classic bands
        // are not held to a plan here.
        const tgpp::LinkPlan& plan = t.band.tgpp->Plan(*t.link);
        if (t.lowHz < plan.lowHz || t.highHz > plan.highHz) {
            return Refusal{Input::Centre,
                           tgpp::LeavesBandText(t.lowHz, t.highHz, t.band.Name(), plan)};
        }
    }
    return t;
}

}  // namespace tessmark::interference
