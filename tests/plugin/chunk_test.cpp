// State chunks through effGetChunk / effSetChunk, as a host saves and restores projects.

#include "module_host.h"

#include <array>
#include <cstring>

namespace vantor::test {
namespace {

std::array<float, 47> allParameters(vst2::AEffect* e) {
    std::array<float, 47> values{};
    for (int id = 0; id < 47; ++id) {
        values[static_cast<std::size_t>(id)] = e->getParameter(e, id);
    }
    return values;
}

TEST(Chunk, RoundTripRestoresProgramAndEveryValueBitForBit) {
    ModuleHost module;
    Instance source(module);
    source.dispatch(vst2::effSetProgram, 0, 36);
    vst2::AEffect* e = source.effect;
    e->setParameter(e, 13, 0.123456789f);
    e->setParameter(e, 40, 1e-7f);
    e->setParameter(e, 41, -0.0f);
    const std::string text = source.chunk();
    ASSERT_EQ(text.rfind("VANTORDRIVE_V2:36:", 0), 0u) << text;

    Instance target(module);
    ASSERT_TRUE(target.setChunk(text));
    EXPECT_EQ(target.dispatch(vst2::effGetProgram), 36);
    const auto expected = allParameters(e);
    const auto restored = allParameters(target.effect);
    EXPECT_EQ(std::memcmp(expected.data(), restored.data(), sizeof(expected)), 0);
}

TEST(Chunk, GetChunkNeedsAPlaceForThePointer) {
    ModuleHost module;
    Instance instance(module);
    EXPECT_EQ(instance.dispatch(vst2::effGetChunk, 0, 0, nullptr), 0);
    void* data = nullptr;
    const intptr_t length = instance.dispatch(vst2::effGetChunk, 0, 0, &data);
    ASSERT_GT(length, 0);
    // The length excludes the terminating zero.
    EXPECT_EQ(std::strlen(static_cast<const char*>(data)), static_cast<std::size_t>(length));
}

TEST(Chunk, RejectedChunksChangeNothing) {
    ModuleHost module;
    Instance instance(module);
    instance.dispatch(vst2::effSetProgram, 0, 5);
    const auto before = allParameters(instance.effect);
    const std::string valid = instance.chunk();

    std::string longText = valid;
    longText.resize(16385, '0');
    const std::string rejected[] = {
        "",
        valid.substr(0, 14),
        longText,
        "VANTORDRIVE_V3" + valid.substr(14),
        "VANTORDRIVE_V2:72:" + valid.substr(valid.find(':', 15) + 1),
        valid + "0.5,",
        valid.substr(0, valid.rfind(',', valid.size() - 2) + 1),
        valid.substr(0, valid.find(':', 15) + 1) + "+0.5" +
            valid.substr(valid.find(',', valid.find(':', 15))),
        valid.substr(0, valid.find(':', 15) + 1) + "1.5" +
            valid.substr(valid.find(',', valid.find(':', 15))),
        valid.substr(0, valid.find(':', 15) + 1) + "nan" +
            valid.substr(valid.find(',', valid.find(':', 15))),
    };
    for (const std::string& text : rejected) {
        EXPECT_FALSE(instance.setChunk(text)) << text.substr(0, 60);
        EXPECT_EQ(instance.dispatch(vst2::effGetProgram), 5);
        EXPECT_EQ(allParameters(instance.effect), before);
    }
    EXPECT_EQ(instance.dispatch(vst2::effSetChunk, 0, 100, nullptr), 0);
    EXPECT_EQ(instance.dispatch(vst2::effSetChunk, 0, 0, const_cast<char*>(valid.data())), 0);
    EXPECT_EQ(instance.dispatch(vst2::effSetChunk, 0, -5, const_cast<char*>(valid.data())), 0);
}

TEST(Chunk, UnterminatedDataIsReadOnlyUpToItsLength) {
    ModuleHost module;
    Instance instance(module);
    const std::string valid = instance.chunk();
    // Exactly `length` readable bytes followed by junk: the plug-in must not look further.
    std::string padded = valid + "JUNK";
    EXPECT_EQ(
        instance.dispatch(vst2::effSetChunk, 0, static_cast<intptr_t>(valid.size()), padded.data()),
        1);
}

} // namespace
} // namespace vantor::test
