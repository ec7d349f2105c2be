// The vectorised functions against the standard library, in units in the last place, relative
// for the fitted ones, absolute for ln cosh near 0 (where the formula itself cancels), over the
// ranges the processor uses and a little beyond, with both lanes different.

#include "dsp/engines/lane_math.h"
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
    const auto stdTan = [](double x) {
        return std::tan(x);
    };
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

// The fitted polynomials against the standard functions, relative: a dense sweep of each reduced
// range with both lanes different (the right one negated where the function is odd), powers of
// ten down to the subnormals, and for exp its whole range with the points where the nearest n
// changes (x near (m + 1/2) ln2).
struct Sweep {
    const char* name;
    std::function<dsp::DoublePair(dsp::DoublePair)> pair;
    std::function<double(double)> scalar;
    double lo;
    double hi;
    bool odd;
    double bound;
};

double worstRelative(const Sweep& c, const std::vector<double>& xs) {
    double worst = 0.0;
    for (double x : xs) {
        const dsp::DoublePair r = c.pair(dsp::DoublePair::of(x, c.odd ? -x : x * 0.5));
        const double right = c.odd ? -r.right() : r.right();
        const double rightExpected = c.scalar(c.odd ? x : x * 0.5);
        const double expected = c.scalar(x);
        const double e =
            expected == 0.0 ? std::fabs(r.left()) : std::fabs(r.left() / expected - 1.0);
        const double eRight =
            rightExpected == 0.0 ? std::fabs(right) : std::fabs(right / rightExpected - 1.0);
        worst = std::max({worst, e, eRight});
    }
    return worst;
}

TEST(VectorMath, FittedPolynomialsWithinTheirRelativeBounds) {
    const auto sinQuarter = [](dsp::DoublePair z) {
        dsp::DoublePair s;
        dsp::DoublePair c;
        dsp::vmath::sinCosQuarter(z, s, c);
        return s;
    };
    const auto cosQuarter = [](dsp::DoublePair z) {
        dsp::DoublePair s;
        dsp::DoublePair c;
        dsp::vmath::sinCosQuarter(z, s, c);
        return c;
    };
    const double quarterPi = dsp::vmath::kQuarterPi;
    const Sweep cases[] = {
        {"exp", dsp::vmath::exp, [](double x) { return std::exp(x); }, -1.0, 1.0, false, 1e-15},
        {"exp", dsp::vmath::exp, [](double x) { return std::exp(x); }, -708.0, 709.0, false, 1e-15},
        {"twoAtanh", [](dsp::DoublePair s) { return dsp::twoAtanh(s); },
         [](double s) { return 2.0 * std::atanh(s); }, 0.0, 1.0 / 3.0, true, 1e-15},
        {"sin", sinQuarter, [](double z) { return std::sin(z); }, 0.0, quarterPi, true, 1e-15},
        {"cos", cosQuarter, [](double z) { return std::cos(z); }, 0.0, quarterPi, false, 1e-15},
    };
    for (const Sweep& c : cases) {
        std::vector<double> xs;
        constexpr int kSteps = 1000000;
        for (int i = 0; i <= kSteps; ++i) {
            xs.push_back(c.lo + (c.hi - c.lo) * i / kSteps);
        }
        for (int e = 1; e < 3000; ++e) {
            xs.push_back(c.hi * std::pow(10.0, -e / 10.0));
        }
        if (c.lo < -700.0) {
            for (int m = -1021; m < 1023; ++m) {
                double x = (m + 0.5) * std::numbers::ln2;
                for (int u = 0; u < 4; ++u) {
                    xs.push_back(x);
                    xs.push_back(std::nextafter(x, INFINITY));
                    x = std::nextafter(x, -INFINITY);
                }
            }
        }
        std::erase_if(xs, [&](double x) { return x < c.lo || x > c.hi; });
        EXPECT_LE(worstRelative(c, xs), c.bound)
            << c.name << " on [" << c.lo << ", " << c.hi << "]";
    }
}

TEST(VectorMath, ExpSpecialValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double top = dsp::vmath::exp(dsp::DoublePair::all(709.0)).left();
    EXPECT_GT(top, 8.2e307);
    EXPECT_TRUE(std::isfinite(top));
    struct Case {
        double x;
        double expected; // compared exactly
    };
    const Case cases[] = {{0.0, 1.0},    {-0.0, 1.0},  {1e-300, 1.0}, {-1e-300, 1.0}, {-708.5, 0.0},
                          {-745.2, 0.0}, {-1e6, 0.0},  {-1e300, 0.0}, {-inf, 0.0},    {709.5, top},
                          {800.0, top},  {1e300, top}, {inf, top}};
    for (const Case& c : cases) {
        const dsp::DoublePair e = dsp::vmath::exp(dsp::DoublePair::of(c.x, NAN));
        EXPECT_EQ(e.left(), c.expected) << c.x;
        EXPECT_FALSE(std::signbit(e.left())) << c.x;
        EXPECT_TRUE(std::isnan(e.right())) << c.x;
    }
    // The smallest argument still computed gives a normal number close to the true value.
    const double low = dsp::vmath::exp(dsp::DoublePair::all(-708.0)).left();
    EXPECT_GE(low, std::numeric_limits<double>::min());
    EXPECT_NEAR(low / std::exp(-708.0), 1.0, 1e-15);
}

TEST(VectorMath, SmallArgumentsPassExactly) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    for (double x : {0.0, -0.0, tiny, -tiny, 1e-300, -1e-200, 1e-160}) {
        const dsp::DoublePair a = dsp::twoAtanh(dsp::DoublePair::all(x));
        EXPECT_EQ(a.left(), 2.0 * x) << x;
        EXPECT_EQ(std::signbit(a.left()), std::signbit(x)) << x;
        dsp::DoublePair s;
        dsp::DoublePair c;
        dsp::vmath::sinCosQuarter(dsp::DoublePair::all(x), s, c);
        EXPECT_EQ(s.left(), x) << x;
        EXPECT_EQ(std::signbit(s.left()), std::signbit(x)) << x;
        EXPECT_EQ(c.left(), 1.0) << x;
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
    EXPECT_EQ(dsp::vmath::lnCosh(dsp::DoublePair::all(0.0)).left(), 0.0);
    EXPECT_EQ(dsp::vmath::lnCosh(dsp::DoublePair::all(-1e300)).left(), 1e300);
}

} // namespace
} // namespace vantor
