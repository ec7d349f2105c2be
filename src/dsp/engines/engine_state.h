#pragma once
// Memory of one engine stage: one per channel per band. Zero is the reset value of every field.
// EngineLanes is the same memory as the kernels see it, one lane per channel, loaded at the start
// of a run and stored back at its end.

#include "dsp/engines/twice_lanes.h"
#include "dsp/simd/tiny_values.h"

#include <array>

namespace vantor::dsp {

inline constexpr int kCombLength = 256;

struct EngineState {
    double adaaX1 = 0.0; // previous pre-shaper value of every antiderivative engine
    double prevIn = 0.0; // previous stage input, for the "2x HQ" midpoint
    double dcX1 = 0.0;   // DC blocker: previous engine output
    double dcY1 = 0.0;   // DC blocker: previous blocked output
    float crushHeld = 0.0f;
    float crushPhase = 0.0f; // 0 <= phase < 1
    float crushSmooth = 0.0f;
    double svfIc1 = 0.0;
    double svfIc2 = 0.0;
    double xfmrLp = 0.0; // TRANSFORMER low-frequency follower
    float env = 0.0f;    // envelope of ACID SCREAM, RESO GRIND and CYBER COMB
    std::array<float, kCombLength> comb{};
    int combIndex = 0;
};

inline void resetEngineState(EngineState& state) noexcept {
    state = EngineState{};
}

// The comb line is only scanned for CYBER COMB, the one engine that writes it.
inline void flushTinyState(EngineState& s, bool withComb) noexcept {
    flushTiny(s.adaaX1);
    flushTiny(s.prevIn);
    flushTiny(s.dcX1);
    flushTiny(s.dcY1);
    flushTiny(s.crushHeld);
    flushTiny(s.crushSmooth);
    flushTiny(s.svfIc1);
    flushTiny(s.svfIc2);
    flushTiny(s.xfmrLp);
    flushTiny(s.env);
    if (withComb) {
        for (float& v : s.comb) {
            flushTiny(v);
        }
    }
}

namespace engines {

template <class F> struct EngineLanes {
    using D = DoubleLane<F>;
    static constexpr int kLanes = LaneTraits<F>::kLanes;

    D adaaX1;
    D adaaE1; // exp(-2 |adaaX1|), which the tanh quotient needs again at the next step
    D prevIn;
    D dcX1;
    D dcY1;
    D svfIc1;
    D svfIc2;
    D xfmrLp;
    F crushHeld;
    F crushPhase;
    F crushSmooth;
    F env;
    EngineState* channel[kLanes]; // the comb lines stay in the channels' states
};

inline double laneOf(double v, int) noexcept {
    return v;
}
inline double laneOf(DoublePair v, int lane) noexcept {
    return lane == 0 ? v.left() : v.right();
}
inline float laneOf(float v, int) noexcept {
    return v;
}
inline float laneOf(FloatPair v, int lane) noexcept {
    return lane == 0 ? v.left() : v.right();
}

template <class F, class Get> F gatherFloat(EngineState* const* ch, Get&& get) noexcept {
    if constexpr (LaneTraits<F>::kLanes == 1) {
        return get(*ch[0]);
    } else {
        return FloatPair::of(get(*ch[0]), get(*ch[1]));
    }
}
template <class F, class Get>
DoubleLane<F> gatherDouble(EngineState* const* ch, Get&& get) noexcept {
    if constexpr (LaneTraits<F>::kLanes == 1) {
        return get(*ch[0]);
    } else {
        return DoublePair::of(get(*ch[0]), get(*ch[1]));
    }
}

// One lane per channel state; exp(-2 |x1|) only where the engine keeps a tanh quotient.
template <class F>
EngineLanes<F> loadLanes(EngineState* const* channels, bool tanhMemory) noexcept {
    EngineLanes<F> s;
    for (int i = 0; i < EngineLanes<F>::kLanes; ++i) {
        s.channel[i] = channels[i];
    }
    EngineState* const* ch = s.channel;
    s.adaaX1 = gatherDouble<F>(ch, [](const EngineState& e) { return e.adaaX1; });
    s.adaaE1 = tanhMemory ? exp(-2.0 * abs(s.adaaX1)) : s.adaaX1;
    s.prevIn = gatherDouble<F>(ch, [](const EngineState& e) { return e.prevIn; });
    s.dcX1 = gatherDouble<F>(ch, [](const EngineState& e) { return e.dcX1; });
    s.dcY1 = gatherDouble<F>(ch, [](const EngineState& e) { return e.dcY1; });
    s.svfIc1 = gatherDouble<F>(ch, [](const EngineState& e) { return e.svfIc1; });
    s.svfIc2 = gatherDouble<F>(ch, [](const EngineState& e) { return e.svfIc2; });
    s.xfmrLp = gatherDouble<F>(ch, [](const EngineState& e) { return e.xfmrLp; });
    s.crushHeld = gatherFloat<F>(ch, [](const EngineState& e) { return e.crushHeld; });
    s.crushPhase = gatherFloat<F>(ch, [](const EngineState& e) { return e.crushPhase; });
    s.crushSmooth = gatherFloat<F>(ch, [](const EngineState& e) { return e.crushSmooth; });
    s.env = gatherFloat<F>(ch, [](const EngineState& e) { return e.env; });
    return s;
}

// The memory as two evaluations at once see it (twice_lanes.h), and back: what the later of
// them leaves is where the next step continues.
template <class F> EngineLanes<Twice<F>> twiceOf(const EngineLanes<F>& s) noexcept {
    const auto both = [](auto v) {
        return Twice<decltype(v)>{v, v};
    };
    EngineLanes<Twice<F>> t;
    t.adaaX1 = both(s.adaaX1);
    t.adaaE1 = both(s.adaaE1);
    t.prevIn = both(s.prevIn);
    t.dcX1 = both(s.dcX1);
    t.dcY1 = both(s.dcY1);
    t.svfIc1 = both(s.svfIc1);
    t.svfIc2 = both(s.svfIc2);
    t.xfmrLp = both(s.xfmrLp);
    t.crushHeld = both(s.crushHeld);
    t.crushPhase = both(s.crushPhase);
    t.crushSmooth = both(s.crushSmooth);
    t.env = both(s.env);
    for (int i = 0; i < EngineLanes<F>::kLanes; ++i) {
        t.channel[i] = s.channel[i];
    }
    return t;
}
template <class F> void keepLater(EngineLanes<F>& s, const EngineLanes<Twice<F>>& t) noexcept {
    s.adaaX1 = t.adaaX1.second;
    s.adaaE1 = t.adaaE1.second;
    s.prevIn = t.prevIn.second;
    s.dcX1 = t.dcX1.second;
    s.dcY1 = t.dcY1.second;
    s.svfIc1 = t.svfIc1.second;
    s.svfIc2 = t.svfIc2.second;
    s.xfmrLp = t.xfmrLp.second;
    s.crushHeld = t.crushHeld.second;
    s.crushPhase = t.crushPhase.second;
    s.crushSmooth = t.crushSmooth.second;
    s.env = t.env.second;
}

template <class F> void storeLanes(const EngineLanes<F>& s) noexcept {
    for (int i = 0; i < EngineLanes<F>::kLanes; ++i) {
        EngineState& e = *s.channel[i];
        e.adaaX1 = laneOf(s.adaaX1, i);
        e.prevIn = laneOf(s.prevIn, i);
        e.dcX1 = laneOf(s.dcX1, i);
        e.dcY1 = laneOf(s.dcY1, i);
        e.svfIc1 = laneOf(s.svfIc1, i);
        e.svfIc2 = laneOf(s.svfIc2, i);
        e.xfmrLp = laneOf(s.xfmrLp, i);
        e.crushHeld = laneOf(s.crushHeld, i);
        e.crushPhase = laneOf(s.crushPhase, i);
        e.crushSmooth = laneOf(s.crushSmooth, i);
        e.env = laneOf(s.env, i);
    }
}

} // namespace engines

} // namespace vantor::dsp
