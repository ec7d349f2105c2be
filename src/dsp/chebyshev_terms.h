#pragma once
// Chebyshev polynomials T2 to T5, shared by the CHEBYSHEV engine and its display curve.

namespace vantor::dsp {

struct ChebyshevTerms {
    float t2, t3, t4, t5;
};

inline ChebyshevTerms chebyshevTerms(float u) noexcept {
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float u4 = u2 * u2;
    const float u5 = u4 * u;
    return {2.0f * u2 - 1.0f, 4.0f * u3 - 3.0f * u, 8.0f * u4 - 8.0f * u2 + 1.0f,
            16.0f * u5 - 20.0f * u3 + 5.0f * u};
}

} // namespace vantor::dsp
