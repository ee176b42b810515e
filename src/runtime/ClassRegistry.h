#pragma once
// Binds class names of the artwork to C++ classes: every instance of a symbol that names a
// bound class is built as that class, whose constructor runs when the instance is made.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/Clip.h"

namespace rt {

class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Clip>(const ClipInit&)>;

    // The registry the game binds its classes in.
    static ClassRegistry& global();

    void bind(const std::string& className, Factory f) { factories_[className] = std::move(f); }
    template <class T>
    void bind(const std::string& className) {
        bind(className, [](const ClipInit& init) { return std::make_shared<T>(init); });
    }
    bool has(const std::string& className) const { return factories_.count(className) != 0; }
    // Builds an instance, or null when the class is not bound.
    std::shared_ptr<Clip> make(const std::string& className, const ClipInit& init) const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace rt
