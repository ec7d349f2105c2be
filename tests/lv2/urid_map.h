#pragma once
// A URID map as hosts provide it, for the tests' lilv worlds and direct state calls.

#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>
#include <string>
#include <vector>

namespace vantor::lv2::test {

class UridMap {
public:
    UridMap();
    UridMap(const UridMap&) = delete;
    UridMap& operator=(const UridMap&) = delete;

    LV2_URID map(const char* uri);
    const char* unmap(LV2_URID urid) const;

    LV2_URID_Map* mapFeatureData() { return &mapData; }
    LV2_URID_Unmap* unmapFeatureData() { return &unmapData; }
    // The features array to hand to instantiate: urid:map and urid:unmap.
    const LV2_Feature* const* features() const { return featureList; }

private:
    std::vector<std::string> uris; // URID n is uris[n - 1]
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
    LV2_Feature mapFeature;
    LV2_Feature unmapFeature;
    const LV2_Feature* featureList[3];
};

} // namespace vantor::lv2::test
