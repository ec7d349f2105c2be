#include "platform/detached_thread.h"

#include <new>
#include <pthread.h>

namespace vantor::platform {

namespace {

struct Launch {
    DetachedThreadBody body;
    void* context;
};

void* runLaunch(void* raw) {
    const Launch launch = *static_cast<Launch*>(raw);
    delete static_cast<Launch*>(raw);
    launch.body(launch.context);
    return nullptr;
}

} // namespace

bool startDetachedThread(DetachedThreadBody body, void* context) noexcept {
    if (body == nullptr) {
        return false;
    }
    auto* launch = new (std::nothrow) Launch{body, context};
    if (launch == nullptr) {
        return false;
    }
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) {
        delete launch;
        return false;
    }
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int result = ::pthread_create(&thread, &attributes, runLaunch, launch);
    ::pthread_attr_destroy(&attributes);
    if (result != 0) {
        delete launch;
        return false;
    }
    return true;
}

} // namespace vantor::platform
