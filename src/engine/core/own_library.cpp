/*
 * Opens a shared library and looks up its symbols, turning a failure of either into an `Error`.
 */
#include "engine/core/own_library.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include "engine/core/error.h"

namespace Engine {

OwnLibrary::OwnLibrary(const char* file, std::string what)
    : m_handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)), m_what(std::move(what)) {
    // By now `what` has been moved from, so the message uses `m_what`.
    if (!m_handle) throw Error(fmt::format("{} cannot be loaded: {}", m_what, dlerror()));
}

void* OwnLibrary::find_symbol(const char* name) const {
    void* const symbol = dlsym(m_handle, name);
    if (!symbol) throw Error(fmt::format("{} lacks {}", m_what, name));
    return symbol;
}

}  // namespace Engine
