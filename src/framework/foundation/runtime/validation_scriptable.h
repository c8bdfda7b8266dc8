#pragma once

#include <string>
#include <typeindex>

#include "engine/assets/asset.h"
#include "engine/core/type_name.h"

namespace Ostrik {

/// The root of the game's data assets.
class ValidationScriptable : public Engine::DataAsset {
public:
    std::type_index Type() const { return typeid(*this); }
    /// The full name of the object's own class.
    const std::string& ClassName() const { return Engine::type_name(Type()); }

    virtual bool IsCustomNamed() const { return false; }
};

}  // namespace Ostrik
