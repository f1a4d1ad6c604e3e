// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/planner/carrier_planner.h"

#include <algorithm>
#include <cmath>

#include "engine/common/number_text.h"
#include "engine/common/raster_math.h"
#include "engine/search/search.h"

namespace tessmark::planner {

namespace {

// A bandwidth as typed or as a choice shows it: "100", "1,4", "100 MHz",
// "100 MHz (unverified)".
Result<std::int32_t> ReadTypedBandwidth(std::string_view typed, std::string_view separator) {
    // The bracketed note is cut first because the suffix test looks only at the end of the text:
    // "100 MHz (unverified)" becomes "100 MHz", then "100". The unit match is case-sensitive.
    std::string text = Trimmed(typed);
    if (const auto note = text.find('('); note != std::string::npos) {
        text = Trimmed(text.substr(0, note));
    }
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "MHz") == 0) {
        text = Trimmed(text.substr(0, text.size() - 3));
    }
    // Reached by an empty box, and also by text that held only a unit or a note, such as "MHz".
    if (text.empty()) {
        return Refusal{Input::Bandwidth, "type a channel bandwidth in MHz"};
    }
    return ReadBandwidthKhz(text, separator, "the bandwidth");
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        out += (out.empty() ? "" : "; ") + p;
    }
    return out;
}

// The fitting centres of the request's carrier (none when no SCS lists its
// bandwidth). An edit asks for the same list again and again (each step of
// the centre, each digit typed): the last one is kept.
const std::vector<std::int32_t>& Fitting(const tgpp::CarrierRequest& request) {
    // The key is the band, bandwidth, SCS and link direction. The returned reference points into
    // this per-thread store, so a call on the same thread with a different key replaces the list
    // under a reference still held.
    struct Last {
        const tgpp::Band* band = nullptr;
        std::int32_t bwKhz = 0;
        std::optional<int> scsKhz;
        bool uplink = false;
        std::vector<std::int32_t> centres;
    };
    thread_local Last last;
    if (last.band != request.band || last.bwKhz != request.bwKhz || last.scsKhz != request.scsKhz ||
        last.uplink != request.uplink) {
        tgpp::CarrierRequest q = request;
        // The centre is not part of the key, so it is cleared before asking. Otherwise the kept
        // list could depend on the centre of whichever request came first.
        q.channel.reset();
        q.centerHz.reset();
        auto fitting = tgpp::FittingCentres(q);
        // A failed search is kept as an empty list, so callers see "no centre fits" and the same
        // request is not searched again.
        last = {request.band, request.bwKhz, request.scsKhz, request.uplink,
                fitting ? *std::move(fitting) : std::vector<std::int32_t>{}};
    }
    return last.centres;
}

// Gets a channel's frequency by placing the whole carrier there, with the request's other
// settings, uplink included, left as they are. The SS/PBCH positions are switched off because only
// the centre is read. None when the carrier can't be placed.
std::optional<std::int64_t> HzOfChannel(const tgpp::CarrierRequest& q, std::int32_t channel) {
    tgpp::CarrierRequest one = q;
    one.channel = channel;
    one.centerHz.reset();
    one.ssbPositions = false;
    const auto c = tgpp::PlaceCarrier(one);
    return c ? std::optional<std::int64_t>(c->centerHz) : std::nullopt;
}

}  // namespace

namespace {

// The plan refused at one input: the window marks it and shows why.
Answer& Refuse(Answer& a, Refusal why) {
    // The message is copied before the refusal is moved from; swapping these two lines would leave
    // the status without its text.
    a.status = why.message;
    a.refusal = std::move(why);
    return a;
}

}  // namespace

