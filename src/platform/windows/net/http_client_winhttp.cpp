#include "platform/http_client.h"
#include "platform/shared/net/loopback_host.h"
#include "platform/shared/net/transfer_watch.h"
#include "platform/windows/wide_text.h"

#include <exception>
#include <optional>
#include <windows.h>
// After windows.h, whose types it builds on.
#include <winhttp.h>

namespace vantor::platform {

namespace {

constexpr DWORD kReadPieceBytes = 65536;
// What a step waits when the caller set neither a deadline nor a stall limit: WinHTTP's own
// default for receiving.
constexpr int kDefaultWaitMilliseconds = 30000;
constexpr DWORD kStatusOk = 200;
constexpr DWORD kLengthCharacters = 32;

class InternetHandle {
public:
    explicit InternetHandle(HINTERNET opened = nullptr) : handle(opened) {}
    ~InternetHandle() {
        if (handle != nullptr) {
            ::WinHttpCloseHandle(handle);
        }
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET get() const { return handle; }
    // Takes `opened` (once, into an empty holder); false when it is none.
    bool take(HINTERNET opened) {
        handle = opened;
        return handle != nullptr;
    }

private:
    HINTERNET handle;
};

// The download's file, closed whatever leaves the transfer; close() tells whether the last
// bytes reached it.
class NewFile {
public:
    explicit NewFile(HANDLE created) : handle(created) {}
    ~NewFile() { close(); }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }
    bool close() {
        const bool closed = !isOpen() || ::CloseHandle(handle) != 0;
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle;
};

struct Target {
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring pathAndQuery;
    bool secure = false;
};

// http and https addresses only; the path keeps its query, an empty one becomes "/".
std::optional<Target> targetOf(const std::string& url) {
    const std::wstring wide = windows::widen(url);
    if (wide.empty()) {
        return std::nullopt;
    }
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (::WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts) == 0 ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) ||
        parts.dwHostNameLength == 0) {
        return std::nullopt;
    }
    Target target;
    target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    target.port = parts.nPort;
    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    if (parts.lpszUrlPath != nullptr) {
        target.pathAndQuery.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    }
    if (parts.lpszExtraInfo != nullptr) {
        target.pathAndQuery.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    }
    if (target.pathAndQuery.empty() || target.pathAndQuery[0] != L'/') {
        target.pathAndQuery.insert(0, L"/");
    }
    return target;
}

// Loopback destinations are reached directly, whatever the system's proxy settings say. Others
// take the system's proxy: the automatic one (settings, script, WPAD) from Windows 8.1 on, which
// older systems refuse as an unknown access type, and then the default configuration.
HINTERNET openSession(const std::wstring& userAgent, const std::wstring& host) {
    if (isLoopbackHost(windows::narrow(host))) {
        return ::WinHttpOpen(userAgent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0);
    }
    HINTERNET session = ::WinHttpOpen(userAgent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                      WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (session == nullptr) {
        session = ::WinHttpOpen(userAgent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    }
    return session;
}

bool setNumber(HINTERNET handle, DWORD option, DWORD value) {
    return ::WinHttpSetOption(handle, option, &value, sizeof value) != 0;
}

// Redirects are never followed: the policy on the session, before any request takes it over.
// TLS 1.2 and 1.3 are asked for, since older systems offer neither by default; one that does not
// know 1.3 keeps 1.2.
bool restrictSession(HINTERNET session, bool secure) {
    if (!setNumber(session, WINHTTP_OPTION_REDIRECT_POLICY, WINHTTP_OPTION_REDIRECT_POLICY_NEVER)) {
        return false;
    }
    if (secure &&
        !setNumber(session, WINHTTP_OPTION_SECURE_PROTOCOLS,
                   WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3)) {
        setNumber(session, WINHTTP_OPTION_SECURE_PROTOCOLS, WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2);
    }
    return true;
}

// The request follows no redirect either, and keeps or sends no cookie.
bool restrictRequest(HINTERNET request) {
    return setNumber(request, WINHTTP_OPTION_DISABLE_FEATURE,
                     WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES);
}

// Bounds the next blocking step by the rest of the deadline or the stall limit. The receive
// time-out of WinHttpSetTimeouts covers each read, not the wait for the response's headers,
// which has an option of its own.
bool boundNextStep(HINTERNET request, const TransferWatch& watch, int connectMilliseconds) {
    const int wait = watch.waitMilliseconds(kDefaultWaitMilliseconds);
    if (wait <= 0) {
        return false;
    }
    const int connect =
        connectMilliseconds > 0 && connectMilliseconds < wait ? connectMilliseconds : wait;
    return ::WinHttpSetTimeouts(request, connect, connect, wait, wait) != 0 &&
           setNumber(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, static_cast<DWORD>(wait));
}

DWORD responseStatus(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                              WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                              WINHTTP_NO_HEADER_INDEX) == 0) {
        return 0;
    }
    return status;
}

// The announced body size; none when the answer announces none (or none that reads as one).
std::optional<uint64_t> announcedLength(HINTERNET request) {
    wchar_t text[kLengthCharacters] = {};
    DWORD size = sizeof text;
    if (::WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX,
                              text, &size, WINHTTP_NO_HEADER_INDEX) == 0) {
        return std::nullopt;
    }
    return announcedBodyBytes(windows::narrow(text));
}

// One request on its way: session, connection and request handles, closed in reverse order.
struct Exchange {
    InternetHandle session;
    InternetHandle connection;
    InternetHandle request;
    DWORD status = 0;
    std::optional<uint64_t> announced; // the body size the answer announced, if any
};

