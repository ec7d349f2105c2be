#include "host_callback.h"

namespace vantor::host {

HostEvents& hostEvents() {
    static HostEvents events;
    return events;
}

intptr_t hostCallback(vst2::AEffect* /*effect*/, int32_t opcode, int32_t index, intptr_t value,
                      void* /*ptr*/, float opt) {
    HostEvents& events = hostEvents();
    switch (opcode) {
    case vst2::audioMasterVersion:
        return kHostVstVersion;
    case vst2::audioMasterAutomate:
        events.lastAutomatedIndex.store(index);
        events.lastAutomatedValue.store(opt);
        events.automateCount.fetch_add(1);
        return 0;
    case vst2::audioMasterSizeWindow:
        events.requestedWidth.store(index);
        events.requestedHeight.store(static_cast<int>(value));
        events.sizeWindowCount.fetch_add(1);
        // No window was resized: the request is only recorded for an editor to pick up.
        return 0;
    default:
        return 0;
    }
}

} // namespace vantor::host
