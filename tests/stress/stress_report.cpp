#include "stress_report.h"

#include <cstdio>

namespace vantor::stress {

namespace {

// Enough to see a pattern without drowning the log.
constexpr uint64_t kPrintedFailuresPerCheck = 5;

} // namespace

bool StressReport::check(bool holds, std::string_view what, const std::string& detail) {
    checkCount.fetch_add(1, std::memory_order_relaxed);
    if (holds) {
        return true;
    }
    failureCount.fetch_add(1, std::memory_order_relaxed);
    const std::lock_guard<std::mutex> lock(guard);
    for (Failure& failure : failuresByCheck) {
        if (failure.what == what) {
            if (++failure.count <= kPrintedFailuresPerCheck) {
                std::printf("FAIL %.*s: %s\n", static_cast<int>(what.size()), what.data(),
                            detail.c_str());
            }
            return false;
        }
    }
    failuresByCheck.push_back({std::string(what), 1});
    std::printf("FAIL %.*s: %s\n", static_cast<int>(what.size()), what.data(), detail.c_str());
    return false;
}

void StressReport::note(const std::string& line) {
    const std::lock_guard<std::mutex> lock(guard);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void StressReport::figure(std::string_view name, double value, std::string_view unit) {
    char line[160];
    std::snprintf(line, sizeof(line), "  %-44.*s %14.6g %.*s", static_cast<int>(name.size()),
                  name.data(), value, static_cast<int>(unit.size()), unit.data());
    const std::lock_guard<std::mutex> lock(guard);
    figures.emplace_back(line);
}

void StressReport::printSummary() const {
    const std::lock_guard<std::mutex> lock(guard);
    std::printf("\nfigures:\n");
    for (const std::string& line : figures) {
        std::printf("%s\n", line.c_str());
    }
    std::printf("\nchecks: %llu, failed: %llu\n",
                static_cast<unsigned long long>(checkCount.load()),
                static_cast<unsigned long long>(failureCount.load()));
    for (const Failure& failure : failuresByCheck) {
        std::printf("  %llu x %s\n", static_cast<unsigned long long>(failure.count),
                    failure.what.c_str());
    }
}

} // namespace vantor::stress
