#pragma once

#include <string>
#include <string_view>

#include "engine/core/lifeline.h"

namespace Trel {

class DefinitionBase;

/// An object whose state lies in the save store, under keys that begin with its prefix. It keeps no copy of its own.
class SaveObjectBase : public Engine::Tracked {
public:
    virtual ~SaveObjectBase() = default;

    /// The class's part of the prefix.
    virtual std::string_view SaveKeyBase() const = 0;

    const std::string& SaveKeyPrefix() const { return m_save_key_prefix; }
    void set_save_key_prefix(std::string prefix) { m_save_key_prefix = std::move(prefix); }

    /// The object's part of the prefix is the override, or else the row's id. Overrides keep the row, then call this.
    virtual void assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override = {});

    /// Deletes every key that contains the prefix, so no prefix may occur in another object's keys.
    virtual void destroy();

protected:
    /// Overrides call this first, then build their keys.
    virtual void cache_save_keys(std::string_view save_crumb);

    std::string m_save_crumb;

private:
    std::string m_save_key_prefix;
};

}  // namespace Trel
