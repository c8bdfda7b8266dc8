#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"

namespace Engine {

template <class T>
class TypeInfo;

/// Base of what the engine owns and others hold by `Ref`: scene objects, components and assets.
class Object : public Tracked, public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual const std::string& Name() const = 0;

    /// A destroyed object's memory can outlast it, for the sake of calls and coroutines that are still inside it.
    bool IsDestroyed() const { return !lifeline()->is_alive; }

protected:
    Object() = default;
};

}  // namespace Engine
