#pragma once

#include "engine/kit/input/kit_touch_receiver.h"
#include "engine/scene/component.h"

namespace Engine {

/// While its object is selected, Tab and the down arrow select the next one and the up arrow the one before.
class KitKeyNavigation : public Component, public KitTouchReceiver {
public:
    static void describe(TypeInfo<KitKeyNavigation>& type);

    bool TakesTaps() const override { return false; }
    void on_key(Key key) override;

private:
    Ref<SceneObject> m_previous, m_next;
};

}  // namespace Engine
