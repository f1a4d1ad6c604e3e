// SPDX-License-Identifier: GPL-3.0-or-later
// A value, or why not. Every reader of the engine (a carrier, a
// transmitter, a typed number, the planner's inputs) answers with a Result:
// either its value, or a Refusal naming the input to change and saying why,
// so that the command line picks its exit status and a window marks its
// own field from the same answer, with no table between them.
//
// One request: PlaceCarrier gets offsetToCarrier 5000; it answers
// Refusal{Input::OffsetToCarrier, "offsetToCarrier is 0 to 2199 ...",
// usage}; the command line exits 2 with the text, the Carrier Planner
// marks its offsetToCarrier box and shows the text in its status line.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tessmark {

// The inputs a request is made of, in every door. It grows with the inputs
// later requests take.
enum class Input {
    Band,
    Scs,
    Bandwidth,
    Centre,  // a centre channel or frequency, or absoluteFrequencyPointA
    ScsCommon,
    OffsetToCarrier,
    OffsetToPointA,
    Kssb,
    Coreset0,
    Transmitter,  // the whole of a transmitter as written, not one of its parts
    Tolerance,
    // A TDD pattern: pattern1's fields, then pattern2's, then E-UTRA's.
    TddPeriod,
    TddDlSlots,
    TddDlSymbols,
    TddUlSlots,
    TddUlSymbols,
    TddPeriod2,
    TddDlSlots2,
    TddDlSymbols2,
    TddUlSlots2,
    TddUlSymbols2,
    SubframeAssignment,
    SpecialSubframe,
    SrsUpPtsAdd,
    // The burst and SIB1's PDCCH.
    SsbPositions,
    SsbPeriod,
    PdcchConfigSib1,
    SearchSpaceZero,
    // A block's absoluteFrequencySSB beside a carrier's point A.
    SsbFrequency,
};

struct Refusal {
    Input input = Input::Centre;  // the input to change
    std::string message;
    // A usage error (the command line's status 2): the value can be none of
    // its field's at all, outside the field's range, no number of its unit,
    // no band's name. Otherwise (status 1) it is one the field can hold that
    // this band or carrier does not allow.
    bool usage = false;
};

template <class T>
class Result {
  public:
    Result(T value) : held_(std::move(value)) {}  // NOLINT: a value converts
    Result(Refusal refusal) : held_(std::move(refusal)) {}
    bool ok() const { return held_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& operator*() const& { return std::get<0>(held_); }
    T& operator*() & { return std::get<0>(held_); }
    T&& operator*() && { return std::get<0>(std::move(held_)); }
    const T* operator->() const { return &std::get<0>(held_); }
    T* operator->() { return &std::get<0>(held_); }
    const Refusal& refusal() const { return std::get<1>(held_); }

  private:
    std::variant<T, Refusal> held_;
};

}  // namespace tessmark
