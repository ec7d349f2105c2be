// Requests to this machine never go through a proxy: with every proxy variable pointing at a
// stand-in proxy on 127.0.0.1, posts, gets and downloads to loopback destinations reach their
// server directly and the proxy sees nothing (the developer dashboard's post carries the machine
// id and the fault log's tail).

#include "case_names.h"
#include "home/restored_variable.h"
#include "platform/http_client.h"
#include "platform/shared/net/loopback_host.h"
#include "update_fixture.h"

#include <chrono>
#include <optional>

namespace vantor::platform {
namespace {

using namespace std::chrono_literals;

struct LoopbackHostCase {
    const char* host;
    bool loopback;
};

TEST(LoopbackHost, CoversTheWholeLoopbackAndNothingBeside) {
    const LoopbackHostCase cases[] = {
        {"127.0.0.1", true},      {"127.255.254.3", true},
        {"[::1]", true},          {"localhost", true},
        {"LocalHost", true},      {"localhost.", true},
        {"dash.localhost", true}, {"128.0.0.1", false},
        {"10.0.0.1", false},      {"127.0.0.256", false},
        {"127.0.0", false},       {"127.0.0.1.5", false},
        {"[::2]", false},         {"localhost.example", false},
        {"mylocalhost", false},   {"", false},
    };
    for (const LoopbackHostCase& row : cases) {
        EXPECT_EQ(isLoopbackHost(row.host), row.loopback) << row.host;
    }
}

enum class Kind { Post, Get, Download };

struct BypassCase {
    const char* name;
    Kind kind;
    bool secure;      // to the HTTPS site (127.0.0.1 in its certificate), else to a plain server
    const char* host; // how the destination is named
};

class LoopbackProxy : public test::UpdateFixture, public ::testing::WithParamInterface<BypassCase> {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs python3 and openssl";
        }
        proxy.emplace(scratch() / "proxy-requests");
        ASSERT_TRUE(proxy->running());
        for (const char* name : kProxyVariables) {
            ::setenv(name, proxy->address().c_str(), 1);
        }
        ::unsetenv("no_proxy");
        ::unsetenv("NO_PROXY");
    }
    void TearDown() override {
        proxy.reset();
        UpdateFixture::TearDown();
    }

    static constexpr const char* kProxyVariables[] = {"http_proxy", "https_proxy", "HTTPS_PROXY",
                                                      "ALL_PROXY", "all_proxy"};
    std::optional<test::TestHttpServer> proxy;

private:
    test::RestoredVariable restored[7] = {
        test::RestoredVariable("http_proxy"),  test::RestoredVariable("https_proxy"),
        test::RestoredVariable("HTTPS_PROXY"), test::RestoredVariable("ALL_PROXY"),
        test::RestoredVariable("all_proxy"),   test::RestoredVariable("no_proxy"),
        test::RestoredVariable("NO_PROXY")};
};

TEST_P(LoopbackProxy, RequestGoesStraightToItsServer) {
    const BypassCase& row = GetParam();
    writeFile(siteRoot() / "file", std::string(2048, 'u'));
    std::optional<test::TestHttpServer> plain;
    test::TestHttpServer* destination = nullptr;
    if (row.secure) {
        destination = &startSite();
    } else {
        test::HttpServerOptions options;
        options.root = siteRoot();
        plain.emplace(scratch() / "plain-requests", options);
        ASSERT_TRUE(plain->running());
        destination = &*plain;
    }
    const std::string url = std::string(row.secure ? "https://" : "http://") + row.host + ":" +
                            std::to_string(destination->port()) + "/file";
    const std::string caFile = localSources("").testCaFile;

    bool answered = false;
    if (row.kind == Kind::Post) {
        HttpPost post;
        post.url = url;
        post.body = "{\"machine_id\":\"m\"}";
        post.connectTimeoutMilliseconds = 3000;
        post.totalTimeoutMilliseconds = 5000;
        post.testCaFile = caFile;
        answered = postHttp(post);
    } else {
        HttpGet get;
        get.url = url;
        get.connectTimeoutMilliseconds = 3000;
        get.totalTimeoutMilliseconds = 5000;
        get.testCaFile = caFile;
        if (row.kind == Kind::Get) {
            std::string body;
            answered = getHttp(get, body) && body.size() == 2048;
        } else {
            answered = downloadHttp(get, (scratch() / "downloaded").string()).complete;
        }
    }

    EXPECT_TRUE(answered);
    EXPECT_EQ(destination->waitForRequests(1, 2s).size(), 1u);
    EXPECT_TRUE(proxy->requests().empty()) << proxy->requests().front().requestLine;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopbackProxy,
    ::testing::Values(BypassCase{"DashboardStylePost", Kind::Post, false, "127.0.0.1"},
                      BypassCase{"PostToLocalhost", Kind::Post, false, "localhost"},
                      BypassCase{"SecurePost", Kind::Post, true, "127.0.0.1"},
                      BypassCase{"PlainGet", Kind::Get, false, "127.0.0.1"},
                      BypassCase{"SecureGet", Kind::Get, true, "127.0.0.1"},
                      BypassCase{"GetFromLocalhost", Kind::Get, false, "localhost"},
                      BypassCase{"SecureDownload", Kind::Download, true, "127.0.0.1"}),
    test::CaseName{});

} // namespace
} // namespace vantor::platform
