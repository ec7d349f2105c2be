#include "lilv_bundle.h"

#include "lv2/lv2_uris.h"

namespace vantor::lv2::test {

LilvBundle::LilvBundle() : lilvWorld(lilv_world_new()) {
    // Only the LV2 vocabularies that Debian installs and our bundle: other plug-ins on the
    // machine stay out of the way.
    lilv_world_load_specifications(lilvWorld);
    lilv_world_load_plugin_classes(lilvWorld);
    const std::string bundleUri = std::string("file://") + kBundleDir + "/";
    LilvNode* bundle = lilv_new_uri(lilvWorld, bundleUri.c_str());
    lilv_world_load_bundle(lilvWorld, bundle);
    lilv_node_free(bundle);
    lilvPlugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(lilvWorld), uri(kPluginUri));
}

LilvBundle::~LilvBundle() {
    for (LilvNode* node : ownedNodes) {
        lilv_node_free(node);
    }
    lilv_world_free(lilvWorld);
}

const LilvNode* LilvBundle::uri(const char* text) {
    ownedNodes.push_back(lilv_new_uri(lilvWorld, text));
    return ownedNodes.back();
}

std::string takeString(LilvNode* node) {
    if (node == nullptr) {
        return {};
    }
    std::string text = lilv_node_as_string(node);
    lilv_node_free(node);
    return text;
}

} // namespace vantor::lv2::test
