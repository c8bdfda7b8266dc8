#pragma once

#include "engine/core/ref.h"
#include "game/economy/currencies/currency_type.h"
#include "ui/hud/flyoffs/flyoff_depth.h"

namespace Engine {
class SceneObject;
}

namespace Trel {

/// A counter that currency icons fly to. An implementation is a component.
class IFlyoffCurrencyTarget {
public:
    using Node = Engine::Ref<Engine::SceneObject>;

    virtual ~IFlyoffCurrencyTarget() = default;

    virtual Trel::FlyoffDepth FlyoffDepth() const = 0;
    virtual Node FlyoffDestination() const = 0;
    virtual Node FlyoffTextOrigin() const = 0;
    virtual bool is_flyoff_relevant(CurrencyType currency_type) const = 0;

    /// Its number is frozen until every requester has released it.
    virtual bool IsPaused() const = 0;
    virtual void pause(Node requester) = 0;
    virtual void unpause(Node requester) = 0;

    virtual void pull_to_foreground(float delay, bool disable_collision) = 0;
    virtual void restore_parent() = 0;
};

}  // namespace Trel
