/*
 * Finds the factory bound to a class name and runs it.
 */
#include "runtime/ClassRegistry.h"

namespace rt {

ClassRegistry& ClassRegistry::global() {
    // Built on the first call, so bindings made during static initialisation find it ready.
    static ClassRegistry registry;
    return registry;
}

std::shared_ptr<Clip> ClassRegistry::make(const std::string& className, const ClipInit& init) const {
    auto it = factories_.find(className);
    if (it == factories_.end()) return nullptr;
    return it->second(init);
}

}  // namespace rt
