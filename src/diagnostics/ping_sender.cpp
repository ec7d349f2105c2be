/*
 * Carries one ping from the caller to at most two HTTP posts. startPing() moves the request to the
 * heap and passes its address to a detached thread, whose entry function takes ownership and calls
 * runPingWorker(). The posts run one after the other, so a slow relay delays the dashboard.
 */
#include "diagnostics/ping_sender.h"

#include "diagnostics/ping_body.h"
#include "diagnostics/post_address.h"
#include "platform/detached_thread.h"
#include "platform/http_client.h"

#include <memory>
#include <new>
#include <optional>

namespace vantor::diagnostics {

namespace {

void runOwnedRequest(void* context) {
    // Frees the request when the worker returns, since startPing() lets go of it once the thread
    // has started.
    const std::unique_ptr<PingRequest> request(static_cast<PingRequest*>(context));
    runPingWorker(*request);
}

} // namespace

void postDiagnosticJson(const PingRequest& request, std::string_view address, std::string_view path,
                        std::string_view testCaFile) {
    if (address.empty()) {
        return;
    }
    const std::optional<PostEndpoint> endpoint = splitPostAddress(address);
    if (!endpoint) {
        return;
    }
    const std::string body = buildPingBody(request);
    platform::HttpPost post;
    post.url = endpointUrl(*endpoint, path);
    post.userAgent = kPingUserAgent;
    post.headers = kPingHeaders;
    post.body = body;
    post.connectTimeoutMilliseconds = kPingConnectTimeoutMilliseconds;
    post.totalTimeoutMilliseconds = kPingTotalTimeoutMilliseconds;
    post.testCaFile = std::string(testCaFile);
    platform::postHttp(post); // the answer's status and body are of no interest
}

int runPingWorker(const PingRequest& request) {
    int destinations = 0;
    if (request.allowed && !request.relay.empty()) {
        postDiagnosticJson(request, request.relay, kRelayPath);
        // Counts destinations tried, not posts delivered: an address that cannot be split still
        // counts.
        ++destinations;
    }
    if (request.developerMode) {
        postDiagnosticJson(request, kDashboardAddress, kDashboardSubmitPath);
        ++destinations;
    }
    return destinations;
}

void startPing(PingRequest request) {
    auto* owned = new (std::nothrow) PingRequest(std::move(request));
    if (owned == nullptr) {
        return;
    }
    // Ownership passes only with a started thread; otherwise the request is still held here and
    // must be freed.
    if (!platform::startDetachedThread(runOwnedRequest, owned)) {
        delete owned;
    }
}

} // namespace vantor::diagnostics
