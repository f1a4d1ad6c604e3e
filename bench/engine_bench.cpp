// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's cost: the band cycle of every band, one calculation, the
// list search on the longest list, the search by frequency, and a full JSON
// dump of every channel.
// Prints Markdown rows (name, iterations, time per operation).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ostream>
#include <streambuf>

#include "cli/cli.h"
#include "engine/classic/catalogue.h"
#include "engine/classic/query.h"
#include "engine/interference/interference.h"
#include "engine/search/search.h"
#include "engine/tgpp/tgpp.h"
#include "engine/tgpp/tgpp_carrier.h"
#include "engine/timing/carrier_time.h"
#include "engine/timing/lte_tdd.h"
#include "engine/timing/nr_tdd.h"
#include "tests/support/headless_view.h"

using tessmark::classic::AllBands;

namespace {

using Bench = tessmark::HeadlessCalculator;

void UpdateBand(benchmark::State& state, tessmark::classic::BandRef band) {
    Bench b;
    b.calc.ChooseBand(band.format, band.band);
    for (auto _ : state) {
        b.calc.UpdateBand();
    }
}

// The longest list with its last entry: the search walks all 1597 entries.
void PrepareTacsLastChannel(Bench& b) {
    b.calc.ChooseBand("CDMA", "TACS (Japan)");
    b.calc.CommitChannel("799");
}

void CalcFreq(benchmark::State& state) {
    Bench b;
    PrepareTacsLastChannel(b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.calc.CalcFreq());
    }
}

void FindChanIndex(benchmark::State& state) {
    Bench b;
    PrepareTacsLastChannel(b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.calc.FindChanIndex());
    }
}

class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The search by frequency across all sixty bands, solved per range.
void FindCarriers(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessmark::classic::FindCarriers(936'400'000, 1'000));
    }
}

// The same over the 3GPP tables: carriers and SSB positions.
void FindTgpp(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessmark::tgpp::FindRows(936'399'000, 936'401'000));
        benchmark::DoNotOptimize(tessmark::tgpp::FindSsb(936'399'000, 936'401'000));
    }
}

// The one search over both catalogues, as find and the Carrier Finder ask
// it: a frequency on a raster, one between channels (with the nearest
// channels of every band there), and a channel number.
void Search(benchmark::State& state, std::int64_t hz) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessmark::SearchFrequency(hz, 1'000, {}));
    }
}

void SearchEarfcn(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessmark::SearchChannel(tessmark::NumberKind::Earfcn, 1575, {}));
    }
}

// One carrier's full answer: n78, 100 MHz at 30 kHz, every SSB position
// with its CORESET#0 indices.
void Carrier(benchmark::State& state) {
    tessmark::tgpp::CarrierRequest q;
    q.band = tessmark::tgpp::FindBand("n78");
    q.bwKhz = 100'000;
    q.scsKhz = 30;
    q.channel = 636666;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tessmark::tgpp::PlaceCarrier(q));
    }
}

// Four transmitters at order 5 with harmonics to 5, read, multiplied out
// and laid over every band of the 3GPP tables.
void Interference(benchmark::State& state) {
    using namespace tessmark::interference;
    for (auto _ : state) {
        std::vector<Transmitter> tx;
        for (const char* given : {"B3:19575:20", "n78:636666:100", "B20:24300:10", "1747.5:5"}) {
            tx.push_back(*ReadTransmitter(*SplitWritten(given), Side::Ue));
        }
        const auto products = Products(tx, 5, 5);
        benchmark::DoNotOptimize(Hits(tx, products, Check{}));
    }
}

// A TDD pattern laid out and checked: NR's first worked value in n78 with
// a second pattern, and an E-UTRA configuration.
void NrTdd(benchmark::State& state) {
    using namespace tessmark::timing;
    const NrTddConfig c{30, {3000, 3, 6, 2, 4}, TddPattern{2000, 4, 0, 0, 0}};
    const tessmark::tgpp::Band* n78 = tessmark::tgpp::FindBand("n78");
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayOutNrTdd(c, n78));
    }
}

void LteTdd(benchmark::State& state) {
    using namespace tessmark::timing;
    const tessmark::tgpp::Band& b40 = *tessmark::tgpp::FindBand("B40");
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayOutLteTdd({2, 7}, b40));
    }
}

