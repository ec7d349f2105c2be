// The vectorised functions against the standard library, in units in the last place (absolute
// for ln cosh near 0, where the formula itself cancels), over the ranges the processor uses and
// a little beyond, with both lanes different.

#include "dsp/simd/vector_math.h"
#include "reference/engine_reference.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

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
    const auto stdTan = [](double x) {
        return std::tan(x);
    };
    expectClose("exp", dsp::vmath::exp, stdExp, {-700.0, 700.0, 3.0});
    expectClose("exp", dsp::vmath::exp, stdExp, {-5.0, 5.0, 3.0});
    expectClose("tan", dsp::vmath::tan, stdTan, {0.0, 1.32, 8.0});
    expectClose("tan", dsp::vmath::tan, stdTan, {-1.55, 1.55, 8.0});
    const auto stdLog = [](double x) {
        return std::log(x);
    };
    expectClose("log", dsp::vmath::log, stdLog, {1e-4, 0.95, 4.0});
    expectClose("log", dsp::vmath::log, stdLog, {1.05, 1e6, 4.0});
}

// tanh is a fitted rational held to a relative bound rather than to ulps: every step of 1e-5 up to
// beyond its clamp, and powers of ten down to the subnormals, in both lanes (the right one
// negated), also divided by the filters' range of feedback amounts.
TEST(VectorMath, TanhWithinItsRelativeBound) {
    constexpr double kBound = 6e-14;
    std::vector<double> xs;
    for (int i = 0; i <= 2000000; ++i) {
        xs.push_back(i * 1e-5);
    }
    for (int e = -3230; e < 0; ++e) {
        xs.push_back(std::pow(10.0, e / 10.0));
    }
    for (double d : {1.0, 0.05, 2.5, 40.0}) {
        double worst = 0.0;
        double where = 0.0;
        for (double x : xs) {
            const dsp::DoublePair r =
                dsp::vmath::tanhOver(dsp::DoublePair::of(x, -x), dsp::DoublePair::all(d));
            const double expected = std::tanh(x) / d;
            ASSERT_EQ(r.right(), -r.left()) << x;
            const double e = x == 0.0 ? std::fabs(r.left()) : std::fabs(r.left() / expected - 1.0);
            if (e > worst) {
                worst = e;
                where = x;
            }
        }
        EXPECT_LE(worst, kBound) << "d " << d << " at " << where;
    }
}

TEST(VectorMath, TanhSpecialValues) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x;
        double expected; // compared bit for bit, signs of zero included
    };
    const Case cases[] = {{0.0, 0.0},       {-0.0, -0.0},       {tiny, tiny},   {-tiny, -tiny},
                          {1e-300, 1e-300}, {-1e-200, -1e-200}, {1e-9, 1e-9},   {40.0, 1.0},
                          {-40.0, -1.0},    {1e300, 1.0},       {-1e300, -1.0}, {inf, 1.0},
                          {-inf, -1.0}};
    for (const Case& c : cases) {
        const dsp::DoublePair t = dsp::vmath::tanh(dsp::DoublePair::of(c.x, NAN));
        EXPECT_EQ(t.left(), c.expected) << c.x;
        EXPECT_EQ(std::signbit(t.left()), std::signbit(c.expected)) << c.x;
        EXPECT_TRUE(std::isnan(t.right())) << c.x;
        const dsp::DoublePair o =
            dsp::vmath::tanhOver(dsp::DoublePair::of(NAN, c.x), dsp::DoublePair::all(4.0));
        EXPECT_TRUE(std::isnan(o.left())) << c.x;
        EXPECT_EQ(o.right(), c.expected / 4.0) << c.x;
    }
}

// atan is a fitted rational held to a relative bound: every step of 1e-5 up to 20, a thousand
// doubles either side of 1 where the two ranges meet and of the clamp, and powers of ten from the
// subnormals to the largest doubles, in both lanes (the right one negated).
TEST(VectorMath, AtanWithinItsRelativeBound) {
    constexpr double kBound = 5e-15;
    std::vector<double> xs;
    for (int i = 0; i <= 2000000; ++i) {
        xs.push_back(i * 1e-5);
    }
    for (double edge : {1.0, dsp::vmath::kAtanClamp}) {
        double below = edge;
        double above = edge;
        for (int i = 0; i < 1000; ++i) {
            xs.push_back(below = std::nextafter(below, 0.0));
            xs.push_back(above = std::nextafter(above, INFINITY));
        }
        xs.push_back(edge);
    }
    for (int e = -3230; e <= 3080; ++e) {
        xs.push_back(std::pow(10.0, e / 10.0));
    }
    double worst = 0.0;
    double where = 0.0;
    for (double x : xs) {
        const dsp::DoublePair r = dsp::vmath::atan(dsp::DoublePair::of(x, -x));
        ASSERT_EQ(r.right(), -r.left()) << x;
        const double e = x == 0.0 ? std::fabs(r.left()) : std::fabs(r.left() / std::atan(x) - 1.0);
        if (e > worst) {
            worst = e;
            where = x;
        }
    }
    EXPECT_LE(worst, kBound) << "at " << where;
}

TEST(VectorMath, AtanSpecialValues) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double inf = std::numeric_limits<double>::infinity();
    const double halfPi = std::numbers::pi / 2.0;
    struct Case {
        double x;
        double expected; // compared bit for bit, signs of zero included
    };
    const Case cases[] = {{0.0, 0.0},       {-0.0, -0.0},      {tiny, tiny},   {-tiny, -tiny},
                          {1e-300, 1e-300}, {1e-9, 1e-9},      {1e17, halfPi}, {-1e20, -halfPi},
                          {1e300, halfPi},  {-1e300, -halfPi}, {inf, halfPi},  {-inf, -halfPi}};
    for (const Case& c : cases) {
        const dsp::DoublePair t = dsp::vmath::atan(dsp::DoublePair::of(c.x, NAN));
        EXPECT_EQ(t.left(), c.expected) << c.x;
        EXPECT_EQ(std::signbit(t.left()), std::signbit(c.expected)) << c.x;
        EXPECT_TRUE(std::isnan(t.right())) << c.x;
    }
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
}

} // namespace
} // namespace vantor
