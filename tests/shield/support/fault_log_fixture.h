#pragma once
// The fault log cases' fixture on every system: a fresh per-user folder, and how many fault
// records a log holds.

#include "temp_user_folder.h"

#include <cstddef>
#include <string>

namespace vantor::test {

class FaultLog : public TempUserFolder {
protected:
    static std::size_t countRecords(const std::string& log) {
        std::size_t count = 0;
        for (std::size_t at = log.find("[VANTOR HOST SHIELD ACTIVE]"); at != std::string::npos;
             at = log.find("[VANTOR HOST SHIELD ACTIVE]", at + 1)) {
            ++count;
        }
        return count;
    }
};

} // namespace vantor::test
