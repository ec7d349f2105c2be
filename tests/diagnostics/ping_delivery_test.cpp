// The ping on the wire, against stand-in relays on 127.0.0.1.
#include "diagnostics/diagnostic_report.h"
#include "diagnostics/json_escape.h"
#include "diagnostics/ping_body.h"
#include "diagnostics/ping_sender.h"
#include "home/scratch_user_folder.h"
#include "http/test_http_server.h"
#include "json_reader.h"
#include "tls/test_certificates.h"

#include <gtest/gtest.h>

namespace vantor::diagnostics {
namespace {

using namespace std::chrono_literals;
using test::HttpServerOptions;
using test::RecordedRequest;
using test::TestHttpServer;

// Long enough for a post on a loaded machine; absent requests are checked after the worker
// returned, so they cost no waiting.
constexpr auto kArrival = 10s;
constexpr int kDashboardPort = 7865;

class PingDelivery : public test::ScratchUserFolder {
protected:
    void SetUp() override {
        ScratchUserFolder::SetUp();
        if (!test::httpServerAvailable()) {
            GTEST_SKIP() << "python3 not found: no local relay";
        }
    }

    PingRequest request(std::string relay) const {
        PingRequest ping;
        ping.pluginName = "VantorDrive";
        ping.version = "1.2.0";
        ping.host = "VST2 Host";
        ping.relay = std::move(relay);
        ping.machineId = "0123456789abcdef01234567";
        ping.reportId = "VantorDrive_20260115_143012";
        ping.shieldText = jsonEscape("fault \"x\" at C:\\p\n");
        ping.allowed = true;
        return ping;
    }

    std::filesystem::path records(const char* name) const { return home() / name; }
};

TEST_F(PingDelivery, PostsTheBodyWithExactlyTheseHeadersToTheFeedbackPath) {
    TestHttpServer relay(records("relay"));
    ASSERT_TRUE(relay.running());
    const PingRequest ping = request(relay.address() + "/their/own/path?token=1");
    EXPECT_EQ(runPingWorker(ping), 1);
    const auto received = relay.waitForRequests(1, kArrival);
    ASSERT_EQ(received.size(), 1u);
    const RecordedRequest& post = received[0];
    EXPECT_EQ(post.requestLine, "POST /v1/feedback HTTP/1.1");
    EXPECT_EQ(post.body, buildPingBody(ping));
    EXPECT_TRUE(test::parseJson(post.body).has_value());
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    EXPECT_EQ(post.header("X-Vantor-Client"), "VantorAudioSuite");
    EXPECT_EQ(post.header("User-Agent"), "VantorAudioSuite/1.0");
    EXPECT_EQ(post.header("Content-Length"), std::to_string(post.body.size()));
    EXPECT_EQ(post.header("Host"), "127.0.0.1:" + std::to_string(relay.port()));
    EXPECT_EQ(post.headerNames(),
              (std::vector<std::string>{"Content-Length", "Content-Type", "Host", "User-Agent",
                                        "X-Vantor-Client"}));
}

TEST_F(PingDelivery, LongEscapedFaultLogArrivesCutAndValid) {
    TestHttpServer relay(records("relay"));
    ASSERT_TRUE(relay.running());
    PingRequest ping = request(relay.address());
    ping.shieldText = jsonEscape("x" + std::string(1200, '"') + std::string(600, '\\'));
    runPingWorker(ping);
    const auto received = relay.waitForRequests(1, kArrival);
    ASSERT_EQ(received.size(), 1u);
    const auto json = test::parseJson(received[0].body);
    ASSERT_TRUE(json.has_value()) << received[0].body;
    // 899 bytes of message text: 40 of prefix, the "x" and 429 escaped quotes.
    EXPECT_EQ(json->member("message")->text,
              "In-Plugin Diagnostic Snapshot | Shield: x" + std::string(429, '"'));
}

TEST_F(PingDelivery, NothingLeavesWithoutARelayOrWhileTheCooldownRuns) {
    TestHttpServer relay(records("relay"));
    ASSERT_TRUE(relay.running());
    PingRequest held = request(relay.address());
    held.allowed = false;
    EXPECT_EQ(runPingWorker(held), 0);
    EXPECT_EQ(runPingWorker(request("")), 0);
    EXPECT_TRUE(relay.requests().empty());
}

TEST_F(PingDelivery, UnreachableOrUnusableRelayEndsQuietly) {
    EXPECT_EQ(runPingWorker(request("http://127.0.0.1:1")), 1);
    EXPECT_EQ(runPingWorker(request("not an address")), 1);
}

TEST_F(PingDelivery, DeveloperModeAlsoPostsToTheLocalDashboardWhateverTheCooldown) {
    HttpServerOptions fixedPort;
    fixedPort.port = kDashboardPort;
    TestHttpServer dashboard(records("dashboard"), fixedPort);
    if (!dashboard.running()) {
        GTEST_SKIP() << "port 7865 is in use on this machine";
    }
    TestHttpServer relay(records("relay"));
    ASSERT_TRUE(relay.running());
    PingRequest ping = request(relay.address());
    ping.developerMode = true;
    ping.allowed = false;
    EXPECT_EQ(runPingWorker(ping), 1);
    auto atDashboard = dashboard.waitForRequests(1, kArrival);
    ASSERT_EQ(atDashboard.size(), 1u);
    EXPECT_EQ(atDashboard[0].requestLine, "POST /api/submit HTTP/1.1");
    EXPECT_EQ(atDashboard[0].body, buildPingBody(ping));
    EXPECT_TRUE(relay.requests().empty());

    ping.allowed = true;
    EXPECT_EQ(runPingWorker(ping), 2);
    EXPECT_EQ(relay.waitForRequests(1, kArrival).size(), 1u);
    EXPECT_EQ(dashboard.waitForRequests(2, kArrival).size(), 2u);
}

TEST_F(PingDelivery, DetachedWorkerDeliversAfterStartPingReturned) {
    TestHttpServer relay(records("relay"));
    ASSERT_TRUE(relay.running());
    startPing(request(relay.address()));
    const auto received = relay.waitForRequests(1, kArrival);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].requestLine, "POST /v1/feedback HTTP/1.1");
}

