/*
 * Writes the sample rate, preset name and parameter values, headed by the product name and
 * version, as one flat JSON object. buildSnapshotJson appends to a single string in fixed order:
 * the four named fields, then one "p" key per parameter id, counting up from p0. The append
 * helpers write no commas, so whoever adds a field must also place its separator.
 */
#include "state/snapshot_json.h"

#include "model/product_identity.h"

#include <cmath>
#include <cstdio>

namespace vantor::state {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
// Room for any "%g" double or "\u00XX" escape, with the terminating zero.
constexpr size_t kNumberCapacity = 32;

void appendNumber(std::string& out, double value) {
    // JSON has no NaN or infinity; a value that never should be non-finite is written as 0 so the
    // snapshot stays parseable.
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    char buffer[kNumberCapacity];
    // "%g" keeps six significant digits: 0.123456789 becomes 0.123457, so reading the snapshot
    // back need not give the exact stored value.
    const int written = std::snprintf(buffer, sizeof buffer, "%g", value);
    if (written > 0) {
        out.append(buffer, static_cast<size_t>(written));
    }
}

// The key is not escaped, so pass only plain names without quotes, backslashes or control
// characters.
void appendKey(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\":";
}

void appendString(std::string& out, std::string_view text) {
    out += '"';
    out += jsonEscape(text);
    out += '"';
}

} // namespace

std::string jsonEscape(std::string_view text) {
    std::string out;
    // Only a starting size; each escape makes the result longer than the input.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and
            // would be taken for control characters. As it is, they are copied unchanged.
            if (static_cast<unsigned char>(c) < kFirstPrintable) {
                char buffer[kNumberCapacity];
                std::snprintf(buffer, sizeof buffer, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buffer;
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

std::string buildSnapshotJson(float sampleRate, std::string_view presetName,
                              const std::array<float, model::kParameterCount>& values) {
    std::string out = "{";
    appendKey(out, "plugin");
    appendString(out, model::kProductName);
    out += ',';
    appendKey(out, "version");
    appendString(out, model::kVersionText);
    out += ',';
    appendKey(out, "sampleRate");
    appendNumber(out, sampleRate);
    out += ',';
    appendKey(out, "preset");
    appendString(out, presetName);
    for (int id = 0; id < model::kParameterCount; ++id) {
        // Each entry brings its comma in front, which works because "preset" always comes before
        // it and leaves no trailing comma at the closing brace.
        out += ",\"p";
        out += std::to_string(id);
        out += "\":";
        appendNumber(out, values[static_cast<size_t>(id)]);
    }
    out += '}';
    return out;
}

} // namespace vantor::state
