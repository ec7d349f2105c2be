#pragma once
// A dynamically loaded library, unloaded when the object goes away.

#include <string>

namespace vantor::host {

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the library at path (never searched for: a bare file name means the current
    // folder). On failure returns false and error() says why.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return handle != nullptr; }

    // The address of an exported function, or null.
    void* symbol(const char* name) const;

    const std::string& error() const { return lastError; }

private:
    void* handle = nullptr;
    std::string lastError;
};

} // namespace vantor::host
