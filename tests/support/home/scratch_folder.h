#pragma once
// A fresh temporary folder of one test's own, removed with everything in it when the object
// goes: the one way the tests make a folder to write into. Every per-user folder a test points
// the product at (scratch_user_folder.h, temporary_config_home.h) lies in one of these.

#include <algorithm>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

namespace vantor::test {

class ScratchFolder {
public:
    // The folder's name starts with `stem` (a stem with a space gives paths that must stay one
    // argument wherever they are handed on).
    explicit ScratchFolder(const std::string& stem = "vantor-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            root_ = pattern;
        }
    }
    ~ScratchFolder() {
        if (!root_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root_, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return root_; }
    std::string file(const std::string& name) const { return (root_ / name).string(); }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root_, error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root_;
};

} // namespace vantor::test