// Fills the answer in stages and returns at the first input refused, keeping what was filled so
// far. A refusal at the centre therefore still carries the band, both choice lists and the
// request.
Answer Plan(const Inputs& in) {
    Answer a;
    const std::string bandText = Trimmed(in.band);
    if (bandText.empty()) {
        return Refuse(a, {Input::Band, "Type a band: n78, B3, NR Band n41, ...", true});
    }
    const tgpp::Band* band = tgpp::FindBand(bandText);
    if (band == nullptr) {
        return Refuse(a, {Input::Band, UnknownBandText(bandText, true), true});
    }
    if (band->format == tgpp::Format::Utra) {
        return Refuse(a,
                      {Input::Band,
                       band->name + " is a UTRA band: the planner places NR and E-UTRA carriers"});
    }
    a.band = band;
    const bool nr = band->format == tgpp::Format::Nr;
    a.scs = ScsChoices(*band);

    // Read here because the default SCS depends on it, but a refusal waits until the bandwidth
    // choices are filled, so an unreadable bandwidth still gets a list to choose from.
    const auto bwRead = ReadTypedBandwidth(in.bandwidthMhz, in.decimalSeparator);
    const auto bwKhz = bwRead ? std::optional<std::int32_t>(*bwRead) : std::nullopt;
    std::optional<int> scs = nr ? in.scsKhz : std::optional<int>(15);
    if (nr && !scs && bwKhz) {
        scs = tgpp::DefaultScs(*band, *bwKhz);
    }
    // The last resort when no bandwidth was read or it has no default SCS: the lowest SCS on
    // offer. front() is valid because ScsChoices never returns an empty list.
    if (nr && !scs) {
        scs = a.scs.front().khz;
    }
    a.bandwidths = BandwidthChoices(*band, *scs);
    if (!bwRead) {
        return Refuse(a, bwRead.refusal());
    }
    // Checks subCarrierSpacingCommon and offsetToCarrier on their own, before the centre is looked
    // at. A refusal here leaves the answer without a request, so StepCentre finds nothing and
    // SnapToBand leaves the centre alone.
    if (nr) {
        tgpp::CarrierRequest asked;
        asked.band = band;
        asked.scsCommonKhz = in.scsCommonKhz;
        asked.offsetToCarrier = in.offsetToCarrier;
        if (const auto refused = tgpp::NrRequestRefusal(asked)) {
            return Refuse(a, *refused);
        }
    }

    tgpp::CarrierRequest q;
    q.band = band;
    q.bwKhz = *bwRead;
    if (nr) {
        q.scsKhz = scs;
        q.scsCommonKhz = in.scsCommonKhz;
        q.offsetToCarrier = in.offsetToCarrier;
    }
    const std::string centre = Trimmed(in.centre);
    if (centre.empty()) {
        // The request is stored even without a centre: StepCentre and SnapToBand need only its
        // band, bandwidth and SCS to find the centres that fit.
        a.request = q;
        return Refuse(
            a, {Input::Centre,
                in.centreInMhz ? "Type the centre in MHz (B and T jump to the band's ends)"
                               : std::string("Type the centre's ") + (nr ? "NR-ARFCN" : "EARFCN") +
                                     " (B and T jump to the band's ends)",
                true});
    }
    if (in.centreInMhz) {
        const auto hz =
            ReadDecimal(centre, in.decimalSeparator,
                        FrequencyField(Input::Centre, "the centre", tgpp::kMaxCentreHz));
        if (!hz) {
            a.request = q;
            return Refuse(a, hz.refusal());
        }
        q.centerHz = *hz;
    } else {
        const auto read = ReadChannelNumber(centre, in.decimalSeparator);
        // The test for a failed read must come first, since the second one dereferences the
        // result. The upper bound keeps the narrowing to 32 bits below from changing the number.
        if (!read || *read > INT32_MAX) {
            a.request = q;
            return Refuse(a, {Input::Centre,
                              std::string("the channel \"") + centre + "\" is " +
                                  (!read ? read.refusal().message : "out of range"),
                              true});
        }
        q.channel = static_cast<std::int32_t>(*read);
    }
    a.request = q;
    auto placed = tgpp::PlaceCarrier(q);
    if (!placed) {
        return Refuse(a, placed.refusal());
    }
    a.carrier = *std::move(placed);
    const tgpp::CarrierGeometry& c = *a.carrier;
    // An EARFCN of the uplink places an uplink carrier: its centres are
    // the uplink's.
    a.request->uplink = c.link == Link::Uplink && band->duplex == tgpp::Duplex::Fdd;
    // A frequency between channels: the raster fault names the channels
    // either side that hold the carrier.
    std::string near;
    // StepCentre reads both the request and the carrier from the answer, so this has to follow the
    // storing of both and the setting of the uplink flag. The text takes the form "636666 at
    // 3549.99 MHz and 636668 at 3550.02 MHz", or one half of it at the end of the list.
    if (!c.channel && c.fits) {
        for (const Step way : {Step::Down, Step::Up}) {
            if (const auto to = StepCentre(a, way)) {
                near += (near.empty() ? "" : " and ") + std::to_string(to->channel) + " at " +
                        ExactMhzText(to->hz, in.decimalSeparator) + " MHz";
            }
        }
    }
    std::vector<std::string> faults;
    for (const tgpp::CarrierFault& f : c.faults) {
        const bool nearest = f.kind == tgpp::CarrierFault::Kind::Raster && !near.empty();
        faults.push_back(nearest ? f.Reason() + ": nearest " + near : f.text);
    }
    if (!c.fits) {
        // The nearest centre that holds the carrier.
        const std::vector<std::int32_t>& fitting = Fitting(*a.request);
        if (fitting.empty()) {
            faults.push_back("no centre of " + band->shortName + " holds " + MhzOfKhz(c.bwKhz) +
                             " MHz");
        } else if (c.channel) {
            // The search needs the list in ascending order. With centres from 100 to 200, channel
            // 90 gives 100; channel 250 runs past the end, which must not be dereferenced, and
            // gives 200.
            const std::int32_t n = *c.channel;
            const auto above = std::lower_bound(fitting.begin(), fitting.end(), n);
            const std::int32_t nearest = above == fitting.end() ? fitting.back() : *above;
            faults.push_back("the nearest centre that fits is " + std::to_string(nearest));
        }
    }
    // The bandwidth is blamed only when it is known to be unlisted; an unset bwListed points to
    // the centre. The carrier stays in the answer beside the refusal, so a caller must check both
    // to know that the plan is valid.
    if (!faults.empty()) {
        // The carrier is placed, but not valid: the input to change.
        return Refuse(
            a, {c.bwListed && !*c.bwListed ? Input::Bandwidth : Input::Centre, Joined(faults)});
    }
    a.status = band->shortName + ": " + MhzOfKhz(c.bwKhz) + " MHz at " + std::to_string(c.scsKhz) +
               " kHz, " + std::to_string(c.nRb) + " resource blocks, fits the band";
    if (c.ssb) {
        a.status += ", " + std::to_string(c.ssb->size()) + " SS/PBCH block position" +
                    (c.ssb->size() == 1 ? "" : "s");
    }
    return a;
}

