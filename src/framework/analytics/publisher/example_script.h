#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class KitButton;
}

namespace Velmo {

/// A sample of how a game starts the library; nothing in this game uses it.
class ExampleScript : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<ExampleScript>& type);

protected:
    void on_start() override;

private:
    void on_button_click() {}

    Engine::Ref<Engine::KitButton> m_button;
};

}  // namespace Velmo
