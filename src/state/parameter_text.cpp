#include "state/parameter_text.h"

#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "state/display_value.h"
#include "state/parameter_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace vantor::state {

namespace {

// Signed percentages and decibels this close to zero print as zero, so the display never shows
// "-0%" or "-0.0 dB".
constexpr float kSignedPercentZeroBand = 1.0f;
constexpr float kDecibelZeroBand = 0.05f;

constexpr float kHzPerKHz = 1000.0f;
constexpr float kKHzPerHz = 0.001f;
// Typed crossover 2 and 3 values below this are taken as kilohertz.
constexpr float kTypedKHzLimit = 20.0f;

constexpr float kSignedPercentMax = kSignedCentre * kSignedPercentScale;
constexpr float kWidthPercentMax = kWidthPercentScale;

std::string printText(const char* format, double value) {
    std::array<char, kDisplayTextMaxChars + 1> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return std::string(buffer.data());
}

// Adding +0 turns a negative zero into a positive one so "%.0f" never prints "-0".
std::string percentText(float percent) {
    return printText("%.0f%%", percent + 0.0f);
}

std::string signedPercentText(float v) {
    if (std::fabs(v) < kSignedPercentZeroBand) {
        v = 0.0f;
    }
    return printText("%+.0f%%", v);
}

std::string decibelText(float db) {
    if (std::fabs(db) < kDecibelZeroBand) {
        db = 0.0f;
    }
    return printText("%+.1f dB", db);
}

std::string switchText(float x, const char* on, const char* off) {
    return std::string(model::switchOn(x) ? on : off);
}

// v is the display value of x (display_value.h).
std::string bandValueText(int slot, float x, float v) {
    switch (slot) {
    case model::kSlotTyp:
        return std::string(model::kEngines[static_cast<size_t>(v)].name);
    case model::kSlotDrv:
    case model::kSlotMix:
    case model::kSlotWid:
        return percentText(v);
    case model::kSlotBias:
    case model::kSlotDyn:
        return signedPercentText(v);
    case model::kSlotLvl:
        return decibelText(v);
    case model::kSlotSolo:
        return switchText(x, "SOLO", "OFF");
    case model::kSlotMute:
        return switchText(x, "MUTE", "OFF");
    default:
        return printText("%.2f", 0.0);
    }
}

float signedPercentNormalized(float v) {
    if (v > kSignedPercentMax) {
        return 1.0f;
    }
    return (std::max(v, -kSignedPercentMax) + kSignedPercentMax) / (2.0f * kSignedPercentMax);
}

float typedKiloHertz(float v) {
    return v < kTypedKHzLimit ? v * kHzPerKHz : v;
}

} // namespace

std::string formatParameterValue(int id, float value) {
    if (!model::isValidParameter(id)) {
        return printText("%.2f", 0.0);
    }
    // Stored values are always sanitized; doing it here as well keeps the text sensible for
    // any caller.
    const float x = sanitizeParameter(value);
    const float v = displayValue(id, x);
    if (model::isBandParameter(id)) {
        return bandValueText(model::slotOfParameter(id), x, v);
    }
    switch (id) {
    case model::kXOver1:
        return printText("%.0f Hz", v);
    case model::kXOver2:
        if (v < kHzPerKHz) {
            return printText("%.0f Hz", v);
        }
        return printText("%.2fk", v * kKHzPerHz);
    case model::kXOver3:
        return printText("%.2fk", v * kKHzPerHz);
    case model::kInGain:
    case model::kOutput:
        return decibelText(v);
    case model::kAllDrv:
        return signedPercentText(v);
    case model::kOversmp:
        return switchText(x, "2x HQ", "1x ADAA");
    case model::kSubMono:
    case model::kMatch:
    case model::kBusClip:
        return switchText(x, "ON", "OFF");
    case model::kMasterMix:
        return percentText(v);
    default:
        return printText("%.2f", 0.0);
    }
}

std::string parameterLabel(int id) {
    if (!model::isValidParameter(id)) {
        return {};
    }
    switch (parameterKind(id)) {
    case ParameterKind::Switch:
    case ParameterKind::Choice:
        return {};
    case ParameterKind::Continuous:
        break;
    }
    if (id == model::kXOver1 || id == model::kXOver2 || id == model::kXOver3) {
        return "Hz";
    }
    if (id == model::kInGain || id == model::kOutput ||
        (model::isBandParameter(id) && model::slotOfParameter(id) == model::kSlotLvl)) {
        return "dB";
    }
    return "%";
}

std::optional<float> normalizedFromTyped(int id, float typed) {
    if (!model::isValidParameter(id) || std::isnan(typed)) {
        return std::nullopt;
    }
    const float v = typed;
    float x = 0.0f;
    if (model::isBandParameter(id)) {
        switch (model::slotOfParameter(id)) {
        case model::kSlotDrv:
        case model::kSlotMix:
            x = std::clamp(v, 0.0f, kPercentScale) / kPercentScale;
            break;
        case model::kSlotBias:
        case model::kSlotDyn:
            x = signedPercentNormalized(v);
            break;
        case model::kSlotLvl:
            x = model::outGainNormalized(v);
            break;
        case model::kSlotWid:
            x = std::clamp(v, 0.0f, kWidthPercentMax) / kWidthPercentMax;
            break;
        default:
            return std::nullopt;
        }
        return sanitizeParameter(x);
    }
    switch (id) {
    case model::kXOver1:
        x = model::xover1Normalized(v);
        break;
    case model::kXOver2:
        x = model::xover2Normalized(typedKiloHertz(v));
        break;
    case model::kXOver3:
        x = model::xover3Normalized(typedKiloHertz(v));
        break;
    case model::kInGain:
        x = model::inGainNormalized(v);
        break;
    case model::kAllDrv:
        x = signedPercentNormalized(v);
        break;
    case model::kMasterMix:
        x = std::clamp(v, 0.0f, kPercentScale) / kPercentScale;
        break;
    case model::kOutput:
        x = model::outGainNormalized(v);
        break;
    default:
        return std::nullopt;
    }
    return sanitizeParameter(x);
}

std::optional<float> parseTypedNumber(std::string_view text) {
    if (text == "-" || text == "+" || text == ".") {
        return std::nullopt;
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading plus; skip one, but not in front of another sign.
    if (first != last && *first == '+' &&
        (last - first < 2 || (first[1] != '+' && first[1] != '-'))) {
        ++first;
    }
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end == first) {
        return std::nullopt;
    }
    const float value = static_cast<float>(parsed);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace vantor::state
