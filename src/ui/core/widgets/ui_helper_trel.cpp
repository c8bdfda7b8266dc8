/*
 * Turns a perk's world, type and targets into a sprite and gives it to a list of icons. Each path
 * ends in one local helper, which shows the icons for a valid sprite and deactivates them for an
 * invalid one. The sprite of the kind is looked up at once. That of the target is sought in turn
 * from the current theme, from `Perk` and from the world's own atlas, and may suspend on the way.
 */
#include "ui/core/widgets/ui_helper_trel.h"

#include "game/content/themes/theme_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

void set_sprite(const UIHelperTrel::Icons& icons, const SpriteInfo& info) {
    for (const auto& icon : icons) {
        if (!icon) continue;
        if (info.IsValid()) {
            icon->set_sprite(info);
            // Brings back an icon that an earlier call has hidden.
            icon->Owner().set_active(true);
        } else {
            icon->Owner().set_active(false);
        }
    }
}

}  // namespace

void UIHelperTrel::set_perk_type_sprite(const Icons& icons, WorldType world_type, PerkType perk_type,
                                        const Perk::Targets& perk_targets) {
    set_sprite(icons, Perk::get_perk_type_sprite_info(world_type, perk_type, perk_targets));
}

void UIHelperTrel::set_perk_type_sprite(const Icons& icons, const Advisor& advisor) {
    set_perk_type_sprite(icons, advisor.WorldType(), advisor.PerkType(), advisor.PerkTargetTypes());
}

// Icons and targets are taken by value, since the caller's own may be gone when the coroutine
// resumes.
Engine::Task<> UIHelperTrel::set_perk_target_sprite_async(Icons icons, WorldType world_type, PerkType perk_type,
                                                          Perk::Targets perk_targets, Engine::CancellationToken token) {
    const auto name = Perk::get_perk_target_sprite_name(world_type, perk_type, perk_targets);
    // The current theme may dress the target in a sprite of its own.
    SpriteInfo info;
    if (!name.empty()) info = co_await ThemeManager::get_sprite_async(name, ThemeManager::CurrentTheme(), token);
    if (token.is_cancelled()) co_return;
    // Also reached with an empty name, for which no theme was asked.
    if (info.SpriteName.empty()) info = Perk::get_perk_target_sprite_info(world_type, perk_type, perk_targets);
    // A festival's atlas may still be on its way.
    if (!info.IsValid() && world_type != WorldType::Main && !name.empty()) {
        try {
            info = co_await ThemeManagerTrel::get_sprite_info_icon_async(world_type, name, token);
        } catch (const Engine::Error&) {
            // No atlas holds it: the icons hide, as for a perk without a target.
            info = {};
        }
    }
    if (token.is_cancelled()) co_return;
    set_sprite(icons, info);
}

}  // namespace Trel
