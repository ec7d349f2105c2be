#include "http/test_http_server.h"

#include <csignal>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantor::test {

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
    return readRecordedRequests(recordFolder_);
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
