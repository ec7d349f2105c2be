// run may be called from a hard real-time thread: it must not allocate. Every C++ allocation in
// this test program is counted; the processor and the adapter allocate nothing through malloc.

#include "descriptor_instance.h"
#include "model/engine_list.h"
#include "state/display_value.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace vantor::lv2 {
namespace {

TEST(Lv2Run, AllocatesNothingWhilePortsChange) {
    test::DescriptorInstance lv2(48000.0, nullptr);
    constexpr uint32_t kFrames = 512;
    std::vector<float> inL(kFrames, 0.25f), inR(kFrames, -0.25f), outL(kFrames), outR(kFrames);
    lv2.run(inL.data(), inR.data(), outL.data(), outR.data(), kFrames);

    const long before = allocations.load();
    for (int block = 0; block < 32; ++block) {
        // Crossovers, engines, switches and gains all move, so every decoding path runs.
        for (int id = 0; id < model::kParameterCount; ++id) {
            const float x = static_cast<float>((block * 7 + id * 3) % 17) / 16.0f;
            lv2.controls[static_cast<size_t>(id)] = state::displayValue(id, x);
        }
        lv2.run(inL.data(), inR.data(), outL.data(), outR.data(), kFrames);
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

} // namespace
} // namespace vantor::lv2
