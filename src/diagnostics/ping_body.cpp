/*
 * Joins the ping's JSON together without escaping anything, so each value must already be fit for
 * the inside of a JSON string.
 */
#include "diagnostics/ping_body.h"

#include "diagnostics/feedback_reporter.h"

namespace vantor::diagnostics {

std::string pingMessage(std::string_view shieldText) {
    std::string message = std::string(kPingMessagePrefix) + std::string(shieldText);
    // The limit includes the prefix, whose 40 bytes leave 860 for the shield text.
    if (message.size() > kPingMessageLimit) {
        message.resize(kPingMessageLimit);
    }
    std::size_t backslashes = 0;
    while (backslashes < message.size() && message[message.size() - 1 - backslashes] == '\\') {
        ++backslashes;
    }
    // An even run is made of complete escaped pairs; an odd one ends in a backslash without its
    // partner, so a run of 3 becomes 2.
    if (backslashes % 2 == 1) {
        message.pop_back();
    }
    return message;
}

std::string buildPingBody(const PingRequest& request) {
    // The first six values come from this program and hold only letters, digits, underscores,
    // dots and spaces.
    std::string body = "{\"id\":\"" + request.reportId + "\",\"machine_id\":\"" +
                       request.machineId + "\",\"plugin\":\"" + request.pluginName +
                       "\",\"version\":\"" + request.version + "\",\"category\":\"" +
                       std::string(kReportCategory) + "\",\"host\":\"" + request.host +
                       "\",\"message\":\"" + pingMessage(request.shieldText) + "\"}";
    return body;
}

} // namespace vantor::diagnostics
