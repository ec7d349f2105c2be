#pragma once
// Two evaluations of a kernel at once: Twice<FloatPair> carries both channels of an earlier
// evaluation (first) and of a later one (second), in "2x HQ" the midpoint and the sample, at the
// host rate two consecutive samples. The kernels' shapers, exponentials and filter designs do not
// depend on each other's results, so the two run side by side and the processor's latency
// chains overlap; what does depend (the antiderivative's previous value, the envelope, the filter
// integrators) goes through the building blocks, which chain the second to the first.
//
// Each lane computes exactly what the pair computes for that evaluation, so evaluating together
// gives the same bits as evaluating one after the other. A memory of Twice type holds the value
// after each evaluation; the later one (second) is the memory the next step continues from.

#include "dsp/blocks/envelope_follower.h"
#include "dsp/engines/lane_math.h"

#include <type_traits>

namespace vantor::dsp {

template <class P> struct Twice {
    P first;
    P second;

    static Twice all(double c) noexcept { return {lane<P>(c), lane<P>(c)}; }
    // For a mask: whether it holds in some or in every lane of both evaluations.
    bool any() const noexcept { return anyOf(first) || anyOf(second); }
    bool all() const noexcept { return allOf(first) && allOf(second); }
};

// Twice<FloatPair>: both channels twice, the memory still one per channel. Twice<float>: a
// value per evaluation that is the same in both channels, such as a drive.
template <class P> struct LaneTraits<Twice<P>> {
    using Double = Twice<DoubleLane<P>>;
    static constexpr int kLanes = LaneTraits<P>::kLanes;
};

// Lane by lane for the operators and functions of the pairs.
#define VANTOR_TWICE_OPERATOR(op)                                                                  \
    template <class A, class B>                                                                    \
    auto operator op(const Twice<A>& a,                                                            \
                     const Twice<B>& b) noexcept->Twice<decltype(a.first op b.first)> {            \
        return {a.first op b.first, a.second op b.second};                                         \
    }                                                                                              \
    template <class A, class S>                                                                    \
    requires std::is_arithmetic_v<S>                                                               \
    auto operator op(const Twice<A>& a, S b) noexcept->Twice<decltype(a.first op b)> {             \
        return {a.first op b, a.second op b};                                                      \
    }                                                                                              \
    template <class S, class B>                                                                    \
    requires std::is_arithmetic_v<S>                                                               \
    auto operator op(S a, const Twice<B>& b) noexcept->Twice<decltype(a op b.first)> {             \
        return {a op b.first, a op b.second};                                                      \
    }
VANTOR_TWICE_OPERATOR(+)
VANTOR_TWICE_OPERATOR(-)
VANTOR_TWICE_OPERATOR(*)
VANTOR_TWICE_OPERATOR(/)
VANTOR_TWICE_OPERATOR(<)
VANTOR_TWICE_OPERATOR(<=)
VANTOR_TWICE_OPERATOR(>)
VANTOR_TWICE_OPERATOR(>=)
VANTOR_TWICE_OPERATOR(==)
VANTOR_TWICE_OPERATOR(&)
VANTOR_TWICE_OPERATOR(|)
#undef VANTOR_TWICE_OPERATOR

template <class P> Twice<P> operator-(const Twice<P>& a) noexcept {
    return {-a.first, -a.second};
}

#define VANTOR_TWICE_FUNCTION(name)                                                                \
    template <class P> auto name(const Twice<P>& a) noexcept->Twice<decltype(name(a.first))> {     \
        return {name(a.first), name(a.second)};                                                    \
    }
VANTOR_TWICE_FUNCTION(abs)
VANTOR_TWICE_FUNCTION(widen)
VANTOR_TWICE_FUNCTION(narrow)
VANTOR_TWICE_FUNCTION(signOf)
VANTOR_TWICE_FUNCTION(finiteOrZero)
VANTOR_TWICE_FUNCTION(tanh)
VANTOR_TWICE_FUNCTION(atan)
VANTOR_TWICE_FUNCTION(exp)
VANTOR_TWICE_FUNCTION(sin)
VANTOR_TWICE_FUNCTION(cos)
VANTOR_TWICE_FUNCTION(twoAtanh)
#undef VANTOR_TWICE_FUNCTION

template <class M, class P>
Twice<P> select(const Twice<M>& m, const Twice<P>& yes, const Twice<P>& no) noexcept {
    return {select(m.first, yes.first, no.first), select(m.second, yes.second, no.second)};
}
template <class P> Twice<P> maxOf(const Twice<P>& a, const Twice<P>& b) noexcept {
    return {maxOf(a.first, b.first), maxOf(a.second, b.second)};
}
template <class P> Twice<P> minOf(const Twice<P>& a, const Twice<P>& b) noexcept {
    return {minOf(a.first, b.first), minOf(a.second, b.second)};
}
template <class P, class S> Twice<P> clampTo(const Twice<P>& v, S lo, S hi) noexcept {
    return {clampTo(v.first, lo, hi), clampTo(v.second, lo, hi)};
}
template <class P> Twice<P> tanhOver(const Twice<P>& x, double d) noexcept {
    return {tanhOver(x.first, d), tanhOver(x.second, d)};
}
template <class P> void sinCos(const Twice<P>& x, Twice<P>& s, Twice<P>& c) noexcept {
    sinCos(x.first, s.first, c.first);
    sinCos(x.second, s.second, c.second);
}
template <class M> bool anyOf(const Twice<M>& m) noexcept {
    return m.any();
}
template <class M> bool allOf(const Twice<M>& m) noexcept {
    return m.all();
}

// The value a recurrence starts the current evaluation from, given its memory and the current
// input: the memory itself for a single evaluation; for two, the memory after the previous step
// for the first and the first's own input for the second.
template <class V> V previousOf(const V& memory, const V&) noexcept {
    return memory;
}
template <class P> Twice<P> previousOf(const Twice<P>& memory, const Twice<P>& current) noexcept {
    return {memory.second, current.first};
}

// The envelope over two evaluations: the second follows on from the first.
template <class P>
Twice<P> followEnvelope(Twice<P> env, Twice<P> level, Twice<P> attack, Twice<P> release) noexcept {
    const P first = followEnvelope(env.second, level.first, attack.first, release.first);
    return {first, followEnvelope(first, level.second, attack.second, release.second)};
}

// One evaluation's part of a value that is either the same for both or a Twice.
template <class V> const V& firstOf(const V& v) noexcept {
    return v;
}
template <class V> const V& secondOf(const V& v) noexcept {
    return v;
}
template <class P> const P& firstOf(const Twice<P>& v) noexcept {
    return v.first;
}
template <class P> const P& secondOf(const Twice<P>& v) noexcept {
    return v.second;
}

} // namespace vantor::dsp
