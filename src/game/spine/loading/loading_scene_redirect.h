#pragma once

#include "engine/scene/component.h"

namespace Trel {

/// Sends a developer who opens another scene straight in the editor to the loading scene first.
class LoadingSceneRedirect : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<LoadingSceneRedirect>& type);

protected:
    void on_create() override;
};

}  // namespace Trel
