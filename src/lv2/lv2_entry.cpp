// The LV2 entry point and the C callbacks of the descriptor and the state extension. Each one
// forwards to the instance; nothing thrown inside reaches the host.

#include "lv2/lv2_instance.h"
#include "lv2/lv2_uris.h"

#include <cstring>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>
#include <new>
#include <string>
#include <string_view>

namespace vantor::lv2 {

namespace {

// The instance with what the state extension needs of the host: the URIDs of the chunk's key and
// type. Both stay 0 when the host offers no URID map, and then there is no state to save.
struct HostedInstance {
    HostedInstance(double rate, const LV2_URID_Map* map) : instance(rate) {
        if (map != nullptr) {
            stateChunkKey = map->map(map->handle, kStateChunkUri);
            atomString = map->map(map->handle, LV2_ATOM__String);
        }
    }
    Lv2Instance instance;
    LV2_URID stateChunkKey = 0;
    LV2_URID atomString = 0;
};

HostedInstance& hosted(LV2_Handle handle) {
    return *static_cast<HostedInstance*>(handle);
}

const LV2_URID_Map* findUridMap(const LV2_Feature* const* features) {
    for (const LV2_Feature* const* feature = features; feature != nullptr && *feature != nullptr;
         ++feature) {
        if (std::strcmp((*feature)->URI, LV2_URID__map) == 0) {
            return static_cast<const LV2_URID_Map*>((*feature)->data);
        }
    }
    return nullptr;
}

LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char*,
                       const LV2_Feature* const* features) {
    try {
        return new HostedInstance(rate, findUridMap(features));
    } catch (...) {
        return nullptr;
    }
}

void connectPort(LV2_Handle handle, uint32_t port, void* data) {
    hosted(handle).instance.connectPort(port, data);
}

void activate(LV2_Handle handle) {
    hosted(handle).instance.activate();
}

void run(LV2_Handle handle, uint32_t frames) {
    hosted(handle).instance.run(frames);
}

void cleanup(LV2_Handle handle) {
    delete static_cast<HostedInstance*>(handle);
}

LV2_State_Status saveState(LV2_Handle handle, LV2_State_Store_Function store,
                           LV2_State_Handle stateHandle, uint32_t, const LV2_Feature* const*) {
    const HostedInstance& self = hosted(handle);
    if (self.stateChunkKey == 0) {
        return LV2_STATE_ERR_NO_FEATURE;
    }
    try {
        const std::string chunk = self.instance.stateChunk();
        // An atom:String's body ends with its terminating zero.
        return store(stateHandle, self.stateChunkKey, chunk.c_str(), chunk.size() + 1,
                     self.atomString, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
    } catch (...) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status restoreState(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                              LV2_State_Handle stateHandle, uint32_t, const LV2_Feature* const*) {
    HostedInstance& self = hosted(handle);
    if (self.stateChunkKey == 0) {
        return LV2_STATE_ERR_NO_FEATURE;
    }
    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    const void* value = retrieve(stateHandle, self.stateChunkKey, &size, &type, &flags);
    if (value == nullptr) {
        return LV2_STATE_ERR_NO_PROPERTY;
    }
    if (type != self.atomString) {
        return LV2_STATE_ERR_BAD_TYPE;
    }
    const auto* text = static_cast<const char*>(value);
    const std::string_view chunk(text, strnlen(text, size));
    return self.instance.restoreStateChunk(chunk) ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
}

const LV2_State_Interface kStateInterface{saveState, restoreState};

const void* extensionData(const char* uri) {
    if (std::strcmp(uri, LV2_STATE__interface) == 0) {
        return &kStateInterface;
    }
    return nullptr;
}

const LV2_Descriptor kDescriptor{
    kPluginUri, instantiate, connectPort, activate, run, nullptr, cleanup, extensionData,
};

} // namespace

} // namespace vantor::lv2

// LV2_SYMBOL_EXPORT already declares the entry extern "C" with default visibility.
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? &vantor::lv2::kDescriptor : nullptr;
}
