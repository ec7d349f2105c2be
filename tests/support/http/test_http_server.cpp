#include "http/test_http_server.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

bool httpServerAvailable() {
    return std::string(VANTOR_TEST_PYTHON).size() > 0 && ::access(VANTOR_TEST_PYTHON, X_OK) == 0;
}

int closedLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

TestHttpServer::TestHttpServer(const std::filesystem::path& recordFolder,
                               const HttpServerOptions& options)
    : recordFolder_(recordFolder),
      secure_(!options.certificateFile.empty() && !options.keyFile.empty()) {
    if (!httpServerAvailable()) {
        return;
    }
    std::filesystem::create_directories(recordFolder_);
    std::vector<std::string> arguments = {VANTOR_TEST_PYTHON, VANTOR_HTTP_SERVER_SCRIPT,
                                          "--record",         recordFolder_.string(),
                                          "--port",           std::to_string(options.port),
                                          "--delay",          std::to_string(options.slowSeconds)};
    if (!options.root.empty()) {
        std::filesystem::create_directories(options.root);
        arguments.insert(arguments.end(), {"--root", options.root.string()});
    }
    if (secure_) {
        arguments.insert(arguments.end(),
                         {"--cert", options.certificateFile, "--key", options.keyFile});
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int output[2];
    if (::pipe(output) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that crashes or is killed takes its server with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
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
    // "busy" (the port was taken) reads as 0.
    port_ = std::atoi(line.c_str());
}

TestHttpServer::~TestHttpServer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::string TestHttpServer::address(const std::string& path) const {
    return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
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

std::vector<RecordedRequest>
TestHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<RecordedRequest> found = requests();
    while (found.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        found = requests();
    }
    return found;
}

} // namespace vantor::test
