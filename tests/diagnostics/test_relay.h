#pragma once
// A stand-in relay on 127.0.0.1 for one test: relay_server.py run under python3, recording
// every request it receives. Stopped (by its process id) when the object goes.

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantor::testing {

struct RecordedRequest {
    std::string requestLine;          // "POST /v1/feedback HTTP/1.1"
    std::vector<std::string> headers; // "Name: value", as sent, in order
    std::string body;

    // The value of the first header of that name (any case); empty when absent.
    std::string header(const std::string& name) const;
};

struct RelayTls {
    std::string certificateFile;
    std::string keyFile;
};

class TestRelay {
public:
    // Listens on `port` (0: any free port). `tls` set: HTTPS with that certificate.
    explicit TestRelay(const std::filesystem::path& recordFolder, int port = 0,
                       const RelayTls* tls = nullptr);
    ~TestRelay();
    TestRelay(const TestRelay&) = delete;
    TestRelay& operator=(const TestRelay&) = delete;

    // False when python3 is missing or the port was taken; the test then skips.
    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string address(const std::string& scheme = "http") const;

    // Waits until `count` requests have arrived or the time is up; answers what arrived.
    std::vector<RecordedRequest> waitForRequests(std::size_t count,
                                                 std::chrono::milliseconds limit) const;
    std::vector<RecordedRequest> requests() const;

private:
    std::filesystem::path recordFolder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The local relay's availability: python3 was found when the tests were built.
bool relayAvailable();

} // namespace vantor::testing
