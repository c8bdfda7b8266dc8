#include "ui/progression/rankup/old_city_businesses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/reflection/type_info.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_type.h"
#include "ui/business/business_picture.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

/// The free space around a building, as a share of its size: along the road and from one row to the next.
constexpr float GAP_ALONG = 0.1f;
constexpr float GAP_ACROSS = 0.08f;

/// What the business makes, as its card on the map shows it: its own motif, or else the lineage's product.
SpriteInfo get_good(const BusinessSlot& slot) {
    const SpriteInfo motif = ThemeManagerTrel::get_sprite_info_icon(
        slot.WorldType(), "Icon" + std::string(Engine::enum_name(slot.BusinessID())));
    if (motif.IsValid()) return motif;
    return ThemeManagerTrel::get_sprite_info_currency(slot.WorldType(),
                                                      CurrencyType::get_currency_type(slot.LineageType()));
}

}  // namespace

void OldCityBusinesses::describe(Engine::TypeInfo<OldCityBusinesses>& type) {
    type.base<Component>()
        .field("m_building", &OldCityBusinesses::m_building)
        .field("m_good", &OldCityBusinesses::m_good)
        .field("m_width", &OldCityBusinesses::m_width)
        .field("m_height", &OldCityBusinesses::m_height)
        .field("m_road_degrees", &OldCityBusinesses::m_road_degrees)
        .field("m_area_width", &OldCityBusinesses::m_area_width)
        .field("m_area_height", &OldCityBusinesses::m_area_height)
        .field("m_centre_x", &OldCityBusinesses::m_centre_x)
        .field("m_centre_y", &OldCityBusinesses::m_centre_y);
}

std::vector<const BusinessSlot*> OldCityBusinesses::get_businesses_left() {
    std::vector<const BusinessSlot*> left;
    const auto& businesses = BusinessManager::CurrentWorldSpecific();
    if (!businesses) return left;
    const auto& locked_again = businesses->SlotsBuiltBeforePrestige();
    if (!locked_again.empty()) {
        std::ranges::copy(locked_again, std::back_inserter(left));
        return left;
    }
    for (const BusinessSlot* slot : businesses->BusinessSlots()) {
        if (slot->Business() && !slot->IsLocked()) left.push_back(slot);
    }
    return left;
}

std::vector<OldCityBusinesses::Placement> OldCityBusinesses::layout(int count, Engine::Vec2 size, float road_degrees,
                                                                    Engine::Vec2 area, Engine::Vec2 centre) {
    std::vector<Placement> placements;
    if (count <= 0 || size.x <= 0 || size.y <= 0) return placements;
    // Up to three stand in one row; more stand in rows that each hold about one and a half times as many as there are
    // rows.
    const int rows = count <= 3 ? 1 : std::max(1, static_cast<int>(std::lround(std::sqrt(count / 1.5))));
    const int columns = (count + rows - 1) / rows;

    // Two neighbours along the road, or across it, are apart by more than a building in x or in y, so that their
    // boxes never meet; neighbours on a slant are further apart still.
    const float angle = road_degrees * std::numbers::pi_v<float> / 180;
    const Engine::Vec2 along(std::cos(angle), std::sin(angle));
    const Engine::Vec2 across(std::sin(angle), -std::cos(angle));
    const float step_along = size.x * (1 + GAP_ALONG) / std::max(std::abs(along.x), 0.2f);
    const float step_across = size.y * (1 + GAP_ACROSS) / std::max(std::abs(across.y), 0.2f);

    for (int index = 0; index < count; ++index) {
        const int row = index / columns, column = index % columns;
        placements.push_back({along * (column * step_along) + across * (row * step_across), 1});
    }
    Engine::Vec2 low = placements.front().position, high = low;
    for (const auto& placement : placements) {
        low = glm::min(low, placement.position);
        high = glm::max(high, placement.position);
    }
    const Engine::Vec2 extent = high - low + size;
    const float scale = std::min({1.0f, area.x / extent.x, area.y / extent.y});
    const Engine::Vec2 middle = (low + high) / 2.0f;
    for (auto& placement : placements) placement = {centre + (placement.position - middle) * scale, scale};
    return placements;
}

void OldCityBusinesses::on_enable() {
    clear();
    if (!m_building) return;
    const auto businesses = get_businesses_left();
    const auto placements = layout(static_cast<int>(businesses.size()), Engine::Vec2(m_width, m_height), m_road_degrees,
                                   Engine::Vec2(m_area_width, m_area_height), Engine::Vec2(m_centre_x, m_centre_y));
    for (size_t index = 0; index < businesses.size(); ++index) {
        const BusinessSlot& slot = *businesses[index];
        const auto building = m_building->clone(m_building->Parent());
        building->set_name(fmt::format("{}{:02}", m_building->Name(), index));
        building->set_local_position(Engine::Vec3(placements[index].position, 0));
        building->set_local_scale(Engine::Vec3(placements[index].scale, placements[index].scale, 1));
        building->set_active(true);
        if (const auto picture = building->get_component<WidgetIcon>())
            (void)picture->set_texture_async(BusinessPicture::texture_of(slot.BusinessID()));
        const auto good_object = m_good.empty() ? nullptr : building->find_child(m_good);
        if (const auto good = good_object ? good_object->get_component<WidgetIcon>() : nullptr)
            good->set_sprite(get_good(slot));
        m_buildings.push_back(building);
    }
}

void OldCityBusinesses::clear() {
    for (const auto& building : m_buildings) {
        if (building) building->destroy();
    }
    m_buildings.clear();
}

}  // namespace Trel
