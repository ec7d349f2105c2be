#include "state_calls.h"

#include "lv2/lv2_uris.h"

#include <cstring>
#include <lv2/atom/atom.h>

namespace vantor::lv2::test {

namespace {

struct Stored {
    LV2_URID key;
    LV2_URID stringType;
    std::optional<std::string> chunk;
};

struct Offered {
    LV2_URID key;
    LV2_URID stringType;
    const std::string* chunk;
};

} // namespace

std::optional<std::string> savedStateChunk(const LV2_State_Interface& state, LV2_Handle instance,
                                           UridMap& uridMap) {
    Stored stored{uridMap.map(kStateChunkUri), uridMap.map(LV2_ATOM__String), std::nullopt};
    const auto store = [](LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                          uint32_t type, uint32_t) {
        auto& into = *static_cast<Stored*>(handle);
        if (key != into.key || type != into.stringType) {
            return LV2_STATE_ERR_BAD_TYPE;
        }
        const auto* text = static_cast<const char*>(value);
        into.chunk = std::string(text, strnlen(text, size));
        return LV2_STATE_SUCCESS;
    };
    if (state.save(instance, store, &stored, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr) !=
        LV2_STATE_SUCCESS) {
        return std::nullopt;
    }
    return stored.chunk;
}

LV2_State_Status restoreStateChunk(const LV2_State_Interface& state, LV2_Handle instance,
                                   UridMap& uridMap, const std::string& chunk) {
    Offered offered{uridMap.map(kStateChunkUri), uridMap.map(LV2_ATOM__String), &chunk};
    const auto retrieve = [](LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                             uint32_t* flags) -> const void* {
        const auto& from = *static_cast<Offered*>(handle);
        if (key != from.key) {
            return nullptr;
        }
        *size = from.chunk->size() + 1;
        *type = from.stringType;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return from.chunk->c_str();
    };
    return state.restore(instance, retrieve, &offered, 0, nullptr);
}

} // namespace vantor::lv2::test
