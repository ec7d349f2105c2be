#include "platform/http_client.h"

#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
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

std::size_t discardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Splits the CR LF separated header block into libcurl's list. Adds empty "Expect:" and
// "Accept:" lines, which stop libcurl from sending headers of its own that the caller did not
// ask for (the 100-continue wait would also hold up bodies above 1 KiB).
curl_slist* headerList(std::string_view block) {
    curl_slist* list = nullptr;
    while (!block.empty()) {
        const std::size_t end = block.find("\r\n");
        const std::string line(block.substr(0, end));
        block.remove_prefix(end == std::string_view::npos ? block.size() : end + 2);
        if (!line.empty()) {
            list = curl_slist_append(list, line.c_str());
        }
    }
    list = curl_slist_append(list, "Expect:");
    list = curl_slist_append(list, "Accept:");
    return list;
}

// What every request sets alike, posts and gets: the address, HTTP/1.1 only, the time-outs,
// verification always on (with the tests' own authority where one is named), the user agent
// and the caller's header lines. The caller owns `headers`. Redirects stay off, libcurl's
// default.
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
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
}

} // namespace

bool postHttp(const HttpPost& request) noexcept {
    if (request.url.empty() || !curlReady()) {
        return false;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return false;
    }
    curl_slist* headers = headerList(request.headers);
    prepareRequest(curl, request, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return result == CURLE_OK;
}

namespace {

// Everything a GET needs besides where its body goes. The caller owns `headers`.
void prepareGet(CURL* curl, const HttpGet& request, curl_slist* headers) {
    prepareRequest(curl, request, headers);
    if (request.stallTimeoutSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(request.stallTimeoutSeconds));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
}

long responseStatus(CURL* curl) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

struct TextSink {
    CURL* curl;
    std::string* body;
};

// Bodies of other statuses are refused at their first byte: they are never wanted.
std::size_t appendText(char* data, std::size_t size, std::size_t count, void* raw) {
    auto* sink = static_cast<TextSink*>(raw);
    if (responseStatus(sink->curl) != 200) {
        return 0;
    }
    sink->body->append(data, size * count);
    return size * count;
}

struct FileSink {
    CURL* curl;
    const std::string* path;
    std::FILE* file = nullptr;
    HttpDownload* result;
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

std::size_t writeFile(char* data, std::size_t size, std::size_t count, void* raw) {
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
    const std::size_t written = std::fwrite(data, 1, size * count, sink->file);
    sink->result->bytesWritten += written;
    return written;
}

} // namespace

bool getHttp(const HttpGet& request, std::string& body) noexcept {
    body.clear();
    if (request.url.empty() || !curlReady()) {
        return false;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return false;
    }
    curl_slist* headers = headerList(request.headers);
    prepareGet(curl, request, headers);
    TextSink sink{curl, &body};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendText);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(curl);
    const long status = responseStatus(curl);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    return result == CURLE_OK && status == 200;
}

HttpDownload downloadHttp(const HttpGet& request, const std::string& path) noexcept {
    HttpDownload download;
    if (request.url.empty() || path.empty() || !curlReady()) {
        return download;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return download;
    }
    curl_slist* headers = headerList(request.headers);
    prepareGet(curl, request, headers);
    FileSink sink{curl, &path, nullptr, &download};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(curl);
    const long status = responseStatus(curl);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    bool closed = true;
    if (sink.file != nullptr) {
        closed = std::fclose(sink.file) == 0;
    }
    download.complete = download.opened && closed && result == CURLE_OK && status == 200;
    return download;
}

} // namespace vantor::platform
