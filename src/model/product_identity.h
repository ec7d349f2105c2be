#pragma once
// Who the plug-in says it is: the names and version the host, the state snapshot, the crash
// vault, the fault log, the update check and the diagnostic report all report. A release changes
// them here and nowhere else.
//
// Character arrays so that they serve both the host's C text fields and std::string_view users.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantor::model {

inline constexpr char kProductName[] = "VantorDrive";
inline constexpr char kVendorName[] = "Vantor Audio LLC";
inline constexpr char kVersionText[] = "1.2.0";
// The host's integer form of the version: major * 1000 + minor * 100 + patch.
inline constexpr std::int32_t kVendorVersion = 1200;

namespace detail {
// Concatenates literals at compile time into one terminated array, so that texts built from the
// name and version cannot drift from them.
template <std::size_t... N> constexpr auto joinText(const char (&... parts)[N]) {
    std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
    std::size_t at = 0;
    for (const std::string_view part : {std::string_view(parts)...}) {
        for (const char c : part) {
            joined[at++] = c;
        }
    }
    return joined;
}
inline constexpr auto kWindowTitleText = joinText(kProductName, " v", kVersionText);
} // namespace detail

// The editor window's title, "VantorDrive v1.2.0".
inline constexpr const char* kWindowTitle = detail::kWindowTitleText.data();

} // namespace vantor::model
