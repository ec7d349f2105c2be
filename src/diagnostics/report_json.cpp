/*
 * Assembles the report as plain text, passing the values one by one through a helper that copies
 * them verbatim. Quoting, escaping and the closing comma are therefore decided at each call.
 */
#include "diagnostics/report_json.h"

#include "diagnostics/json_escape.h"

namespace vantor::diagnostics {

namespace {

// Escapes nothing: a quoted `value` must already be valid inside a JSON string, an unquoted one
// must be JSON itself. `last` drops the comma, which JSON forbids after the final member.
void member(std::string& out, std::string_view name, std::string_view value, bool quoted,
            bool last) {
    out += "  \"";
    out += name;
    out += "\": ";
    if (quoted) {
        out += '"';
    }
    out += value;
    if (quoted) {
        out += '"';
    }
    out += last ? "\n" : ",\n";
}

} // namespace

std::string buildReportJson(const ReportFacts& facts, std::string_view shieldTail,
                            std::string_view snapshotJson) {
    // The first eight values are made by this program from letters, digits, spaces, dots,
    // dashes, colons, slashes and underscores: they need no escaping.
    std::string out = "{\n";
    member(out, "id", facts.reportId, true, false);
    member(out, "timestamp", facts.timestamp, true, false);
    member(out, "plugin", facts.pluginName, true, false);
    member(out, "version", facts.version, true, false);
    member(out, "category", kReportCategory, true, false);
    member(out, "host", kReportHostName, true, false);
    member(out, "message", kReportMessage, true, false);
    member(out, "screenshot", facts.screenshot, true, false);
    member(out, "host_shield_log", jsonEscape(shieldTail), true, false);
    // Unquoted, so the snapshot nests as an object; without the {} an empty one would leave no
    // value after the colon.
    member(out, "state", snapshotJson.empty() ? std::string_view("{}") : snapshotJson, false, true);
    out += "}\n";
    return out;
}

} // namespace vantor::diagnostics
