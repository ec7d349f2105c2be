#include "urid_map.h"

namespace vantor::lv2::test {

UridMap::UridMap()
    : mapData{this,
              [](LV2_URID_Map_Handle self, const char* uri) {
                  return static_cast<UridMap*>(self)->map(uri);
              }},
      unmapData{this,
                [](LV2_URID_Unmap_Handle self, LV2_URID urid) {
                    return static_cast<UridMap*>(self)->unmap(urid);
                }},
      mapFeature{LV2_URID__map, &mapData}, unmapFeature{LV2_URID__unmap, &unmapData},
      featureList{&mapFeature, &unmapFeature, nullptr} {}

LV2_URID UridMap::map(const char* uri) {
    for (size_t i = 0; i < uris.size(); ++i) {
        if (uris[i] == uri) {
            return static_cast<LV2_URID>(i + 1);
        }
    }
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
}

const char* UridMap::unmap(LV2_URID urid) const {
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

} // namespace vantor::lv2::test