TEST_F(PingDelivery, FeedbackPressSendsTheReportToTheConfiguredRelayOncePerCooldown) {
    TestHttpServer relay(records("relay"));
    ASSERT_TRUE(relay.running());
    writeFile(makerFolder() / "settings.ini",
              "[Feedback]\nRelayUrl=" + relay.address() + "/ignored\n");
    writeFile(makerFolder() / "CrashReports" / "host_shield_log.txt", "FAULT \"here\"\n");
    const DiagnosticReport first = startDiagnosticReport(FeedbackReporter{}, nullptr, "{}");
    const auto received = relay.waitForRequests(1, kArrival);
    ASSERT_EQ(received.size(), 1u);
    const auto json = test::parseJson(received[0].body);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->member("id")->text, first.reportId);
    EXPECT_EQ(json->member("machine_id")->text, first.ping.machineId);
    EXPECT_EQ(json->member("message")->text,
              "In-Plugin Diagnostic Snapshot | Shield: FAULT \"here\"\n");

    const DiagnosticReport second = writeDiagnosticReport(FeedbackReporter{}, nullptr, "{}");
    EXPECT_EQ(runPingWorker(second.ping), 0);
    EXPECT_EQ(relay.requests().size(), 1u);
}

class PingOverHttps : public PingDelivery {
protected:
    void SetUp() override {
        PingDelivery::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (!test::makeTestCertificates(home() / "tls", certificates)) {
            GTEST_SKIP() << "openssl could not make the test certificates";
        }
    }
    static HttpServerOptions tls(const std::string& certificate, const std::string& key) {
        HttpServerOptions options;
        options.certificateFile = certificate;
        options.keyFile = key;
        return options;
    }
    test::TestCertificates certificates;
};

TEST_F(PingOverHttps, ReachesARelayWhoseAuthorityIsTrusted) {
    TestHttpServer relay(records("relay"),
                         tls(certificates.serverCertificate, certificates.serverKey));
    ASSERT_TRUE(relay.running());
    const PingRequest ping = request(relay.address() + "/v0/elsewhere");
    postDiagnosticJson(ping, ping.relay, kRelayPath, certificates.caFile);
    const auto received = relay.waitForRequests(1, kArrival);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].requestLine, "POST /v1/feedback HTTP/1.1");
    EXPECT_EQ(received[0].body, buildPingBody(ping));
}

TEST_F(PingOverHttps, RefusesAnUntrustedAuthorityOrAnotherHostsCertificate) {
    TestHttpServer untrusted(records("untrusted"),
                             tls(certificates.serverCertificate, certificates.serverKey));
    ASSERT_TRUE(untrusted.running());
    // The system's store does not know the test authority.
    postDiagnosticJson(request(""), untrusted.address(), kRelayPath);

    TestHttpServer misnamed(records("misnamed"),
                            tls(certificates.otherNameCertificate, certificates.otherNameKey));
    ASSERT_TRUE(misnamed.running());
    postDiagnosticJson(request(""), misnamed.address(), kRelayPath, certificates.caFile);

    EXPECT_TRUE(untrusted.requests().empty());
    EXPECT_TRUE(misnamed.requests().empty());
}

} // namespace
} // namespace vantor::diagnostics
