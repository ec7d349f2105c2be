#pragma once
// A stand-in HTTP or HTTPS server on 127.0.0.1 for one test: test_http_server.py under python3,
// recording every request it receives. It stands in for the diagnostic relay and dashboard
// (every request answered with 200) and for the release site (the files of a folder, with the
// failure modes the script lists). Stopped (by its process id) when the object goes, and by the
// system when the test process dies first.
//
// The suite that uses it defines VANTOR_TEST_PYTHON and VANTOR_HTTP_SERVER_SCRIPT.

#include "http/recorded_request.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantor::test {

struct HttpServerOptions {
    int port = 0;               // 0: any free port
    std::filesystem::path root; // files served by path; empty: every request gets 200 and {}
    double slowSeconds = 1.0;   // the delay of the /slow/ paths
    // Both set: HTTPS with this certificate and key.
    std::string certificateFile;
    std::string keyFile;
};

class TestHttpServer {
public:
    explicit TestHttpServer(const std::filesystem::path& recordFolder,
                            const HttpServerOptions& options = {});
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // False when python3 is missing or the port was taken.
    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (https for a TLS server) + `path`.
    std::string address(const std::string& path = "") const;

    // Waits until `count` requests have arrived or the time is up; answers what arrived.
    std::vector<RecordedRequest> waitForRequests(std::size_t count,
                                                 std::chrono::milliseconds limit) const;
    std::vector<RecordedRequest> requests() const;

private:
    std::filesystem::path recordFolder_;
    bool secure_ = false;
    pid_t pid_ = -1;
    int port_ = 0;
};

// python3 was found when the tests were built.
bool httpServerAvailable();

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int closedLocalPort();

} // namespace vantor::test
