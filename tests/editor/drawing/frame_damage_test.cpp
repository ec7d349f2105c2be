// The damaged rectangles of a frame: cut to the frame, merged where they meet, never more than
// the fixed number, covering at least what was added.

#include "editor/frame_damage.h"

#include <gtest/gtest.h>
#include <vector>

namespace vantor::editor {
namespace {

using platform::PixelRect;

struct DamageCase {
    const char* name;
    std::vector<PixelRect> added;
    std::vector<PixelRect> expected; // in any order
};

TEST(FrameDamage, MergesMeetingRectanglesAndCutsToTheFrame) {
    const std::vector<DamageCase> cases = {
        {"apart stay apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"overlapping merge", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"sharing an edge merge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"a bridge joins two", {{0, 0, 10, 10}, {30, 0, 10, 10}, {9, 2, 22, 2}}, {{0, 0, 40, 10}}},
        {"cut to the frame", {{-5, 90, 20, 30}}, {{0, 90, 15, 10}}},
        {"outside or empty is nothing", {{200, 0, 5, 5}, {3, 3, 0, 4}}, {}},
    };
    for (const DamageCase& c : cases) {
        FrameDamage damage;
        damage.reset(100, 100);
        for (const PixelRect& r : c.added) {
            damage.add(r);
        }
        std::vector<PixelRect> got(damage.rects().begin(), damage.rects().end());
        EXPECT_EQ(got.size(), c.expected.size()) << c.name;
        for (const PixelRect& r : c.expected) {
            EXPECT_NE(std::find(got.begin(), got.end(), r), got.end()) << c.name;
        }
    }
}

TEST(FrameDamage, TooManyRectanglesBecomeTheirBoundingBox) {
    FrameDamage damage;
    damage.reset(1000, 100);
    for (int i = 0; i <= kMaxDamageRects; ++i) {
        damage.add({i * 20, i, 5, 5});
    }
    ASSERT_LE(damage.rects().size(), size_t(kMaxDamageRects));
    // Whatever was added is still covered.
    for (int i = 0; i <= kMaxDamageRects; ++i) {
        bool covered = false;
        for (const PixelRect& r : damage.rects()) {
            covered = covered ||
                      (r.x <= i * 20 && r.x + r.w >= i * 20 + 5 && r.y <= i && r.y + r.h >= i + 5);
        }
        EXPECT_TRUE(covered) << i;
    }
}

TEST(FrameDamage, WholeFrameIsOneRectangleOfTheFrame) {
    FrameDamage damage;
    damage.reset(120, 80);
    damage.add({3, 3, 4, 4});
    damage.addWholeFrame();
    EXPECT_TRUE(damage.wholeFrame());
    EXPECT_EQ(damage.pixelCount(), 120 * 80);
    damage.reset(120, 80);
    EXPECT_TRUE(damage.empty());
    EXPECT_FALSE(damage.wholeFrame());
}

} // namespace
} // namespace vantor::editor
