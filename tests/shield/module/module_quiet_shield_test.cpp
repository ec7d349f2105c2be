// What the shield leaves behind when nothing needs it to: a bad host buffer that stays bad
// costs one record, not one per block; a host that only scans and drives an instance finds the
// user's folder as it was.

#include "child_process.h"
#include "loaded_module.h"
#include "log_lines.h"
#include "stereo_block.h"
#include "temp_user_folder.h"

#include <cstring>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <vector>

namespace vantor::test {
namespace {

constexpr const char* kFaultModule = VANTOR_FAULT_TEST_MODULE;
constexpr int kBadBlocks = 1000;

class QuietShield : public TempUserFolder {
protected:
    std::vector<std::string> components() { return lines(readFile(logFile()), "  Component: "); }
};

TEST_F(QuietShield, BadInputKeptForAThousandBlocksIsLoggedOnceUntilTheReset) {
    float* const kBadPointer = reinterpret_cast<float*>(uintptr_t{16});
    const std::string logPath = logFile().string();
    const ChildOutcome outcome = runInChild(
        [&] {
            const LoadedModule module = LoadedModule::open(kFaultModule);
            if (!module.ok()) {
                return module.error;
            }
            vst2::AEffect* effect = module.createInstance();
            std::string failures;
            StereoBlock bad;
            bad.inputs[0] = kBadPointer;
            int lostBlocks = 0;
            for (int block = 0; block < kBadBlocks; ++block) {
                effect->processReplacing(effect, bad.inputs, bad.outputs, kBlockFrames);
                // Nothing can be copied from the bad input: the outputs keep what they held.
                if (module.shieldTripped(effect) != 1 || !bad.untouched()) {
                    ++lostBlocks;
                }
            }
            if (lostBlocks != 0) {
                failures += std::to_string(lostBlocks) + " blocks not tripped or written; ";
            }
            if (lines(readFile(logPath), "  Component: ").size() != 1) {
                failures += "not one record after the bad blocks; ";
            }
            // Healthy buffers again, still tripped: passed through, not skipped.
            StereoBlock good;
            effect->processReplacing(effect, good.inputs, good.outputs, kBlockFrames);
            if (!good.passedThrough()) {
                failures += "healthy block while tripped not passed through; ";
            }
            module.resetShield(effect);
            effect->processReplacing(effect, bad.inputs, bad.outputs, kBlockFrames);
            if (module.shieldTripped(effect) != 1) {
                failures += "the fault after the reset did not trip the shield; ";
            }
            closeInstance(effect);
            return failures;
        },
        60);
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    // The first fault, and the first one after the reset.
    EXPECT_EQ(components(), std::vector<std::string>(2, "ProcessReplacing"));
}

// Hosts with several audio threads hand one instance's blocks to whichever thread is free. The
// bad buffer that tripped the shield once is readable again when a later fault trips it on
// another thread; back on the first thread, that buffer must be copied like any other.
TEST_F(QuietShield, BufferThatFaultedOnAnotherThreadIsPassedThroughOnceItReadsAgain) {
    const ChildOutcome outcome = runInChild(
        [&] {
            const LoadedModule module = LoadedModule::open(kFaultModule);
            if (!module.ok()) {
                return module.error;
            }
            vst2::AEffect* effect = module.createInstance();
            const std::size_t bytes = sizeof(float) * kBlockFrames;
            void* mapping = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapping == MAP_FAILED) {
                return std::string("no mapping for the input");
            }
            StereoBlock block;
            block.inputs[0] = static_cast<float*>(mapping);
            // One host audio thread, taking turns with this one; hosts reuse their buffers.
            std::promise<void> firstBlockDone;
            std::promise<void> retripped;
            std::thread other([&, retrippedFuture = retripped.get_future()]() mutable {
                effect->processReplacing(effect, block.inputs, block.outputs, kBlockFrames);
                firstBlockDone.set_value();
                retrippedFuture.wait();
                effect->processReplacing(effect, block.inputs, block.outputs, kBlockFrames);
            });
            firstBlockDone.get_future().wait();
            std::string failures;
            if (module.shieldTripped(effect) != 1) {
                failures += "the unreadable input did not trip the shield; ";
            }
            ::mprotect(mapping, bytes, PROT_READ | PROT_WRITE);
            std::memcpy(mapping, block.in[0].data(), bytes);
            module.resetShield(effect);
            // A fault in the processor trips it again; the same input copies fine this time.
            module.armFault("ProcessReplacing", kVantorFaultNullWrite);
            effect->processReplacing(effect, block.inputs, block.outputs, kBlockFrames);
            if (module.shieldTripped(effect) != 1) {
                failures += "the armed fault did not trip the shield; ";
            }
            for (auto& channel : block.out) {
                channel.fill(kUntouched);
            }
            retripped.set_value();
            other.join();
            if (!block.passedThrough()) {
                failures += "the readable input was not passed through while tripped; ";
            }
            closeInstance(effect);
            ::munmap(mapping, bytes);
            return failures;
        },
        60);
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    EXPECT_EQ(components(), std::vector<std::string>(2, "ProcessReplacing"));
}

// Every entry in the user's folder, relative to it.
std::vector<std::string> folderEntries(const std::filesystem::path& root) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        entries.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    return entries;
}

