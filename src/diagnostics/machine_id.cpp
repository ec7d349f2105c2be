#include "diagnostics/machine_id.h"

#include "platform/machine_identity.h"

#include <cstdio>

namespace vantor::diagnostics {

namespace {

// The id text is read into a 128-byte buffer with room for its terminating zero; a longer
// text does not fit and is left out, and the text ends at a zero byte.
constexpr std::size_t kLongestGuid = 126;

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;
constexpr uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ull;

uint64_t splitMix64Finish(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::string hashInput(const MachineFacts& facts) {
    std::string input(kMachineIdSalt);
    if (facts.machineGuid) {
        const std::string_view guid(facts.machineGuid->c_str()); // up to a zero byte
        if (guid.size() <= kLongestGuid) {
            input += guid;
        }
    }
    if (facts.volumeSerial) {
        char serial[16];
        std::snprintf(serial, sizeof serial, "|%08lX",
                      static_cast<unsigned long>(*facts.volumeSerial));
        input += serial;
    }
    return input;
}

} // namespace

MachineFacts readMachineFacts() {
    return {platform::machineGuid(), platform::systemVolumeSerial()};
}

std::string computeMachineId(const MachineFacts& facts) {
    uint64_t a = kFnvOffset;
    uint64_t b = kGoldenGamma;
    for (const char byte : hashInput(facts)) {
        const auto c = static_cast<uint64_t>(static_cast<unsigned char>(byte));
        a = (a ^ c) * kFnvPrime;
        b ^= c + kGoldenGamma + (b << 6) + (b >> 2);
    }
    char id[32];
    std::snprintf(id, sizeof id, "%016llx%08lx",
                  static_cast<unsigned long long>(splitMix64Finish(a)),
                  static_cast<unsigned long>(splitMix64Finish(b) & 0xFFFFFFFFu));
    return id;
}

std::string computeMachineId() {
    return computeMachineId(readMachineFacts());
}

} // namespace vantor::diagnostics