// Opens, sends (with the caller's header lines and body) and waits for the answer's headers,
// every step within `watch`. False when no answer arrived.
bool exchange(Exchange& open, const std::string& url, const std::string& userAgent,
              const wchar_t* method, const std::string& headers, std::string_view body,
              int connectMilliseconds, const TransferWatch& watch) {
    const std::optional<Target> target = targetOf(url);
    if (!target) {
        return false;
    }
    if (!open.session.take(openSession(windows::widen(userAgent), target->host)) ||
        !restrictSession(open.session.get(), target->secure) ||
        !open.connection.take(
            ::WinHttpConnect(open.session.get(), target->host.c_str(), target->port, 0)) ||
        !open.request.take(::WinHttpOpenRequest(open.connection.get(), method,
                                                target->pathAndQuery.c_str(), nullptr,
                                                WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                target->secure ? WINHTTP_FLAG_SECURE : 0)) ||
        !restrictRequest(open.request.get()) ||
        !boundNextStep(open.request.get(), watch, connectMilliseconds)) {
        return false;
    }
    const std::wstring headerLines = windows::widen(headers);
    if (headerLines.empty() != headers.empty()) {
        return false; // not UTF-8: nothing is sent but what was meant
    }
    if (::WinHttpSendRequest(
            open.request.get(),
            headerLines.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headerLines.c_str(),
            headerLines.empty() ? 0 : static_cast<DWORD>(-1), const_cast<char*>(body.data()),
            static_cast<DWORD>(body.size()), static_cast<DWORD>(body.size()), 0) == 0 ||
        !boundNextStep(open.request.get(), watch, connectMilliseconds) ||
        ::WinHttpReceiveResponse(open.request.get(), nullptr) == 0) {
        return false;
    }
    open.status = responseStatus(open.request.get());
    return open.status != 0;
}

// Reads the body piece by piece into `sink(data, size)`, checking the deadline, the stall rule
// and the cap before every piece. Each read asks only for what has arrived (a read of more
// would wait until it all came, past any deadline). A body that ends short of its announced
// size is a broken transfer (the end is also reported when the server only closed the
// connection).
template <typename Sink>
bool readBody(HINTERNET request, TransferWatch& watch, std::optional<uint64_t> announced,
              Sink&& sink) {
    std::string piece(kReadPieceBytes, '\0');
    uint64_t held = 0;
    for (;;) {
        DWORD available = 0;
        if (!boundNextStep(request, watch, 0) ||
            ::WinHttpQueryDataAvailable(request, &available) == 0) {
            return false;
        }
        if (available == 0) {
            return !announced || held == *announced;
        }
        DWORD got = 0;
        if (::WinHttpReadData(request, piece.data(),
                              available < kReadPieceBytes ? available : kReadPieceBytes,
                              &got) == 0 ||
            got == 0) {
            return false;
        }
        watch.noteArrival();
        if (!watch.fits(held, got) || !sink(piece.data(), got)) {
            return false;
        }
        held += got;
    }
}

// The download's file is always a new one: CREATE_NEW fails for anything under the name, a file
// or a link that another program could have planted, and the link itself is what would be
// opened. The folder's inherited permissions (the user's profile) decide who may read it.
HANDLE createNewFile(const std::string& path) {
    const std::wstring wide = windows::widen(path);
    if (wide.empty()) {
        return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool writeAll(HANDLE file, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (::WriteFile(file, data, size, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

TransferWatch watchOf(const HttpGet& request) {
    return TransferWatch(request.totalTimeoutMilliseconds, request.stallTimeoutSeconds,
                         request.maxBodyBytes);
}

// A GET sent and answered with 200 and a body size that fits, or none announced: the body is
// next. An announced size above the cap fails before any of the body is read.
bool receiveOkAnswer(Exchange& open, const HttpGet& request, const TransferWatch& watch) {
    if (!exchange(open, request.url, request.userAgent, L"GET", request.headers, {},
                  request.connectTimeoutMilliseconds, watch) ||
        open.status != kStatusOk) {
        return false;
    }
    open.announced = announcedLength(open.request.get());
    return !open.announced || watch.announcedSizeFits(*open.announced);
}

} // namespace

bool postHttp(const HttpPost& request) noexcept {
    try {
        const TransferWatch watch(request.totalTimeoutMilliseconds, 0, 0);
        Exchange open;
        return exchange(open, request.url, request.userAgent, L"POST", request.headers,
                        request.body, request.connectTimeoutMilliseconds, watch);
    } catch (const std::exception&) {
        return false;
    }
}

bool getHttp(const HttpGet& request, std::string& body) noexcept {
    body.clear();
    try {
        TransferWatch watch = watchOf(request);
        Exchange open;
        if (!receiveOkAnswer(open, request, watch)) {
            return false;
        }
        return readBody(open.request.get(), watch, open.announced,
                        [&body](const char* data, DWORD size) {
                            body.append(data, size);
                            return true;
                        });
    } catch (const std::exception&) {
        return false;
    }
}

HttpDownload downloadHttp(const HttpGet& request, const std::string& path) noexcept {
    HttpDownload download;
    if (path.empty()) {
        return download;
    }
    try {
        TransferWatch watch = watchOf(request);
        Exchange open;
        if (!receiveOkAnswer(open, request, watch)) {
            return download;
        }
        NewFile file(createNewFile(path));
        if (!file.isOpen()) {
            return download;
        }
        download.opened = true;
        const bool transferred =
            readBody(open.request.get(), watch, open.announced, [&](const char* data, DWORD size) {
                const bool ok = writeAll(file.get(), data, size);
                if (ok) {
                    download.bytesWritten += size;
                }
                return ok;
            });
        download.complete = file.close() && transferred;
    } catch (const std::exception&) {
        download.complete = false;
    }
    return download;
}

} // namespace vantor::platform
