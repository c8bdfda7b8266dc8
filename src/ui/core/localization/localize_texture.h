#pragma once

#include "engine/render/texture.h"
#include "game/content/resources/resource_base.h"

namespace Engine {
class KitTexture;
}

namespace Trel {

class WidgetIcon;

/// Shows another picture in each language.
class LocalizeTexture : public Ostrik::ValidationBehavior, public IAssetLoader {
public:
    static void describe(Engine::TypeInfo<LocalizeTexture>& type);

    Engine::AsyncHandle<> load_assets_async() override;
    Engine::LoadHandle<Engine::Texture> set_language_async(const std::string& language);

protected:
    void on_enable() override;

private:
    struct LocalizedTexture {
        static void describe(Engine::TypeInfo<LocalizedTexture>& type);

        std::string language;
        Engine::Ref<Engine::Texture> texture;
        /// Loaded when there is no `texture`.
        ResourceID texture_id;
    };

    void OnLocalize() { load_assets_async(); }
    void set_texture(const Engine::Ref<Engine::Texture>& texture);

    std::vector<LocalizedTexture> m_textures;
    Engine::Ref<Engine::Texture> m_default_texture;
    Engine::Ref<Engine::KitTexture> m_ui_texture;
    /// If there is one, it fits the picture.
    Engine::Ref<WidgetIcon> m_widget_icon;
    /// The last one asked for.
    std::string m_language;
};

}  // namespace Trel
