// Every text request writes into a buffer of exactly the size hosts allocate, followed by guard
// bytes: the text must end within its limit and the guard bytes must stay as they were. Requests
// the plug-in does not answer must leave the buffer alone.

#include "stress_checks.h"

#include <array>
#include <climits>
#include <cstring>
#include <limits>
#include <string>

namespace vantor::stress {

namespace {

constexpr int kGuardBytes = 64;
constexpr unsigned char kFillByte = 0xCC;
constexpr unsigned char kGuardByte = 0xA5;
constexpr int kLargestLimit = vst2::kMaxVendorStringLength;

class GuardedBuffer {
public:
    explicit GuardedBuffer(int textLimit) : limit(textLimit) {
        std::memset(bytes.data(), kFillByte, static_cast<std::size_t>(limit));
        std::memset(bytes.data() + limit, kGuardByte, kGuardBytes);
    }
    char* data() { return reinterpret_cast<char*>(bytes.data()); }
    bool guardIntact() const {
        for (int i = limit; i < limit + kGuardBytes; ++i) {
            if (bytes[static_cast<std::size_t>(i)] != kGuardByte) {
                return false;
            }
        }
        return true;
    }
    bool terminatedWithinLimit() const {
        return std::memchr(bytes.data(), 0, static_cast<std::size_t>(limit)) != nullptr;
    }
    bool untouched() const {
        for (int i = 0; i < limit; ++i) {
            if (bytes[static_cast<std::size_t>(i)] != kFillByte) {
                return false;
            }
        }
        return guardIntact();
    }

private:
    int limit;
    std::array<unsigned char, kLargestLimit + kGuardBytes> bytes{};
};

struct TextRequest {
    int32_t opcode;
    int limit;
    const char* name;
};

constexpr TextRequest kParameterTexts[] = {
    {vst2::effGetParamName, vst2::kMaxParameterNameLength, "effGetParamName"},
    {vst2::effGetParamLabel, vst2::kMaxParameterLabelLength, "effGetParamLabel"},
    {vst2::effGetParamDisplay, vst2::kMaxParameterDisplayLength, "effGetParamDisplay"},
};
constexpr TextRequest kFixedTexts[] = {
    {vst2::effGetEffectName, vst2::kMaxEffectNameLength, "effGetEffectName"},
    {vst2::effGetVendorString, vst2::kMaxVendorStringLength, "effGetVendorString"},
    {vst2::effGetProductString, vst2::kMaxProductStringLength, "effGetProductString"},
    {vst2::effGetProgramName, vst2::kMaxProgramNameLength, "effGetProgramName"},
};
constexpr int32_t kOddIndices[] = {
    -1,   -2,      kParameterCount, kParameterCount + 1, kProgramCount, kProgramCount + 1,
    1000, INT_MIN, INT_MAX};
// Values whose display texts are longest or oddest: the ends, the centre, the last step below 1.
constexpr float kDisplayValues[] = {0.0f,  1.0f,    0.5f,        0.49f, 0.999f,
                                    1e-7f, 0.0001f, 0.99999994f, -0.0f};

void checkRequest(PluginHandle& plugin, StressReport& report, const TextRequest& request,
                  int32_t index, int& requests) {
    GuardedBuffer buffer(request.limit);
    plugin.dispatch(request.opcode, index, 0, buffer.data());
    ++requests;
    const std::string where = std::string(request.name) + " index " + std::to_string(index);
    report.check(buffer.terminatedWithinLimit(), "texts end within their limit", where);
    report.check(buffer.guardIntact(), "texts leave the guard bytes alone", where);
}

void checkParameterTexts(PluginHandle& plugin, StressReport& report, int& requests) {
    for (const float value : kDisplayValues) {
        for (int id = 0; id < kParameterCount; ++id) {
            plugin.setParameter(id, value);
        }
        for (const TextRequest& request : kParameterTexts) {
            for (int id = 0; id < kParameterCount; ++id) {
                checkRequest(plugin, report, request, id, requests);
            }
            for (const int32_t index : kOddIndices) {
                checkRequest(plugin, report, request, index, requests);
            }
        }
    }
}

void checkProgramTexts(PluginHandle& plugin, StressReport& report, int& requests) {
    const TextRequest indexed{vst2::effGetProgramNameIndexed, vst2::kMaxProgramNameLength,
                              "effGetProgramNameIndexed"};
    for (int program = 0; program < kProgramCount; ++program) {
        checkRequest(plugin, report, indexed, program, requests);
        plugin.dispatch(vst2::effSetProgram, 0, program);
        for (const TextRequest& request : kFixedTexts) {
            checkRequest(plugin, report, request, 0, requests);
        }
    }
    for (const int32_t index : kOddIndices) {
        if (index >= 0 && index < kProgramCount) {
            continue;
        }
        GuardedBuffer buffer(vst2::kMaxProgramNameLength);
        plugin.dispatch(vst2::effGetProgramNameIndexed, index, 0, buffer.data());
        ++requests;
        report.check(buffer.untouched(), "a program name request out of range writes nothing",
                     "index " + std::to_string(index));
    }
}

// Names the host sets, longer than a name may be and without a terminator in reach of the limit,
// come back cut and terminated.
void checkRenamedPrograms(PluginHandle& plugin, StressReport& report, int& requests) {
    std::array<char, 300> longName{};
    longName.fill('W');
    longName.back() = '\0';
    const char* names[] = {longName.data(), "", "x", "exactly twenty-three ch", "\x7f\x80\xff"};
    for (int program = 0; program < kProgramCount; program += 7) {
        plugin.dispatch(vst2::effSetProgram, 0, program);
        for (const char* name : names) {
            plugin.dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>(name));
            GuardedBuffer buffer(vst2::kMaxProgramNameLength);
            plugin.dispatch(vst2::effGetProgramName, 0, 0, buffer.data());
            ++requests;
            report.check(buffer.terminatedWithinLimit() && buffer.guardIntact(),
                         "renamed programs stay within the name limit",
                         "program " + std::to_string(program));
            const std::size_t expected = std::min<std::size_t>(std::strlen(name), 23);
            report.check(std::strlen(buffer.data()) == expected &&
                             std::strncmp(buffer.data(), name, expected) == 0,
                         "a renamed program reads back cut to 23 characters",
                         "program " + std::to_string(program));
        }
    }
}

void checkOtherPointerRequests(PluginHandle& plugin, StressReport& report) {
    // effCanDo reads a host string; odd ones must simply be answered.
    std::string longFeature(5000, 'b');
    const char* features[] = {
        "", "bypass", "BYPASS", "bypass ", longFeature.c_str(), "receiveVstTimeInfo"};
    for (const char* feature : features) {
        const intptr_t answer = plugin.dispatch(vst2::effCanDo, 0, 0, const_cast<char*>(feature));
        report.check(answer == 0 || answer == 1, "effCanDo answers 1 or 0");
    }
    report.check(plugin.dispatch(vst2::effCanDo, 0, 0, nullptr) == 0, "effCanDo without text");
    // Null pointers everywhere the plug-in would write.
    for (const int32_t opcode :
         {vst2::effGetParamName, vst2::effGetParamLabel, vst2::effGetParamDisplay,
          vst2::effGetProgramName, vst2::effGetProgramNameIndexed, vst2::effGetEffectName,
          vst2::effGetVendorString, vst2::effGetProductString, vst2::effEditGetRect,
          vst2::effGetChunk, vst2::effSetChunk, vst2::effSetProgramName}) {
        plugin.dispatch(opcode, 0, 1, nullptr);
    }
    report.check(true, "null text pointers are harmless");
}

} // namespace

void checkTexts(PluginModule& module, StressReport& report, const StressSettings&) {
    PluginHandle plugin(module);
    if (!report.check(plugin.valid(), "an instance opens")) {
        return;
    }
    int requests = 0;
    checkParameterTexts(plugin, report, requests);
    checkProgramTexts(plugin, report, requests);
    checkRenamedPrograms(plugin, report, requests);
    checkOtherPointerRequests(plugin, report);
    report.figure("texts: guarded requests", requests);
}

} // namespace vantor::stress
