#include "test_relay.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantor::testing {

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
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
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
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

bool relayAvailable() {
    return std::string(VANTOR_TEST_PYTHON).size() > 0 && ::access(VANTOR_TEST_PYTHON, X_OK) == 0;
}

TestRelay::TestRelay(const std::filesystem::path& recordFolder, int port, const RelayTls* tls)
    : recordFolder_(recordFolder) {
    if (!relayAvailable()) {
        return;
    }
    std::filesystem::create_directories(recordFolder_);
    int output[2];
    if (::pipe(output) != 0) {
        return;
    }
    std::vector<std::string> arguments = {VANTOR_TEST_PYTHON, VANTOR_RELAY_SCRIPT,
                                          "--record",         recordFolder_.string(),
                                          "--port",           std::to_string(port)};
    if (tls != nullptr) {
        arguments.insert(arguments.end(), {"--cert", tls->certificateFile, "--key", tls->keyFile});
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    if (pid_ < 0) {
        ::close(output[0]);
        return;
    }
    std::string line;
    char c;
    while (::read(output[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    ::close(output[0]);
    port_ = std::atoi(line.c_str());
}

TestRelay::~TestRelay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string TestRelay::address(const std::string& scheme) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<RecordedRequest> TestRelay::requests() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(recordFolder_, error)) {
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

std::vector<RecordedRequest> TestRelay::waitForRequests(std::size_t count,
                                                        std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<RecordedRequest> found = requests();
    while (found.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        found = requests();
    }
    return found;
}

} // namespace vantor::testing
