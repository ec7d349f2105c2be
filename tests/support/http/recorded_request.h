#pragma once
// The requests test_http_server.py recorded, one file each (NNNN.http: request line, headers,
// blank line, body), read back in the order they arrived. Shared by the server's Linux launcher
// (test_http_server.h) and the Windows tests, which find the folder of a server their test script
// started.

#include <filesystem>
#include <string>
#include <vector>

namespace vantor::test {

struct RecordedRequest {
    std::string requestLine;          // "POST /v1/feedback HTTP/1.1"
    std::vector<std::string> headers; // "Name: value", as sent, in order
    std::string body;

    // The value of the first header of that name (any case); empty when absent.
    std::string header(const std::string& name) const;
    // The request line's path and query.
    std::string target() const;
    // The names of all headers, sorted.
    std::vector<std::string> headerNames() const;
};

// Every request recorded in `folder` so far, oldest first.
std::vector<RecordedRequest> readRecordedRequests(const std::filesystem::path& folder);

} // namespace vantor::test
