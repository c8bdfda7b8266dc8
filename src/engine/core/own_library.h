#pragma once

#include <string>

namespace Engine {

/// A shared library that the program loads for itself alone, in a scope of its own, rather than one linked at the
/// launch. It stays loaded until the program ends, as a linked one would.
class OwnLibrary {
public:
    /// Loads `file`; throws an `Error` that names the library as `what` (such as "the image library") where it
    /// cannot be loaded.
    OwnLibrary(const char* file, std::string what);

    /// Sets `function` to the library's function of that name; throws an `Error` where the library lacks it.
    template <class F>
    void find(F& function, const char* name) const {
        function = reinterpret_cast<F>(find_symbol(name));
    }

private:
    void* find_symbol(const char* name) const;

    void* m_handle;
    std::string m_what;
};

}  // namespace Engine
