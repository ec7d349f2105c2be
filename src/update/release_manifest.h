#pragma once
// The release manifest: {"plugins": {"<product>": {"version", "url", "build", "notes"}}}. Only
// the entry keyed by the product's own name is read, and only as a whole: an entry that breaks
// any rule yields nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::update {

struct ManifestEntry {
    bool ok = false;
    std::string version; // as written between its quotes, escapes not decoded
    uint32_t build = 0;
    std::string notes; // empty when the entry has none
};

// version and url are required non-empty strings (the url is only checked, not kept); build is
// required as bare digits.
ManifestEntry parseManifest(std::string_view manifestText, std::string_view productName);

// A "build" value: 1 to 10 characters, all decimal digits, value 1..4294967295. A number in
// quotes, with a sign, a point or an exponent is no build.
std::optional<uint32_t> parseBuildNumber(std::string_view raw);

} // namespace vantor::update
