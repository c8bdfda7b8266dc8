#pragma once

#include "game/content/themes/theme_follower.h"

namespace Trel {

/// Keeps as its only child the template that its element names for the current theme.
class ThemeResourceLoader : public ThemeFollower {
public:
    static void describe(Engine::TypeInfo<ThemeResourceLoader>& type);

    Engine::AsyncHandle<> load_assets_async() override {
        return start_operation("ThemeResourceLoader.load_assets_async");
    }

protected:
    void on_disable() override;
    Engine::Task<> apply_theme_async(std::string theme, Token token) override;

private:
    void release_resource();

    Engine::Ref<ResourceBase> m_resource;
};

/// The same for the brand's theme, in every world.
class ThemeResourceLoaderBrand : public ThemeResourceLoader {
public:
    static void describe(Engine::TypeInfo<ThemeResourceLoaderBrand>& type);

protected:
    void add_listeners() override;
    void remove_listeners() override;
    Engine::Task<> apply_theme_async(std::string theme, Token token) override;
};

}  // namespace Trel
