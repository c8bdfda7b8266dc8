#include "app/check_content.h"

#include "app/rules_without_view.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/video_player.h"
#include "engine/assets/content_check.h"
#include "engine/assets/template.h"
#include "engine/core/temporary_folder.h"
#include "engine/device/folders.h"
#include "engine/kit/layout/kit_small_window.h"
#include "engine/scene/scene.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/production_check.h"
#include "game/events/festivals/calendar_check.h"
#include "game/guidance/progression_check.h"
#include "game/guidance/tutorials/tutorial_classes.h"
#include "game/guidance/tutorials/tutorial_id.h"
#include "game/shop/shop_check.h"
#include "game/spine/main/game_managers.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_id.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/map/city/world_objects.h"

namespace App {
namespace {

using namespace Engine;

void check_clips(SceneObject& instance) {
    for (const auto& animation : instance.get_components_in_children<Animation>(true)) animation->bind_clips();
}

/// An icon fits its picture into the box it was given each time it is set: where a small window gives its object
/// another size, the icon needs that box too, or a second picture would take the larger one again.
void check_small_window_icons(SceneObject& instance) {
    for (const auto& icon : instance.get_components_in_children<Trel::WidgetIcon>(true)) {
        const auto small = icon->Owner().get_component<KitSmallWindow>();
        if (small && small->ResizesItsObject() && !icon->HasSmallBox())
            Console::error(
                fmt::format("{}: its icon has no box for a small window (m_small_width, m_small_height), "
                            "though the object takes another size there",
                            icon->Owner().Path()));
    }
}

/// The main world and every festival world that the calendar names.
void check_worlds() {
    set_up_rules_without_view();
    for (const Trel::WorldType world : Trel::scheduled_worlds()) Trel::GameManagers::setup_world(world);
    for (const std::string& fault : Trel::find_calendar_faults()) Console::error(fault);
    for (const Trel::WorldType world : Trel::checked_worlds()) {
        for (const auto find_faults : {&Trel::find_progression_faults, &Trel::find_shop_faults}) {
            for (const std::string& fault : find_faults(world)) Console::error(fault);
        }
    }
}

/// The city's look of every business, empty lot and city of a world, by the names that the game makes for them.
void add_world_references(Trel::WorldType world, std::vector<std::string>& paths) {
    const auto& businesses = Trel::BusinessManager::get_world_specific(world);
    if (!businesses) return;
    for (const Trel::LineageType lineage : Trel::LineageEnums::get_lineages(world)) {
        if (const auto map = Trel::LineageManager::get_map_resource_id(world, lineage, 1); !map.IsNull())
            paths.push_back(map.Address());
        for (const Trel::Business* business : businesses->get_businesses(lineage)) {
            for (const Trel::ResourceID* id :
                 {&business->ResourceIDBuilding(), &business->ResourceIDTransport(),
                  static_cast<const Trel::ResourceID*>(&business->ResourceIdMaturationFx())})
                paths.push_back(id->Address());
        }
    }
    for (Trel::BusinessSlot* slot : businesses->BusinessSlots())
        paths.push_back(slot->ResourceIDBuildingLocked().Address());
}

/// Every lesson can be shown, and each shows its own template; so do an advisor's upgrade of each rarity, the road's
/// arrow, and what the city shows of each world's businesses.
std::vector<std::string> find_code_references() {
    std::vector<std::string> paths;
    for (const Trel::WorldType world : Trel::checked_worlds()) add_world_references(world, paths);
    paths.push_back(fmt::format("{}.prefab", Trel::WorldObjectTransportArrow::RESOURCE_PATH));
    for (const Trel::TutorialClass& tutorial : Trel::gather_tutorial_classes())
        paths.push_back(Trel::TutorialID::from_name(tutorial.name).Address());
    for (const auto rarity : Trel::AdvisorEnums::RARITY_TYPES)
        paths.push_back(Trel::Advisor::get_upgrade_fx_resource_id(rarity).Address());
    return paths;
}

/// A popup or screen may be opened by its class, whose name is then its template's: not every class has one.
std::vector<std::string> find_class_references() {
    std::vector<std::string> paths;
    for (const Type* type : Types::All()) {
        if (type->is_a(Types::of<Trel::PopupBase>())) paths.push_back(Trel::PopupID::from_name(type->Name()).Address());
        if (type->is_a(Types::of<Trel::ScreenBase>()))
            paths.push_back(Trel::ScreenID::from_name(type->Name()).Address());
    }
    return paths;
}

/// The check hears only the console.
void on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message) {
    if (level == Ostrik::LogLevel::LogError) Console::error(message.Body());
}

}  // namespace

bool check_content() {
    // Assets may read and write as they load, but never the player's data.
    const TemporaryFolder data_folder;
    Folders::open(data_folder.Path());

    ContentCheck check;
    check.add_instance_check(&check_clips);
    check.add_instance_check(&check_small_window_icons);
    check.add_check("Production", &Trel::check_production_data);
    check.add_check("Worlds", &check_worlds);
    for (const AssetKind* kind : {&Template::KIND, &AnimationClip::KIND, &VideoClip::KIND})
        check.list_unreferenced(*kind);
    check.add_references(&find_code_references);
    check.add_references(&find_class_references, false);
    Ostrik::DebugManager::OnLogEvent.subscribe(&on_log_listener);
    const auto faults = check.run();
    Ostrik::DebugManager::OnLogEvent.unsubscribe(&on_log_listener);
    Scene::shut_down();
    Folders::close();

    for (const std::string& fault : faults) fmt::print("{}\n", fault);
    // Not faults: a kit part that only the tests use is one. Each is named, to be judged by hand.
    for (const std::string& file : check.Unreferenced()) fmt::print("Nothing references {}\n", file);
    fmt::print("Assets: {}, faults: {}, unreferenced: {}\n", check.AssetCount(), faults.size(),
               check.Unreferenced().size());
    return faults.empty();
}

}  // namespace App
