/*
 * Turns the descriptor's numeric id, flags and category into text for reports. Each function keeps
 * the raw number in its result, so values without a name here can still be identified.
 */
#include "plugin_report.h"

#include "plugin/vst2_abi.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace vantor::host {

namespace {

struct FlagName {
    int32_t flag;
    std::string_view name;
};

// The order here is the order in which flagsText() prints the names.
constexpr std::array kFlagNames{
    FlagName{vst2::effFlagsHasEditor, "HasEditor"},
    FlagName{vst2::effFlagsCanReplacing, "CanReplacing"},
    FlagName{vst2::effFlagsProgramChunks, "ProgramChunks"},
    FlagName{vst2::effFlagsIsSynth, "IsSynth"},
    FlagName{vst2::effFlagsNoSoundInStop, "NoSoundInStop"},
    FlagName{vst2::effFlagsCanDoubleReplacing, "CanDoubleReplacing"},
};

// The category answers of the VST 2.x interface, by value.
constexpr std::array<std::string_view, 12> kCategoryNames{
    "unknown",     "effect",          "synth",       "analysis",        "mastering", "spatializer",
    "room effect", "surround effect", "restoration", "offline process", "shell",     "generator",
};

constexpr int kBitsPerByte = 8;
constexpr unsigned kFirstPrintable = 0x20;
constexpr unsigned kLastPrintable = 0x7e;

std::string hexText(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08x", value);
    return text;
}

} // namespace

// Splits the id into four characters, highest byte first, and shows them only when all are
// printable ASCII. 0x41424344 gives 'ABCD' (0x41424344); a single byte outside that range leaves
// just the hexadecimal form.
std::string uniqueIdText(int32_t id) {
    const auto bits = static_cast<uint32_t>(id);
    std::string characters;
    bool printable = true;
    for (int shift = 3 * kBitsPerByte; shift >= 0; shift -= kBitsPerByte) {
        const unsigned c = (bits >> shift) & 0xffu;
        printable = printable && c >= kFirstPrintable && c <= kLastPrintable;
        characters += static_cast<char>(c);
    }
    return printable ? "'" + characters + "' (" + hexText(bits) + ")" : hexText(bits);
}

// Clears each named bit as it is printed, so what remains at the end is exactly the bits without a
// name, shown together as one hexadecimal number.
std::string flagsText(int32_t flags) {
    std::string text;
    auto remaining = static_cast<uint32_t>(flags);
    for (const FlagName& entry : kFlagNames) {
        const auto bit = static_cast<uint32_t>(entry.flag);
        if ((remaining & bit) != 0) {
            text += text.empty() ? "" : " ";
            text += entry.name;
            remaining &= ~bit;
        }
    }
    if (remaining != 0) {
        text += text.empty() ? "" : " ";
        text += "other " + hexText(remaining);
    }
    if (text.empty()) {
        text = "none";
    }
    return text + " (" + std::to_string(flags) + ")";
}

// The range check guards the table lookup: 1 gives "effect (1)", while 12 or a negative answer
// gives "unknown" with the number.
std::string categoryText(intptr_t category) {
    if (category >= 0 && static_cast<std::size_t>(category) < kCategoryNames.size()) {
        return std::string(kCategoryNames[static_cast<std::size_t>(category)]) + " (" +
               std::to_string(category) + ")";
    }
    return "unknown (" + std::to_string(category) + ")";
}

} // namespace vantor::host