// A carrier in time: placed, then its burst and SIB1's occasions.
void CarrierInTime(benchmark::State& state) {
    tessmark::tgpp::CarrierRequest q;
    q.band = tessmark::tgpp::FindBand("n78");
    q.bwKhz = 100'000;
    q.scsKhz = 30;
    q.channel = 636666;
    tessmark::timing::CarrierTimeRequest t;
    t.coreset0 = 10;
    t.searchSpaceZero = 4;
    for (auto _ : state) {
        const auto carrier = tessmark::tgpp::PlaceCarrier(q);
        benchmark::DoNotOptimize(tessmark::timing::TimeOfCarrier(*carrier, nullptr, t, true));
    }
}

void TddCommand(benchmark::State& state) {
    NullBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        tessmark::cli::RunCli(
            {"tdd", "n78", "--scs", "30", "--period", "5", "--dl-slots", "7", "--dl-symbols", "6",
             "--ul-slots", "2", "--ul-symbols", "4", "--json"},
            out, out);
    }
}

void FindCommand(benchmark::State& state) {
    NullBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        tessmark::cli::RunCli({"find", "936.4"}, out, out);
    }
}

void DumpJson(benchmark::State& state) {
    NullBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        tessmark::cli::RunCli({"dump", "--json"}, out, out);
    }
}

class MarkdownReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const double ns =
                r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond   ? 1e3
                                           : r.time_unit == benchmark::kMillisecond ? 1e6
                                           : r.time_unit == benchmark::kSecond      ? 1e9
                                                                                    : 1.0);
            const char* unit = ns >= 1e6 ? "ms" : ns >= 1e3 ? "µs" : "ns";
            const double shown = ns >= 1e6 ? ns / 1e6 : ns >= 1e3 ? ns / 1e3 : ns;
            std::printf("| %s | %lld | %.2f %s |\n", r.benchmark_name().c_str(),
                        static_cast<long long>(r.iterations), shown, unit);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (const tessmark::classic::BandRef& band : tessmark::classic::AllBands()) {
        benchmark::RegisterBenchmark(("UpdateBand/" + band.band).c_str(), UpdateBand, band);
    }
    benchmark::RegisterBenchmark("CalcFreq/TACS (Japan) channel 799", CalcFreq);
    benchmark::RegisterBenchmark("FindChanIndex/TACS (Japan) last of 1597", FindChanIndex);
    benchmark::RegisterBenchmark("FindCarriers/936.4 MHz within 1 kHz, all 60 bands", FindCarriers);
    benchmark::RegisterBenchmark("tgpp::FindRows and FindSsb/936.4 MHz, all 176 bands", FindTgpp);
    benchmark::RegisterBenchmark("Search/1842.5 MHz (on a raster), both catalogues", Search,
                                 std::int64_t{1'842'500'000});
    benchmark::RegisterBenchmark("Search/3500.003 MHz (off every raster, nearest channels)", Search,
                                 std::int64_t{3'500'003'000});
    benchmark::RegisterBenchmark("Search/EARFCN 1575, both catalogues", SearchEarfcn);
    benchmark::RegisterBenchmark("Carrier/n78 100 MHz at 30 kHz, 63 SSB positions with CORESET#0",
                                 Carrier);
    benchmark::RegisterBenchmark(
        "Interference/4 transmitters, order 5, harmonics to 5, every 3GPP band", Interference);
    benchmark::RegisterBenchmark("timing::LayOutNrTdd/n78, 3 ms + 2 ms at 30 kHz", NrTdd);
    benchmark::RegisterBenchmark("timing::LayOutLteTdd/B40, configuration 2, special 7", LteTdd);
    benchmark::RegisterBenchmark("tessmark-cli tdd n78 ... --json (in process)", TddCommand);
    benchmark::RegisterBenchmark(
        "Carrier in time/n78 100 MHz placed, its burst and SIB1 (pdcch-ConfigSIB1 164)",
        CarrierInTime);
    benchmark::RegisterBenchmark("tessmark-cli find 936.4, both catalogues (in process)",
                                 FindCommand);
    benchmark::RegisterBenchmark("tessmark-cli dump --json (37166 rows)", DumpJson)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    MarkdownReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
