#pragma once
// A stand-in release site on 127.0.0.1 for one test: release_server.py under python3, serving
// the files of a folder over HTTPS and recording every request. Stopped (by its process id) when
// the object goes.

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantor::testing {

struct RecordedRequest {
    std::string requestLine;          // "GET /version_manifest.json?t=... HTTP/1.1"
    std::vector<std::string> headers; // "Name: value", as sent
    // The value of the first header of that name (any case); empty when absent.
    std::string header(const std::string& name) const;
    std::string target() const; // the request line's path and query
};

class ReleaseSite {
public:
    ReleaseSite(const std::filesystem::path& root, const std::filesystem::path& recordFolder,
                const std::string& certificateFile, const std::string& keyFile,
                double slowSeconds = 1.0);
    ~ReleaseSite();
    ReleaseSite(const ReleaseSite&) = delete;
    ReleaseSite& operator=(const ReleaseSite&) = delete;

    bool running() const { return port_ > 0; }
    // "https://127.0.0.1:<port>" + `path`
    std::string address(const std::string& path = "") const;

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> waitForRequests(std::size_t count,
                                                 std::chrono::milliseconds limit) const;

private:
    std::filesystem::path recordFolder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// python3 was found when the tests were built.
bool releaseSiteAvailable();

// A port on 127.0.0.1 where nothing listens (bound once, then released).
int closedLocalPort();

} // namespace vantor::testing
