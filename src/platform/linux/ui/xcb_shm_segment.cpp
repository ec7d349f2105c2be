#include "platform/linux/ui/xcb_shm_segment.h"

#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/xcbext.h>

namespace vantor::platform {

XcbShmSegment::~XcbShmSegment() {
    unmap();
}

bool XcbShmSegment::create(xcb_connection_t* connection, int width, int height) {
    release(connection);
    if (width <= 0 || height <= 0) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const int shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmId < 0) {
        return false;
    }
    void* mapped = shmat(shmId, nullptr, 0);
    if (mapped == reinterpret_cast<void*>(-1)) {
        shmctl(shmId, IPC_RMID, nullptr);
        return false;
    }
    memory = static_cast<uint8_t*>(mapped);
    segmentWidth = width;
    segmentHeight = height;
    segment = xcb_generate_id(connection);
    attachSequence =
        xcb_shm_attach_checked(connection, segment, static_cast<uint32_t>(shmId), 1).sequence;
    // The answer to a request that has one comes after the attach's error, if there is one: once
    // it is in, the attach's fate is known.
    syncSequence = xcb_get_input_focus(connection).sequence;
    xcb_flush(connection);
    // Linux lets the server map a segment marked for removal while this process has it mapped;
    // marked now, it cannot outlive the processes that use it.
    shmctl(shmId, IPC_RMID, nullptr);
    status = Status::Confirming;
    return true;
}

XcbShmSegment::Status XcbShmSegment::poll(xcb_connection_t* connection) {
    if (status != Status::Confirming) {
        return status;
    }
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_connection_has_error(connection) != 0) {
        status = Status::Refused;
        return status;
    }
    if (xcb_poll_for_reply(connection, syncSequence, &reply, &error) == 0) {
        return status;
    }
    std::free(reply);
    std::free(error);
    reply = nullptr;
    error = nullptr;
    // Handled before the sync's answer, so known now.
    if (xcb_poll_for_reply(connection, attachSequence, &reply, &error) != 0 && error == nullptr) {
        status = Status::Ready;
    } else {
        status = Status::Refused;
    }
    std::free(reply);
    std::free(error);
    return status;
}

void XcbShmSegment::release(xcb_connection_t* connection) {
    if (memory == nullptr) {
        return;
    }
    if (status == Status::Confirming) {
        xcb_discard_reply(connection, syncSequence);
        xcb_discard_reply(connection, attachSequence);
    }
    if (status != Status::Refused && xcb_connection_has_error(connection) == 0) {
        xcb_shm_detach(connection, segment);
        xcb_flush(connection);
    }
    unmap();
}

void XcbShmSegment::unmap() {
    if (memory != nullptr) {
        shmdt(memory);
    }
    memory = nullptr;
    segment = 0;
    segmentWidth = 0;
    segmentHeight = 0;
    status = Status::None;
}

} // namespace vantor::platform
