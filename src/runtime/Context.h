#pragma once
// What the program hands down to the clips the artwork makes: a set of pointers, one per type,
// that the program fills and a clip asks for by the type it knows. The library that builds a clip
// carries one (`rt::Library::context`), and every clip bound to a class reaches it through
// `library()` from its constructor on, so a class of a higher layer can find the objects of its
// own layer without a global and without the runtime knowing what they are:
//
//     library.context.put<rooms::House>(&game);            // the program, once
//     auto* house = library()->context.find<rooms::House>();  // a clip, in its constructor
//
// The entries are borrowed: whoever puts a pointer takes it out again (`drop`) before the object
// goes, and a clip that outlives it must not keep what it found.

#include <map>
#include <typeindex>
#include <typeinfo>

namespace rt {

class Context {
public:
    // Makes `p` the entry for T, replacing an earlier one; a null `p` takes the entry out.
    template <class T>
    void put(T* p) {
        if (p)
            entries_[key<T>()] = p;
        else
            entries_.erase(key<T>());
    }
    // Takes out the entry for T if it is still `p` (an object going away leaves a newer one be).
    template <class T>
    void drop(const T* p) {
        auto it = entries_.find(key<T>());
        if (it != entries_.end() && it->second == p) entries_.erase(it);
    }
    // The entry for T, or null when the program has put none.
    template <class T>
    T* find() const {
        auto it = entries_.find(key<T>());
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    template <class T>
    static std::type_index key() {
        return std::type_index(typeid(T));
    }
    std::map<std::type_index, void*> entries_;
};

}  // namespace rt