// Works in the order SCS, bandwidth, centre, because the widths depend on the SCS and the fitting
// centres on both. An unknown or UTRA band returns the inputs untouched.
Inputs SnapToBand(const Inputs& inputs, std::optional<std::int64_t> previousCentreHz) {
    Inputs in = inputs;
    const tgpp::Band* band = tgpp::FindBand(Trimmed(in.band));
    if (band == nullptr || band->format == tgpp::Format::Utra) {
        return in;
    }
    const bool nr = band->format == tgpp::Format::Nr;
    // An SCS the band lists, else the default.
    if (!nr) {
        in.scsKhz.reset();
    } else if (in.scsKhz) {
        const auto choices = ScsChoices(*band);
        if (std::none_of(choices.begin(), choices.end(),
                         [&](const Choice& c) { return c.khz == *in.scsKhz; })) {
            in.scsKhz.reset();
        }
    }
    // The nearest bandwidth the band lists at that SCS (or at its default).
    const auto typed = ReadTypedBandwidth(in.bandwidthMhz, in.decimalSeparator);
    // An unreadable bandwidth counts as 0, which lies nearest to the smallest width, so that one
    // is chosen below.
    const std::int32_t wantKhz = typed ? *typed : 0;
    const int scs = in.scsKhz ? *in.scsKhz
                    : nr ? tgpp::DefaultScs(*band, wantKhz).value_or(ScsChoices(*band).front().khz)
                         : 15;
    const auto widths = BandwidthChoices(*band, scs);
    if (!widths.empty() && std::none_of(widths.begin(), widths.end(),
                                        [&](const Choice& c) { return c.khz == wantKhz; })) {
        // With 5, 10, 15 and 20 MHz listed, 12 MHz goes to 10 (a gap of 2 against 3). On a tie the
        // earlier entry wins. The subtraction is widened to 64 bits so that it can't overflow.
        const auto nearest =
            std::min_element(widths.begin(), widths.end(), [&](const Choice& a, const Choice& b) {
                return std::abs(std::int64_t{a.khz} - wantKhz) <
                       std::abs(std::int64_t{b.khz} - wantKhz);
            });
        in.bandwidthMhz = ExactMhzText(std::int64_t{nearest->khz} * kKhz, in.decimalSeparator);
    }
    // The centre: kept where it plans a valid carrier, else the fitting
    // one nearest the carrier's frequency before.
    const Answer a = Plan(in);
    if (a.carrier && !a.refusal) {
        return in;
    }
    if (!a.request) {
        return in;
    }
    const std::vector<std::int32_t>& fitting = Fitting(*a.request);
    if (fitting.empty()) {
        return in;
    }
    // The middle entry is used when there is no earlier frequency, and stays if none of the
    // channels can be placed.
    std::int32_t best = fitting[fitting.size() / 2];
    if (previousCentreHz) {
        std::int64_t bestGap = INT64_MAX;
        for (const std::int32_t n : fitting) {
            if (const auto hz = HzOfChannel(*a.request, n)) {
                const std::int64_t gap = std::abs(*hz - *previousCentreHz);
                // The strict comparison keeps the first of two equally near channels, which is the
                // lower one.
                if (gap < bestGap) {
                    bestGap = gap;
                    best = n;
                }
            }
        }
    }
    if (in.centreInMhz) {
        in.centre = ExactMhzText(HzOfChannel(*a.request, best).value_or(0), in.decimalSeparator);
    } else {
        in.centre = std::to_string(best);
    }
    return in;
}

