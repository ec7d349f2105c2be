#include "platform/http_client.h"
#include "platform/shared/net/loopback_host.h"
#include "platform/shared/net/transfer_watch.h"

#include <cstdio>
#include <curl/curl.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor::platform {

namespace {

// libcurl's process-wide set-up, done once and never undone: the module that holds this code
// stays mapped for the life of the process, and another library in the host may share libcurl.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextCleanup {
    void operator()(char* text) const { curl_free(text); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using HeaderList = std::unique_ptr<curl_slist, ListCleanup>;

// Splits the CR LF separated header block into libcurl's list. Adds empty "Expect:" and
// "Accept:" lines, which stop libcurl from sending headers of its own that the caller did not
// ask for (the 100-continue wait would also hold up bodies above 1 KiB).
HeaderList headerList(std::string_view block) {
    HeaderList list;
    const auto append = [&list](const char* line) {
        curl_slist* longer = curl_slist_append(list.get(), line);
        if (longer == nullptr) {
            throw std::bad_alloc();
        }
        static_cast<void>(list.release());
        list.reset(longer);
    };
    while (!block.empty()) {
        const std::size_t end = block.find("\r\n");
        const std::string line(block.substr(0, end));
        block.remove_prefix(end == std::string_view::npos ? block.size() : end + 2);
        if (!line.empty()) {
            append(line.c_str());
        }
    }
    append("Expect:");
    append("Accept:");
    return list;
}

// Whether the host libcurl will connect to (brackets kept around an IPv6 literal) is a loopback
// one. False when the address does not parse; libcurl then fails the request itself.
bool addressIsLoopback(const std::string& address) {
    const std::unique_ptr<CURLU, UrlCleanup> url(curl_url());
    if (url == nullptr || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    char* raw = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &raw, 0) != CURLUE_OK) {
        return false;
    }
    const std::unique_ptr<char, TextCleanup> host(raw);
    return isLoopbackHost(host.get());
}

long responseStatus(CURL* curl) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// What every request sets alike, posts and gets: the address, HTTP/1.1 only, the time-outs,
// verification always on (with the tests' own authority where one is named), the proxy rule,
// the user agent and the caller's header lines. Redirects stay off, libcurl's default.
template <typename Request>
void prepareRequest(CURL* curl, const Request& request, curl_slist* headers) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // Time-outs through signals would reach the host's handlers; libcurl's threaded resolver
    // keeps name resolution within the time-out without them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.connectTimeoutMilliseconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMilliseconds));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.testCaFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.testCaFile.c_str());
        curl_easy_setopt(curl, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    // Decided per request rather than with CURLOPT_NOPROXY, which would replace the user's own
    // no_proxy list for every other destination. An empty proxy means none, whatever the
    // environment says.
    if (addressIsLoopback(request.url)) {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
}

// Everything a GET adds: the stall rule and the announced-size half of the body cap (the
// arriving half is the sinks').
void prepareGet(CURL* curl, const HttpGet& request) {
    if (request.stallTimeoutSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(request.stallTimeoutSeconds));
    }
    if (request.maxBodyBytes > 0) {
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxBodyBytes));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
}

struct Exchange {
    CURLcode result = CURLE_FAILED_INIT;
    long status = 0;
    bool succeeded(long wantedStatus) const {
        return result == CURLE_OK && (wantedStatus == 0 || status == wantedStatus);
    }
};

// The one place a request is made: a handle set up for `request`, then `configure(curl)` for
// what the kind of request adds (method, body, where the answer goes), then the transfer.
template <typename Request, typename Configure>
Exchange perform(const Request& request, Configure&& configure) {
    Exchange exchange;
    if (request.url.empty() || !curlReady()) {
        return exchange;
    }
    const EasyHandle curl(curl_easy_init());
    if (curl == nullptr) {
        return exchange;
    }
    const HeaderList headers = headerList(request.headers);
    prepareRequest(curl.get(), request, headers.get());
    configure(curl.get());
    exchange.result = curl_easy_perform(curl.get());
    exchange.status = responseStatus(curl.get());
    return exchange;
}

std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

struct TextSink {
    CURL* curl;
    std::string* body;
    uint64_t cap;
};

// Bodies of other statuses are refused at their first byte: they are never wanted. Returning
// less than was offered ends the transfer as failed; so does a body that no longer fits in
// memory, since an exception must not pass through libcurl's frames.
std::size_t appendText(char* data, std::size_t size, std::size_t count, void* raw) noexcept {
    auto* sink = static_cast<TextSink*>(raw);
    const std::size_t bytes = size * count;
    if (responseStatus(sink->curl) != 200 || !withinBodyCap(sink->body->size(), bytes, sink->cap)) {
        return 0;
    }
    try {
        sink->body->append(data, bytes);
    } catch (const std::exception&) {
        return 0;
    }
    return bytes;
}

struct FileSink {
    CURL* curl;
    const std::string* path;
    std::FILE* file = nullptr;
    HttpDownload* result;
    uint64_t cap;
};

// The download's file is always a new one, never a file or a link that was there before (which
// another local user could have planted), readable, writable and runnable by the owner alone.
std::FILE* newPrivateFile(const std::string& path) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

std::size_t writeFile(char* data, std::size_t size, std::size_t count, void* raw) noexcept {
    auto* sink = static_cast<FileSink*>(raw);
    if (sink->file == nullptr) {
        if (responseStatus(sink->curl) != 200) {
            return 0;
        }
        sink->file = newPrivateFile(*sink->path);
        if (sink->file == nullptr) {
            return 0;
        }
        sink->result->opened = true;
    }
    if (!withinBodyCap(sink->result->bytesWritten, size * count, sink->cap)) {
        return 0;
    }
    const std::size_t written = std::fwrite(data, 1, size * count, sink->file);
    sink->result->bytesWritten += written;
    return written;
}

} // namespace

bool postHttp(const HttpPost& request) noexcept {
    try {
        return perform(request,
                       [&request](CURL* curl) {
                           curl_easy_setopt(curl, CURLOPT_POST, 1L);
                           curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
                           curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                                            static_cast<curl_off_t>(request.body.size()));
                           curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
                       })
            .succeeded(0);
    } catch (const std::exception&) {
        return false;
    }
}

bool getHttp(const HttpGet& request, std::string& body) noexcept {
    body.clear();
    try {
        TextSink sink{nullptr, &body, request.maxBodyBytes};
        return perform(request,
                       [&](CURL* curl) {
                           prepareGet(curl, request);
                           sink.curl = curl;
                           curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendText);
                           curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
                       })
            .succeeded(200);
    } catch (const std::exception&) {
        return false;
    }
}

HttpDownload downloadHttp(const HttpGet& request, const std::string& path) noexcept {
    HttpDownload download;
    if (path.empty()) {
        return download;
    }
    FileSink sink{nullptr, &path, nullptr, &download, request.maxBodyBytes};
    Exchange exchange;
    try {
        exchange = perform(request, [&](CURL* curl) {
            prepareGet(curl, request);
            sink.curl = curl;
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        });
    } catch (const std::exception&) {
        exchange = {};
    }
    bool closed = true;
    if (sink.file != nullptr) {
        closed = std::fclose(sink.file) == 0;
    }
    download.complete = download.opened && closed && exchange.succeeded(200);
    return download;
}

} // namespace vantor::platform
