// An element key tells apart every pair of inputs that could draw differently.

#include "editor/retained_image.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace vantor::editor {
namespace {

// Two recipes, each fed to its own empty key, and whether the resulting keys must compare equal.
struct KeyPair {
    const char* name;
    std::function<void(ElementKey&)> first;
    std::function<void(ElementKey&)> second;
    bool equal;
};

TEST(ElementKeyTest, EqualOnlyForTheSameInputs) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows hold the key to the exact representation, not to value comparison: with float ==
    // the signed zeros would match and NaN would differ from itself. The split texts join to the
    // same ABC, so the key also has to record where one text ends, and an empty text has to leave
    // a trace.
    const KeyPair pairs[] = {
        {"same values", [](ElementKey& k) { k.add(0.25f).add(true).add(3); },
         [](ElementKey& k) { k.add(0.25f).add(true).add(3); }, true},
        {"nearby floats", [](ElementKey& k) { k.add(0.5f); },
         [](ElementKey& k) { k.add(std::nextafter(0.5f, 1.0f)); }, false},
        {"signed zeros", [](ElementKey& k) { k.add(0.0f); }, [](ElementKey& k) { k.add(-0.0f); },
         false},
        {"NaN matches itself", [nan](ElementKey& k) { k.add(nan); },
         [nan](ElementKey& k) { k.add(nan); }, true},
        {"texts split differently", [](ElementKey& k) { k.add("AB").add("C"); },
         [](ElementKey& k) { k.add("A").add("BC"); }, false},
        {"empty text counts", [](ElementKey& k) { k.add("").add(1); },
         [](ElementKey& k) { k.add(1); }, false},
        {"flag order", [](ElementKey& k) { k.add(true).add(false); },
         [](ElementKey& k) { k.add(false).add(true); }, false},
    };
    for (const KeyPair& pair : pairs) {
        // Fresh keys for each row, so that nothing added by an earlier row can decide the result.
        ElementKey a;
        ElementKey b;
        pair.first(a);
        pair.second(b);
        EXPECT_EQ(a == b, pair.equal) << pair.name;
    }
}

} // namespace
} // namespace vantor::editor
