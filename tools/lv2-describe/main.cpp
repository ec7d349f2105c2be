// lv2-describe: writes the Turtle files of the LV2 bundle (manifest, plug-in description,
// presets) from the tables the plug-in is built from. The build runs it for every bundle.
//
// Usage: lv2-describe BUNDLE_DIR BINARY_FILE_NAME

#include "bundle_descriptions.h"
#include "lv2/lv2_uris.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "lv2-describe: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lv2-describe BUNDLE_DIR BINARY_FILE_NAME\n");
        return 2;
    }
    namespace describe = vantor::lv2::describe;
    const std::string bundle = std::string(argv[1]) + "/";
    const bool written =
        writeFile(bundle + vantor::lv2::kManifestFile, describe::manifestDescription(argv[2])) &&
        writeFile(bundle + vantor::lv2::kPluginDescriptionFile, describe::pluginDescription()) &&
        writeFile(bundle + vantor::lv2::kPresetsFile, describe::presetsDescription());
    return written ? 0 : 1;
}
