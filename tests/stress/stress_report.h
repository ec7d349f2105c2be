#pragma once
// What the stress run found: every check counted, the first few failures of each check printed
// with their circumstances, and the figures of the run.
// Checks may be recorded from several threads at once.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::stress {

class StressReport {
public:
    // Counts one check; prints `what` and `detail` for the first few failures of `what`.
    bool check(bool holds, std::string_view what, const std::string& detail = {});
    void note(const std::string& line);
    void figure(std::string_view name, double value, std::string_view unit = {});

    uint64_t checks() const { return checkCount.load(); }
    uint64_t failures() const { return failureCount.load(); }
    void printSummary() const;

private:
    struct Failure {
        std::string what;
        uint64_t count;
    };
    std::atomic<uint64_t> checkCount{0};
    std::atomic<uint64_t> failureCount{0};
    mutable std::mutex guard;
    std::vector<Failure> failuresByCheck;
    std::vector<std::string> figures;
};

} // namespace vantor::stress
