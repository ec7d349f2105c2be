#include "plugin/descriptor_registry.h"

#include <deque>
#include <mutex>

namespace vantor {

vst2::AEffect* allocateDescriptor() {
    // Hosts may open instances from several threads at once; this runs only at instance creation.
    static std::mutex guard;
    static std::deque<vst2::AEffect> descriptors; // a deque never moves its elements
    const std::lock_guard<std::mutex> lock(guard);
    return &descriptors.emplace_back();
}

} // namespace vantor
