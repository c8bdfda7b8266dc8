/*
 * Builds what the investor says on a locked lineage, in an available, an unavailable and an
 * introducing form, and keeps the saved flags of intros already seen.
 * WidgetVorskBase::populate_async calls the virtual get_speech_bubble_text, so whatever state a
 * text depends on has to be set before the base is asked to populate. The introduction does this
 * in its own populate_async, which also picks who speaks. Its show, dismiss and click are passed
 * on as static events. The seen flags live in SaveSystem under keys built once per lineage.
 */
#include "ui/map/investors/widget_lineage_vorsk.h"

#include "engine/core/reflection/type_info.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {
namespace {

using Engine::Localization;

/// The unlock slot of the lineage in the business manager of that world, if it has one.
BusinessSlot* unlock_slot(LineageType lineage, WorldType world) {
    // A world without a business manager gives null, the same answer as a missing slot, so callers
    // test one pointer.
    const auto& manager = BusinessManager::get_world_specific(world);
    return manager ? manager->get_lineage_unlock_slot(lineage) : nullptr;
}

// Maps each lineage to its save key by putting the enum name into {0}: a format ending in
// "Intro{0}" and a member named A give a key ending in "IntroA". Renaming a member therefore
// changes its key, and a flag saved under the old one is no longer found.
std::map<LineageType, std::string> build_keys(std::string_view format) {
    std::map<LineageType, std::string> keys;
    for (const LineageType lineage : Engine::enum_members<LineageType>()) {
        // Invalid gets no key, so the lookups below miss it: it reads as not shown, and
        // suppressing it writes nothing.
        if (lineage == LineageType::Invalid) continue;
        keys.emplace(lineage, Engine::format(format, Engine::enum_name(lineage)));
    }
    return keys;
}

}  // namespace

void WidgetLineageAvailableVorsk::describe(Engine::TypeInfo<WidgetLineageAvailableVorsk>& type) {
    type.base<WidgetVorskBase>();
}

// The long text, which also names the advisor and soft currencies of the lineage's world, is used
// until the unlock tutorial is complete; then the short one takes over.
std::string WidgetLineageAvailableVorsk::get_speech_bubble_text(LineageType lineage) {
    const std::string name = LineageManager::get_display_name(lineage);
    if (TutorialManager::is_complete("TutorialLineageUnlock_01")) {
        return Localization::Format("DESCRIPTION_LINEAGE_UNLOCK_AVAILABLE", name);
    }
    const WorldType world = LineageEnums::get_world(lineage);
    return Localization::Format(
        "TUTORIAL_LINEAGE_UNLOCK_01", name,
        CurrencyManager::get_display_name_plural(CurrencyType::get_currency_advisor_type(world)),
        CurrencyManager::get_display_name_plural(CurrencyType::get_currency_soft_type(world)));
}

void WidgetLineageUnavailableVorsk::describe(Engine::TypeInfo<WidgetLineageUnavailableVorsk>& type) {
    type.base<WidgetVorskBase>();
}

std::string WidgetLineageUnavailableVorsk::get_speech_bubble_text(LineageType lineage) {
    const BusinessSlot* slot = unlock_slot(lineage, WorldManager::CurrentWorld());
    // Without a slot an empty delta stands in, so the text is still built.
    const CurrencyDelta requirement = slot ? slot->UnlockRequirement() : CurrencyDelta();
    return Localization::Format("DESCRIPTION_LINEAGE_UNLOCK_UNAVAILABLE", LineageManager::get_display_name(lineage),
                                CurrencyManager::build_string(requirement));
}

void WidgetLineageVorskIntroduction::describe(Engine::TypeInfo<WidgetLineageVorskIntroduction>& type) {
    type.base<WidgetVorskBase>().method("on_click", &WidgetLineageVorskIntroduction::on_click);
}

