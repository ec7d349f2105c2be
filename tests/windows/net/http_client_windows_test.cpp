// The WinHTTP client (http_client.h) against the stand-in site on 127.0.0.1: the shared hostile
// site's cases at the update service's entries, the ping at the diagnostics' entry, and what the
// client must decide alike on every system (statuses, redirects, schemes, the download's file).

#include "case_names.h"
#include "diagnostics/json_escape.h"
#include "diagnostics/ping_body.h"
#include "diagnostics/ping_sender.h"
#include "hostile_site_cases.h"
#include "local_site.h"
#include "platform/http_client.h"

#include <chrono>
#include <string_view>
#include <windows.h>

namespace vantor::platform {
namespace {

using namespace std::chrono_literals;
using test::LocalSite;
using test::SecureSites;

constexpr int kTestDeadlineMilliseconds = 3000;

HttpGet getOf(const std::string& url) {
    HttpGet request;
    request.url = url;
    request.userAgent = "VantorAudioSuite/1.0";
    request.connectTimeoutMilliseconds = kTestDeadlineMilliseconds;
    request.totalTimeoutMilliseconds = kTestDeadlineMilliseconds;
    return request;
}

struct StatusCase {
    const char* name;
    const char* path;
    bool ok;
    const char* body; // what arrives when ok
};

class AnswerBySite : public LocalSite, public ::testing::WithParamInterface<StatusCase> {};

// Only a complete 200 answer counts; a redirect is an answer of its own and is not followed.
TEST_P(AnswerBySite, OnlyACompleteOkAnswerCounts) {
    const StatusCase& row = GetParam();
    writeFile(siteRoot() / "manifest.json", "{\"plugins\": {}}");
    std::string body;
    EXPECT_EQ(getHttp(getOf(address(row.path)), body), row.ok);
    if (row.ok) {
        EXPECT_EQ(body, row.body);
    }
    EXPECT_EQ(requests().size(), 1u) << "asked exactly once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerBySite,
    ::testing::Values(
        StatusCase{"File", "/manifest.json", true, "{\"plugins\": {}}"},
        StatusCase{"QueryKept", "/manifest.json?t=1700000000", true, "{\"plugins\": {}}"},
        StatusCase{"SlowWithinDeadline", "/slow/manifest.json", true, "{\"plugins\": {}}"},
        StatusCase{"EmptyBody", "/empty/manifest.json", true, ""},
        StatusCase{"Missing", "/missing/manifest.json", false, ""},
        StatusCase{"CutShort", "/close/manifest.json", false, ""},
        StatusCase{"Redirected", "/moved/manifest.json", false, ""}),
    test::CaseName{});

TEST_F(LocalSite, QueryReachesTheSiteAsWritten) {
    std::string body;
    getHttp(getOf(address("/manifest.json?t=1700000000")), body);
    const auto received = requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].requestLine, "GET /manifest.json?t=1700000000 HTTP/1.1");
}

TEST_F(LocalSite, OtherSchemesAndNonAddressesAreNeverRequested) {
    const std::string port = address().substr(address().rfind(':'));
    for (const std::string& url :
         {"ftp://127.0.0.1" + port + "/manifest.json", std::string("file:///C:/windows/win.ini"),
          "127.0.0.1" + port + "/manifest.json", std::string()}) {
        std::string body;
        EXPECT_FALSE(getHttp(getOf(url), body)) << url;
        HttpPost post;
        post.url = url;
        EXPECT_FALSE(postHttp(post)) << url;
    }
    EXPECT_TRUE(requests().empty());
}

TEST_F(LocalSite, NobodyListeningFailsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    std::string body;
    EXPECT_FALSE(getHttp(getOf("http://127.0.0.1:1/manifest.json"), body));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

// The stall rule alone: a site that never answers is given up once nothing has arrived for the
// stall limit, with no deadline set.
TEST_F(LocalSite, SilenceEndsAtTheStallLimit) {
    HttpGet request = getOf(address("/silent/manifest.json"));
    request.totalTimeoutMilliseconds = 0;
    request.stallTimeoutSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    std::string body;
    EXPECT_FALSE(getHttp(request, body));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s + 3s);
}

class HostileSite : public LocalSite, public ::testing::WithParamInterface<test::HostileCase> {};

// Wine's WinHTTP (8.0) applies the response-header time-out to each receive, not to the whole
// header block as Windows does; the ntdll of Wine alone exports wine_get_version.
bool runsUnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_P(HostileSite, TransferFailsWithinItsCapAndDeadline) {
    if (std::string_view(GetParam().mode) == "slowheaders" && runsUnderWine()) {
        GTEST_SKIP() << "headers dripped byte by byte outlast Wine's per-receive time-out; "
                        "only Windows bounds the whole header block";
    }
    update::UpdateSources sources;
    sources.releaseRoot = address();
    test::expectFailureWithinCapAndDeadline(GetParam(), address(), sources,
                                               scratch() / "download");
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSite, ::testing::ValuesIn(test::hostileCases()),
                         test::CaseName{});

TEST_F(LocalSite, DownloadWritesTheWholeBodyToANewFile) {
    const std::string updater = std::string(300000, 'u') + "end";
    writeFile(siteRoot() / "updater.exe", updater);
    const HttpDownload download =
        downloadHttp(getOf(address("/updater.exe")), (scratch() / "updater.exe").string());
    EXPECT_TRUE(download.opened);
    EXPECT_TRUE(download.complete);
    EXPECT_EQ(download.bytesWritten, updater.size());
    EXPECT_EQ(readFile(scratch() / "updater.exe"), updater);
}

