#pragma once
// Chebyshev polynomials T2 to T5, shared by the CHEBYSHEV engine and its display curve.

namespace vantor::dsp::engines {

template <class F> struct ChebyshevTerms { F t2, t3, t4, t5; };

template <class F> ChebyshevTerms<F> chebyshevTerms(F u) noexcept {
    const F u2 = u * u;
    const F u3 = u2 * u;
    const F u4 = u2 * u2;
    const F u5 = u4 * u;
    return {2.0f * u2 - 1.0f, 4.0f * u3 - 3.0f * u, 8.0f * u4 - 8.0f * u2 + 1.0f,
            16.0f * u5 - 20.0f * u3 + 5.0f * u};
}

} // namespace vantor::dsp::engines
