#pragma once

#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

/// Our terms and privacy pages, and the publisher's for the player's country.
class PopupLandingLinks : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupLandingLinks>& type);

    /// The first text is the country's code.
    void show(const Args& args) override;

    void on_qv_tos_click();
    void on_qv_privacy_click();
    void on_velmo_privacy_click();
    void on_velmo_tos_click();

protected:
    /// The landing comes before the game's own handling of the back key, so the popup closes on it itself.
    void on_update() override;

private:
    /// Opens the page; when nothing on the device can, the popup shows its address instead.
    void open(const std::string& url);

    std::string m_country_code;
    Engine::Ref<Engine::KitLabel> m_label_unopened;
    /// The frame grows downwards to make room for the text below the links while it shows, and is back to its own
    /// height and place when the popup is shown again.
    Engine::Ref<Engine::KitBox> m_frame;
    int m_frame_height_unopened = 0;
    int m_frame_height = 0;
    Engine::Vec3 m_frame_place;
};

}  // namespace Trel