// What a host sends while scanning and playing, short of an edit in the editor.
void driveLikeAHost(vst2::AEffect* effect) {
    constexpr int32_t kTextBytes = 256;
    char text[kTextBytes];
    const auto ask = [&](int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                         float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    };
    ask(vst2::effOpen);
    for (int32_t opcode : {vst2::effGetEffectName, vst2::effGetVendorString,
                           vst2::effGetProductString, vst2::effGetProgramName}) {
        ask(opcode, 0, 0, text);
    }
    ask(vst2::effGetVendorVersion);
    ask(vst2::effGetPlugCategory);
    ask(vst2::effGetVstVersion);
    ask(vst2::effGetTailSize);
    for (const char* capability : {"receiveVstMidiEvent", "bypass", "plugAsChannelInsert"}) {
        ask(vst2::effCanDo, 0, 0, const_cast<char*>(capability));
    }
    for (int32_t id = 0; id < effect->numParams; ++id) {
        for (int32_t opcode :
             {vst2::effGetParamName, vst2::effGetParamLabel, vst2::effGetParamDisplay}) {
            ask(opcode, id, 0, text);
        }
        effect->setParameter(effect, id, effect->getParameter(effect, id));
    }
    for (int32_t program = 0; program < effect->numPrograms; ++program) {
        ask(vst2::effGetProgramNameIndexed, program, 0, text);
    }
    ask(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    ask(vst2::effSetBlockSize, 0, kBlockFrames);
    ask(vst2::effMainsChanged, 0, 1);
    ask(vst2::effSetProgram, 0, 11);
    void* chunk = nullptr;
    const intptr_t chunkBytes = ask(vst2::effGetChunk, 0, 0, &chunk);
    if (chunkBytes > 0 && chunk != nullptr) {
        const std::string saved(static_cast<const char*>(chunk),
                                static_cast<std::size_t>(chunkBytes));
        ask(vst2::effSetChunk, 0, chunkBytes, const_cast<char*>(saved.data()));
    }
    for (int block = 0; block < 8; ++block) {
        StereoBlock audio(block * kBlockFrames);
        effect->processReplacing(effect, audio.inputs, audio.outputs, kBlockFrames);
    }
    ask(vst2::effMainsChanged, 0, 0);
}

TEST_F(QuietShield, HostRequestsWithoutAnEditLeaveTheUserFolderUntouched) {
    const ChildOutcome outcome = runInChild([] {
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        // A scan: construct, ask, close; then an instance the host keeps and drives.
        closeInstance(module.createInstance());
        vst2::AEffect* effect = module.createInstance();
        driveLikeAHost(effect);
        closeInstance(effect);
        return std::string();
    });
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    EXPECT_EQ(folderEntries(root()), std::vector<std::string>{});
}

TEST_F(QuietShield, FirstEditCreatesBothFoldersAndTheVaultFile) {
    // The user folder itself may be missing on a fresh account.
    std::filesystem::remove(root());
    const ChildOutcome outcome = runInChild([] {
        const LoadedModule module = LoadedModule::open(kFaultModule);
        if (!module.ok()) {
            return module.error;
        }
        vst2::AEffect* effect = module.createInstance();
        module.storeSession(effect);
        const int offered = module.restoreAvailable(effect);
        closeInstance(effect);
        return offered == 1 ? std::string() : std::string("restore not offered after the edit");
    });
    ASSERT_TRUE(outcome.clean()) << describe(outcome);
    EXPECT_TRUE(std::filesystem::is_regular_file(vaultFile()));
    EXPECT_FALSE(std::filesystem::exists(logFile().parent_path())) << "no fault, no report folder";
}

} // namespace
} // namespace vantor::test
