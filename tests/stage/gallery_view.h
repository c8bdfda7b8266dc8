#pragma once

#include "engine/kit/tweens/kit_tweener.h"

namespace Testing {

/// The least that a screen or popup does: it shows and dismisses by its tweens, and logs what its controls report.
class GalleryView : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<GalleryView>& type);

private:
    void show();
    void on_dismiss_click();
    void hide() { Owner().set_active(false); }
    void note(const std::string& text);
    void report(const Engine::Ref<Engine::SceneObject>& control);

    std::vector<Engine::Ref<Engine::KitTweener>> m_tweens_show, m_tweens_dismiss;
};

}  // namespace Testing
