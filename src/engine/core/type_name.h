#pragma once

#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

/// A class's full name with dots, such as "Engine.SceneObject". The game's own namespace is left out. Any thread.
const std::string& type_name(std::type_index type);

/// The same without any namespace: what content files call the class.
std::string_view short_type_name(std::type_index type);

template <class T>
const std::string& type_name() {
    return type_name(typeid(T));
}

/// The readable form of a linker symbol, or the symbol itself when it has none.
std::string demangle(const char* symbol);

}  // namespace Engine
