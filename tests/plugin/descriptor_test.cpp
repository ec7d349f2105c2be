// What a host sees of the module before it sends any request.

#include "module_host.h"

#include <cstring>

namespace vantor::test {
namespace {

TEST(Module, ExportsBothEntryNamesAsOneFunction) {
    ModuleHost module;
    ASSERT_TRUE(module.loaded()) << module.error();
    void* primary = module.symbol("VSTPluginMain");
    void* legacy = module.symbol("main");
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary, legacy);
}

TEST(Module, DescriptorCarriesTheProductValues) {
    ModuleHost module;
    Instance instance(module);
    const vst2::AEffect& effect = *instance.effect;
    EXPECT_EQ(effect.magic, vst2::fourCharCode("VstP"));
    EXPECT_EQ(effect.numPrograms, 72);
    EXPECT_EQ(effect.numParams, 47);
    EXPECT_EQ(effect.numInputs, 2);
    EXPECT_EQ(effect.numOutputs, 2);
    EXPECT_EQ(effect.flags, 49);
    EXPECT_EQ(effect.initialDelay, 0);
    EXPECT_EQ(effect.uniqueID, vst2::fourCharCode("VtDR"));
    EXPECT_EQ(effect.version, 1200);
    EXPECT_NE(effect.object, nullptr);
    EXPECT_NE(effect.processReplacing, nullptr);
    EXPECT_EQ(effect.process, effect.processReplacing);
    EXPECT_EQ(effect.processDoubleReplacing, nullptr);
}

TEST(Module, InstancesAreIndependent) {
    ModuleHost module;
    Instance first(module);
    Instance second(module);
    first.effect->setParameter(first.effect, 3, 0.75f);
    EXPECT_FLOAT_EQ(first.effect->getParameter(first.effect, 3), 0.75f);
    EXPECT_FLOAT_EQ(second.effect->getParameter(second.effect, 3), 0.5f);

    first.dispatch(vst2::effSetProgram, 0, 5);
    first.dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>("Mine"));
    second.dispatch(vst2::effSetProgram, 0, 5);
    EXPECT_EQ(first.text(vst2::effGetProgramName), "Mine");
    EXPECT_EQ(second.text(vst2::effGetProgramName), "06 Punchy Bus Clipper");
}

TEST(Module, ClosedDescriptorAnswersNothing) {
    ModuleHost module;
    Instance instance(module);
    vst2::AEffect* effect = instance.effect;
    instance.close();
    EXPECT_EQ(effect->object, nullptr);
    EXPECT_EQ(effect->dispatcher(effect, vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(effect->getParameter(effect, 3), 0.0f);
    effect->setParameter(effect, 3, 1.0f);
    float samples[4] = {1, 2, 3, 4};
    float out[4] = {};
    float* in[2] = {samples, samples};
    float* outs[2] = {out, out};
    effect->processReplacing(effect, in, outs, 4);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(Module, NullDescriptorIsHarmless) {
    ModuleHost module;
    Instance instance(module);
    EXPECT_EQ(instance.effect->dispatcher(nullptr, vst2::effGetVendorVersion, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(instance.effect->getParameter(nullptr, 0), 0.0f);
    instance.effect->setParameter(nullptr, 0, 0.0f);
    instance.effect->processReplacing(nullptr, nullptr, nullptr, 16);
}

} // namespace
} // namespace vantor::test
