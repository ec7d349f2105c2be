// The release manifest's scanner and entry rules on arbitrary text. The manifest comes from a
// release site the plug-in does not control: the scanner must never crash or read out of bounds,
// every member it answers must lie inside the text and have the shape of its kind, and an entry
// it accepts must hold what the rules require.
//
// Input: one byte choosing the member name to look for, then the manifest text.

#include "fuzz_check.h"
#include "update/json_member.h"
#include "update/release_manifest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using vantor::fuzz::fuzzCheck;
using vantor::update::findJsonMember;
using vantor::update::JsonKind;

constexpr std::string_view kProduct = "VantorDrive";
constexpr std::array<std::string_view, 6> kNames{"plugins", kProduct, "version",
                                                 "build",   "notes",  "url"};

bool inside(std::string_view part, std::string_view whole) {
    return part.empty() ||
           (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void checkMember(std::string_view text, std::string_view name) {
    const std::string_view object = findJsonMember(text, name, JsonKind::Object);
    fuzzCheck(inside(object, text), "an object member lies inside the text");
    fuzzCheck(object.empty() || (object.size() >= 2 && object.front() == '{' && object.back() == '}'),
              "an object member has both braces");
    const std::string_view string = findJsonMember(text, name, JsonKind::String);
    fuzzCheck(inside(string, text), "a string member lies inside the text");
    const std::string_view raw = findJsonMember(text, name, JsonKind::Raw);
    fuzzCheck(inside(raw, text), "a raw member lies inside the text");
    fuzzCheck(raw.empty() || (!isJsonSpace(raw.front()) && !isJsonSpace(raw.back())),
              "a raw member is trimmed");
    fuzzCheck(findJsonMember(text, name, JsonKind::Object) == object,
              "the scanner answers the same twice");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string_view name = kNames[data[0] % kNames.size()];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkMember(text, name);

    const vantor::update::ManifestEntry entry = vantor::update::parseManifest(text, kProduct);
    if (entry.ok) {
        fuzzCheck(!entry.version.empty(), "an accepted entry has a version");
        fuzzCheck(entry.build >= 1, "an accepted entry has a build");
        fuzzCheck(text.find(entry.version) != std::string_view::npos,
                  "the version comes from the text");
    }
    const vantor::update::ManifestEntry again = vantor::update::parseManifest(text, kProduct);
    fuzzCheck(again.ok == entry.ok && again.version == entry.version &&
                  again.build == entry.build && again.notes == entry.notes,
              "the entry is read the same twice");
    return 0;
}
