#pragma once
// AP(X1)*AP(X2)*AP(X3) for the tests, written from the design and step formulas without the
// processor's code, in the same order of operations so that results can be compared exactly.

#include <cmath>

namespace vantor::test {

// The allpass cascade, designed and run here from the formulas, independently of the processor.
class AllpassCascade {
public:
    AllpassCascade(double x1, double x2, double x3, double rate) {
        const double f[3] = {x1, x2, x3};
        for (int i = 0; i < 3; ++i) {
            double fc = f[i];
            fc = fc > 0.46 * rate ? 0.46 * rate : (fc < 10.0 ? 10.0 : fc);
            const double w = 6.283185307179586 * fc / rate;
            const double c = std::cos(w);
            const double alpha = std::sin(w) / (2.0 * 0.7071067811865476);
            const double n = 1.0 + alpha;
            sections[i].b0 = (1.0 - alpha) / n;
            sections[i].b1 = -2.0 * c / n;
        }
    }
    double process(double x, int channel) {
        for (Section& s : sections) {
            const double b0 = s.b0;
            const double b1 = s.b1;
            double& s1 = s.s1[channel];
            double& s2 = s.s2[channel];
            const double y = b0 * x + s1;
            s1 = b1 * x - b1 * y + s2;
            s2 = 1.0 * x - b0 * y;
            x = y;
        }
        return x;
    }

private:
    struct Section {
        double b0 = 0.0, b1 = 0.0;
        double s1[2] = {0.0, 0.0};
        double s2[2] = {0.0, 0.0};
    } sections[3];
};

} // namespace vantor::test
