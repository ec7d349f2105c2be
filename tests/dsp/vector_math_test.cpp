// The vectorised functions against the standard library, in units in the last place (absolute
// for ln cosh near 0, where the formula itself cancels), over the ranges the processor uses and
// a little beyond, with both lanes different.

#include "dsp/simd/vector_math.h"
#include "reference/engine_reference.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace vantor {
namespace {

double ulpsApart(double a, double b) {
    if (a == b) {
        return 0.0;
    }
    const double spacing = std::nextafter(std::fabs(b), INFINITY) - std::fabs(b);
    return std::fabs(a - b) / spacing;
}

struct Range {
    double lo;
    double hi;
    double maxUlps;
};

void expectClose(const char* name, const std::function<dsp::DoublePair(dsp::DoublePair)>& pair,
                 const std::function<double(double)>& scalar, const Range& range) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> draw(range.lo, range.hi);
    double worst = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double a = draw(random);
        const double b = draw(random);
        const dsp::DoublePair r = pair(dsp::DoublePair::of(a, b));
        worst = std::max({worst, ulpsApart(r.left(), scalar(a)), ulpsApart(r.right(), scalar(b))});
    }
    EXPECT_LE(worst, range.maxUlps) << name << " on [" << range.lo << ", " << range.hi << "]";
}

TEST(VectorMath, AgreesWithTheStandardFunctions) {
    const auto stdExp = [](double x) {
        return std::exp(x);
    };
    const auto stdTanh = [](double x) {
        return std::tanh(x);
    };
    const auto stdTan = [](double x) {
        return std::tan(x);
    };
    const auto stdAtan = [](double x) {
        return std::atan(x);
    };
    expectClose("exp", dsp::vmath::exp, stdExp, {-700.0, 700.0, 3.0});
    expectClose("exp", dsp::vmath::exp, stdExp, {-5.0, 5.0, 3.0});
    expectClose("tanh", dsp::vmath::tanh, stdTanh, {-40.0, 40.0, 6.0});
    expectClose("tanh", dsp::vmath::tanh, stdTanh, {-0.7, 0.7, 6.0});
    expectClose("tanh", dsp::vmath::tanh, stdTanh, {-1e-4, 1e-4, 6.0});
    expectClose("tan", dsp::vmath::tan, stdTan, {0.0, 1.32, 8.0});
    expectClose("tan", dsp::vmath::tan, stdTan, {-1.55, 1.55, 8.0});
    const auto stdLog = [](double x) {
        return std::log(x);
    };
    expectClose("log", dsp::vmath::log, stdLog, {1e-4, 0.95, 4.0});
    expectClose("log", dsp::vmath::log, stdLog, {1.05, 1e6, 4.0});
    // atan feeds only float results: 1e-12 relative is far below a float's resolution.
    expectClose("atan", dsp::vmath::atan, stdAtan, {-30.0, 30.0, 1e4});
}

TEST(VectorMath, LnCoshToTheAbsoluteAccuracyOfTheFormula) {
    std::mt19937_64 random(8);
    for (double span : {0.01, 1.0, 30.0}) {
        std::uniform_real_distribution<double> draw(-span, span);
        double worst = 0.0;
        for (int i = 0; i < 100000; ++i) {
            const double u = draw(random);
            const double r = dsp::vmath::lnCosh(dsp::DoublePair::all(u)).left();
            worst = std::max(worst, std::fabs(r - dsp::lnCosh(u)) / std::max(1.0, std::fabs(u)));
        }
        EXPECT_LT(worst, 4e-16) << span;
    }
}

TEST(VectorMath, SpecialValues) {
    const dsp::DoublePair t = dsp::vmath::tanh(dsp::DoublePair::of(-0.0, 1e300));
    EXPECT_TRUE(std::signbit(t.left()));
    EXPECT_EQ(t.right(), 1.0);
    EXPECT_TRUE(std::isnan(dsp::vmath::tanh(dsp::DoublePair::all(NAN)).left()));
    const dsp::DoublePair e = dsp::vmath::exp(dsp::DoublePair::of(-1e6, 800.0));
    EXPECT_EQ(e.left(), 0.0);
    EXPECT_TRUE(std::isfinite(e.right()));
    EXPECT_EQ(dsp::vmath::lnCosh(dsp::DoublePair::all(0.0)).left(), 0.0);
    EXPECT_EQ(dsp::vmath::lnCosh(dsp::DoublePair::all(-1e300)).left(), 1e300);
    EXPECT_TRUE(std::signbit(dsp::vmath::atan(dsp::DoublePair::all(-0.0)).left()));
}

} // namespace
} // namespace vantor