// Whatever lies under the name was put there by someone else: it is neither written nor
// replaced.
TEST_F(LocalSite, DownloadNeverTouchesAFileAlreadyThere) {
    writeFile(siteRoot() / "updater.exe", std::string(5000, 'u'));
    writeFile(scratch() / "updater.exe", "planted");
    const HttpDownload download =
        downloadHttp(getOf(address("/updater.exe")), (scratch() / "updater.exe").string());
    EXPECT_FALSE(download.opened);
    EXPECT_FALSE(download.complete);
    EXPECT_EQ(readFile(scratch() / "updater.exe"), "planted");
}

TEST_F(LocalSite, DownloadCreatesNothingWithoutAnOkAnswer) {
    for (const char* path : {"/missing/updater.exe", "/moved/updater.exe"}) {
        const HttpDownload download =
            downloadHttp(getOf(address(path)), (scratch() / "updater.exe").string());
        EXPECT_FALSE(download.opened) << path;
        EXPECT_FALSE(std::filesystem::exists(scratch() / "updater.exe")) << path;
    }
}

// The ping as the relay receives it: the feedback path whatever path the relay's address has,
// the body, and exactly the headers the Linux form sends, with the one WinHTTP adds of its own
// (Connection: it manages the connection itself).
TEST_F(LocalSite, PingReachesTheRelayWithExactlyItsHeaders) {
    diagnostics::PingRequest ping;
    ping.pluginName = "VantorDrive";
    ping.version = "1.2.0";
    ping.host = "VST2 Host";
    ping.machineId = "0123456789abcdef01234567";
    ping.reportId = "VantorDrive_20260115_143012";
    ping.shieldText = diagnostics::jsonEscape("fault \"x\" at C:\\p\n");
    ping.allowed = true;
    diagnostics::postDiagnosticJson(ping, address("/their/own/path?token=1"),
                                    diagnostics::kRelayPath);
    const auto received = requests();
    ASSERT_EQ(received.size(), 1u);
    const test::RecordedRequest& post = received[0];
    EXPECT_EQ(post.requestLine, "POST /v1/feedback HTTP/1.1");
    EXPECT_EQ(post.body, diagnostics::buildPingBody(ping));
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    EXPECT_EQ(post.header("X-Vantor-Client"), "VantorAudioSuite");
    EXPECT_EQ(post.header("User-Agent"), "VantorAudioSuite/1.0");
    EXPECT_EQ(post.header("Content-Length"), std::to_string(post.body.size()));
    EXPECT_EQ(post.header("Host"), address().substr(std::string("http://").size()));
    EXPECT_EQ(post.headerNames(),
              (std::vector<std::string>{"Connection", "Content-Length", "Content-Type", "Host",
                                        "User-Agent", "X-Vantor-Client"}));
}

// HTTPS with verification on, against the user's Root store alone: the run's authority is
// there, put in by with_test_site.sh before this program started.
TEST_F(SecureSites, ManifestArrivesFromATrustedServer) {
    writeFile(siteRoot() / "manifest.json", "{\"plugins\": {}}");
    std::string body;
    EXPECT_TRUE(getHttp(getOf(secureAddress("secure", "/manifest.json")), body));
    EXPECT_EQ(body, "{\"plugins\": {}}");
    const auto received = requestsTo("secure");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].requestLine, "GET /manifest.json HTTP/1.1");
}

struct RefusalCase {
    const char* name;
    const char* server; // by its name in with_test_site.sh
};

class RefusedServer : public SecureSites, public ::testing::WithParamInterface<RefusalCase> {};

// A certificate that does not prove the server is the one asked for ends the exchange in the
// handshake: neither the manifest's request nor a ping's body ever reaches the server.
TEST_P(RefusedServer, GetsNoRequestAtAll) {
    const char* server = GetParam().server;
    writeFile(siteRoot() / "manifest.json", "{\"plugins\": {}}");
    std::string body;
    EXPECT_FALSE(getHttp(getOf(secureAddress(server, "/manifest.json")), body));
    EXPECT_TRUE(body.empty());
    HttpPost post;
    post.url = secureAddress(server, "/v1/feedback");
    post.userAgent = "VantorAudioSuite/1.0";
    post.body = "{}";
    post.connectTimeoutMilliseconds = kTestDeadlineMilliseconds;
    post.totalTimeoutMilliseconds = kTestDeadlineMilliseconds;
    EXPECT_FALSE(postHttp(post));
    EXPECT_TRUE(requestsTo(server).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedServer,
    ::testing::Values(RefusalCase{"UntrustedAuthority", "stranger"},
                      // the trusted authority's certificate for 127.0.0.1, asked for as localhost
                      RefusalCase{"CertificateForAnotherName", "misnamed"}),
    test::CaseName{});

TEST_F(SecureSites, PingArrivesWithItsBody) {
    diagnostics::PingRequest ping;
    ping.pluginName = "VantorDrive";
    ping.version = "1.2.0";
    ping.host = "VST2 Host";
    ping.machineId = "0123456789abcdef01234567";
    ping.reportId = "VantorDrive_20260115_143012";
    ping.shieldText = diagnostics::jsonEscape("fault at C:\\p\n");
    ping.allowed = true;
    diagnostics::postDiagnosticJson(ping, secureAddress("secure", "/their/own/path"),
                                    diagnostics::kRelayPath);
    const auto received = requestsTo("secure");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].requestLine, "POST /v1/feedback HTTP/1.1");
    EXPECT_EQ(received[0].body, diagnostics::buildPingBody(ping));
    EXPECT_EQ(received[0].header("Host"),
              secureAddress("secure").substr(std::string("https://").size()));
}

} // namespace
} // namespace vantor::platform