// Finds the target channel in the fitting list, then its frequency; if either is missing there is
// no step. The answer needs a request but not a carrier, so the keys also work while the centre is
// empty.
std::optional<Centre> StepCentre(const Answer& answer, Step step) {
    if (!answer.request) {
        return std::nullopt;
    }
    const std::vector<std::int32_t>& fitting = Fitting(*answer.request);
    if (fitting.empty()) {
        return std::nullopt;
    }
    std::optional<std::int32_t> to;
    // False both without a carrier and for a carrier between channels; the branch below tells the
    // two apart.
    const bool onChannel = answer.carrier && answer.carrier->channel;
    const std::int32_t from = onChannel ? *answer.carrier->channel : 0;
    if (step == Step::Lowest) {
        to = fitting.front();
    } else if (step == Step::Highest) {
        to = fitting.back();
    } else if (!onChannel) {
        // No centre yet, or one between channels: the first channel past it
        // (channel numbers rise with frequency along a link).
        if (answer.carrier) {
            const std::int64_t hz = answer.carrier->centerHz;
            // A binary search, so only a few channels are placed rather than the whole list. It
            // stops at the first channel above the frequency; the entry before it is the step
            // down.
            const auto above = std::partition_point(
                fitting.begin(), fitting.end(),
                [&](std::int32_t n) { return HzOfChannel(*answer.request, n).value_or(0) <= hz; });
            if (step == Step::Up && above != fitting.end()) {
                to = *above;
            } else if (step == Step::Down && above != fitting.begin()) {
                to = *(above - 1);
            }
        } else {
            // With no carrier to start from, up enters the list at its lowest centre and down at
            // its highest.
            to = step == Step::Up ? fitting.front() : fitting.back();
        }
    } else if (step == Step::Up) {
        // upper_bound passes over the current channel itself and also works when that channel is
        // not in the list: with 100 and 110, both 100 and 105 step up to 110, and 110 has no step.
        const auto above = std::upper_bound(fitting.begin(), fitting.end(), from);
        if (above != fitting.end()) {
            to = *above;
        }
    } else {
        // lower_bound stops at the current channel or the first one above it, so the entry before
        // is strictly lower: 110 steps down to 100.
        const auto below = std::lower_bound(fitting.begin(), fitting.end(), from);
        if (below != fitting.begin()) {
            to = *(below - 1);
        }
    }
    if (!to) {
        return std::nullopt;
    }
    const auto hz = HzOfChannel(*answer.request, *to);
    if (!hz) {
        return std::nullopt;
    }
    return Centre{*to, *hz};
}

// Each flag and each value is its own argument. The request's band must be set, as it is read
// without a check. Optional settings are written only when present, and a zero offsetToCarrier is
// left out.
std::vector<std::string> CarrierCommand(const tgpp::CarrierRequest& q) {
    std::vector<std::string> args{"carrier", q.band->shortName, "--bw", MhzOfKhz(q.bwKhz)};
    if (q.band->format == tgpp::Format::Nr) {
        if (q.scsKhz) {
            args.insert(args.end(), {"--scs", std::to_string(*q.scsKhz)});
        }
        if (q.scsCommonKhz) {
            args.insert(args.end(), {"--scs-common", std::to_string(*q.scsCommonKhz)});
        }
        if (q.offsetToCarrier != 0) {
            args.insert(args.end(), {"--offset-to-carrier", std::to_string(q.offsetToCarrier)});
        }
    }
    // A channel takes precedence over a frequency, so at most one of the two is written.
    if (q.channel) {
        args.insert(args.end(), {"--channel", std::to_string(*q.channel)});
    } else if (q.centerHz) {
        args.insert(args.end(), {"--mhz", ExactMhzText(*q.centerHz)});
    }
    if (q.uplink) {
        args.push_back("--uplink");
    }
    return args;
}

}  // namespace tessmark::planner
