#include "http/recorded_request.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace vantor::test {

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

RecordedRequest parseRecord(const std::string& raw) {
    RecordedRequest request;
    const std::size_t headEnd = raw.find("\r\n\r\n");
    const std::string head = raw.substr(0, headEnd);
    request.body = headEnd == std::string::npos ? std::string() : raw.substr(headEnd + 4);
    std::size_t start = 0;
    bool first = true;
    while (start <= head.size()) {
        const std::size_t end = std::min(head.find("\r\n", start), head.size());
        const std::string line = head.substr(start, end - start);
        if (first) {
            request.requestLine = line;
            first = false;
        } else if (!line.empty()) {
            request.headers.push_back(line);
        }
        start = end + 2;
    }
    return request;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string RecordedRequest::header(const std::string& name) const {
    const std::string wanted = lowered(name) + ":";
    for (const std::string& line : headers) {
        if (lowered(line.substr(0, wanted.size())) == wanted) {
            std::string value = line.substr(wanted.size());
            value.erase(0, value.find_first_not_of(' '));
            return value;
        }
    }
    return {};
}

std::string RecordedRequest::target() const {
    const std::size_t first = requestLine.find(' ');
    const std::size_t last = requestLine.rfind(' ');
    if (first == std::string::npos || last <= first) {
        return {};
    }
    return requestLine.substr(first + 1, last - first - 1);
}

std::vector<std::string> RecordedRequest::headerNames() const {
    std::vector<std::string> names;
    for (const std::string& line : headers) {
        names.push_back(line.substr(0, line.find(':')));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<RecordedRequest> readRecordedRequests(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".http") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<RecordedRequest> found;
    for (const auto& file : files) {
        found.push_back(parseRecord(readFile(file)));
    }
    return found;
}

} // namespace vantor::test