// With the unlock available the text names the new lineage and its cost currency. Otherwise the
// key is chosen by the suffix of the lineage passed in, which populate_async makes the speaker's
// and not the introduced one's.
std::string WidgetLineageVorskIntroduction::get_speech_bubble_text(Trel::LineageType lineage) {
    if (!m_is_unlock_available) {
        return Localization::Get(
            Engine::format(LOCALIZATION_KEY_FORMAT_VORSK, LineageEnums::get_lineage_suffix(lineage)));
    }
    const BusinessSlot* slot = unlock_slot(lineage, LineageEnums::get_world(lineage));
    // No slot leaves the currency name empty instead of failing.
    const std::string currency =
        slot ? CurrencyManager::get_display_name_plural(slot->UnlockCostCurrencyType()) : std::string();
    return Localization::Format(LOCALIZATION_KEY_LINEAGE, currency, LineageManager::get_display_name(lineage));
}

// Both members must be set before the base call, since the base reads the speech text, and that
// text branches on m_is_unlock_available.
Engine::Task<> WidgetLineageVorskIntroduction::populate_async(Trel::LineageType lineage, bool is_unlock_available) {
    m_lineage_type = lineage;
    m_is_unlock_available = is_unlock_available;
    // The investor intro counts as seen as soon as its bubble is populated, before it is shown or
    // clicked.
    if (is_unlock_available) suppress_vorsk_intro(lineage);
    // An available lineage is introduced by its own investor; before that, the investor of the
    // highest unlocked lineage in the current world speaks for it.
    const Trel::LineageType speaker =
        is_unlock_available ? lineage : LineageManager::get_highest_unlocked_lineage(WorldManager::CurrentWorld());
    return WidgetVorskBase::populate_async(speaker);
}

// Raises the introduced lineage, which differs from the speaker's while the unlock is not
// available.
void WidgetLineageVorskIntroduction::on_click() {
    on_vorsk_intro_clicked_event.raise(m_lineage_type);
}

void WidgetLineageVorskIntroduction::on_show_start() {
    WidgetVorskBase::on_show_start();
    on_vorsk_intro_show_event.raise(Engine::Ref<WidgetLineageVorskIntroduction>(this));
}

void WidgetLineageVorskIntroduction::on_dismiss_start() {
    WidgetVorskBase::on_dismiss_start();
    on_vorsk_intro_dismiss_event.raise(Engine::Ref<WidgetLineageVorskIntroduction>(this));
}

const std::map<Trel::LineageType, std::string>& WidgetLineageVorskIntroduction::lineage_intro_keys() {
    // Built on the first call and kept; each call returns the same map, so the iterators compared
    // by the callers belong together.
    static const auto keys = build_keys(SAVE_KEY_FORMAT_LINEAGE_INTRO);
    return keys;
}

const std::map<Trel::LineageType, std::string>& WidgetLineageVorskIntroduction::vorsk_intro_keys() {
    static const auto keys = build_keys(SAVE_KEY_FORMAT_VORSK_INTRO);
    return keys;
}

bool WidgetLineageVorskIntroduction::has_shown_lineage_intro(Trel::LineageType lineage) {
    const auto found = lineage_intro_keys().find(lineage);
    return found != lineage_intro_keys().end() && SaveSystem::get_bool(found->second);
}

bool WidgetLineageVorskIntroduction::has_shown_vorsk_intro(Trel::LineageType lineage) {
    const auto found = vorsk_intro_keys().find(lineage);
    return found != vorsk_intro_keys().end() && SaveSystem::get_bool(found->second);
}

void WidgetLineageVorskIntroduction::suppress_lineage_intro(Trel::LineageType lineage) {
    const auto found = lineage_intro_keys().find(lineage);
    if (found != lineage_intro_keys().end()) SaveSystem::set_bool(found->second, true);
}

void WidgetLineageVorskIntroduction::suppress_vorsk_intro(Trel::LineageType lineage) {
    const auto found = vorsk_intro_keys().find(lineage);
    if (found != vorsk_intro_keys().end()) SaveSystem::set_bool(found->second, true);
}

// Writes false instead of deleting the keys. The investor flags have their own key format and are
// not touched.
void WidgetLineageVorskIntroduction::reset_world(WorldType world) {
    for (const Trel::LineageType lineage : LineageEnums::get_lineages(world)) {
        const auto found = lineage_intro_keys().find(lineage);
        if (found != lineage_intro_keys().end()) SaveSystem::set_bool(found->second, false);
    }
}

}  // namespace Trel
