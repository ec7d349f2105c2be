// What StartedPrograms decides the same way on every system: which addresses it opens, when a
// program is looked up by name, and the teardown's wait. Starting and collecting the programs
// are the system's (started_programs_<system>.cpp).
#include "platform/started_programs.h"

#include "platform/clock.h"
#include "platform/shared/path_separator.h"

#include <algorithm>

namespace vantor::platform {

namespace {

constexpr int kReapPollMs = 2;

// A name without any separator is looked up the system's way; anything else is a path.
bool isBareName(const std::string& program) {
    return std::none_of(program.begin(), program.end(), isPathSeparator);
}

bool isWebAddress(const std::string& address) {
    const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    for (const char c : address) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) {
            return false;
        }
    }
    return scheme;
}

} // namespace

StartedPrograms::~StartedPrograms() {
    reapEnded();
}

bool StartedPrograms::start(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty()) {
        return false;
    }
    return spawn(program, program, arguments, isBareName(program), -1);
}

bool StartedPrograms::openWebAddress(const std::string& address) {
    return isWebAddress(address) && open(address);
}

void StartedPrograms::reapWithin(int limitMs) {
    const uint64_t end = monotonicMilliseconds() + static_cast<uint64_t>(limitMs > 0 ? limitMs : 0);
    reapEnded();
    while (count > 0 && monotonicMilliseconds() < end) {
        sleepMilliseconds(kReapPollMs);
        reapEnded();
    }
}

} // namespace vantor::platform
