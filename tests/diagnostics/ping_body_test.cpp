#include "case_names.h"
#include "diagnostics/json_escape.h"
#include "diagnostics/ping_body.h"
#include "json_reader.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

PingRequest sampleRequest(std::string shieldText) {
    PingRequest request;
    request.pluginName = "VantorDrive";
    request.version = "1.2.0";
    request.host = "VST2 Host";
    request.relay = "http://127.0.0.1:9";
    request.machineId = "0123456789abcdef01234567";
    request.reportId = "VantorDrive_20260115_143012";
    request.shieldText = std::move(shieldText);
    request.allowed = true;
    return request;
}

TEST(PingBody, IsOneCompactLineInTheFixedOrder) {
    EXPECT_EQ(buildPingBody(sampleRequest(jsonEscape("fault \"x\"\n"))),
              "{\"id\":\"VantorDrive_20260115_143012\",\"machine_id\":\"0123456789abcdef01234567\","
              "\"plugin\":\"VantorDrive\",\"version\":\"1.2.0\",\"category\":\"BUG REPORT\","
              "\"host\":\"VST2 Host\",\"message\":\"In-Plugin Diagnostic Snapshot | Shield: "
              "fault \\\"x\\\"\\n\"}");
}

// Fault-log tails made of bytes that all need escaping, shifted by a few plain bytes so that
// the 900-byte cut falls on every position of an escape.
struct CutCase {
    const char* name;
    std::string rawTail;
    std::size_t expectedLength;
};

void PrintTo(const CutCase& row, std::ostream* out) {
    *out << row.name;
}

class PingMessageCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(PingMessageCut, StopsAtNineHundredBytesOrOneEarlierAndStaysValid) {
    const std::string escaped = jsonEscape(GetParam().rawTail);
    const std::string message = pingMessage(escaped);
    EXPECT_EQ(message.size(), GetParam().expectedLength);
    EXPECT_EQ(escaped.substr(0, message.size() - 40), message.substr(40));
    const std::string body = buildPingBody(sampleRequest(escaped));
    const auto parsed = test::parseJson(body);
    ASSERT_TRUE(parsed.has_value()) << body;
    EXPECT_EQ(parsed->member("message")->text.substr(0, 40),
              "In-Plugin Diagnostic Snapshot | Shield: ");
}

INSTANTIATE_TEST_SUITE_P(
    Tails, PingMessageCut,
    ::testing::Values(
        // The prefix is 40 bytes, so 860 bytes of two-byte escapes end on a whole escape.
        CutCase{"QuotesEven", std::string(1200, '"'), 900},
        CutCase{"QuotesOdd", "x" + std::string(1200, '"'), 899},
        CutCase{"BackslashesEven", std::string(1200, '\\'), 900},
        CutCase{"BackslashesOdd", "x" + std::string(1200, '\\'), 899},
        CutCase{"TwoLeadingBytes", "ab" + std::string(600, '"') + std::string(600, '\\'), 900},
        CutCase{"LineFeedsOdd", "x" + std::string(1200, '\n'), 899},
        CutCase{"ShortTailUncut", "one \"fault\"", 40 + 13}),
    test::CaseName());

TEST(PingMessage, ShortTextIsLeftWhole) {
    EXPECT_EQ(pingMessage("None (Zero Faults)"),
              "In-Plugin Diagnostic Snapshot | Shield: None (Zero Faults)");
}

} // namespace
} // namespace vantor::diagnostics
