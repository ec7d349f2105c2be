#pragma once
// The built bundle as an LV2 host sees it through lilv: a world that loaded the LV2
// vocabularies and VantorDrive.lv2, and the plug-in found in it.

#include <lilv/lilv.h>
#include <string>
#include <vector>

namespace vantor::lv2::test {

// Where the build put VantorDrive.lv2.
inline constexpr const char* kBundleDir = VANTOR_LV2_BUNDLE_DIR;

class LilvBundle {
public:
    LilvBundle();
    ~LilvBundle();
    LilvBundle(const LilvBundle&) = delete;
    LilvBundle& operator=(const LilvBundle&) = delete;

    LilvWorld* world() const { return lilvWorld; }
    // nullptr when the bundle does not describe the plug-in.
    const LilvPlugin* plugin() const { return lilvPlugin; }

    // A URI node owned by the bundle (freed with it).
    const LilvNode* uri(const char* text);

private:
    LilvWorld* lilvWorld;
    const LilvPlugin* lilvPlugin = nullptr;
    std::vector<LilvNode*> ownedNodes;
};

// A node's text; empty for nullptr. Frees the node.
std::string takeString(LilvNode* node);

} // namespace vantor::lv2::test
