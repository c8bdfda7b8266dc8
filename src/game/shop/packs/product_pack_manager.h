#pragma once

#include <string>
#include <vector>

#include "game/shop/prices/product_price.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

/// What a pack holds and costs, and who is offered it for how long.
class ProductPackDefinition : public DefinitionBase {
public:
    struct Offer {
        static void describe(Engine::TypeInfo<Offer>& type);

        /// The id of a crate, an advisor, a business slot (for its advisor) or a currency.
        std::string m_reward_id;
        double m_value = 0;
    };

    static void describe(Engine::TypeInfo<ProductPackDefinition>& type);

    const std::string& OfferName() const { return m_offer_name; }
    ProductPackType SystemType() const { return m_system_type; }
    /// Of the offer in the main world; for a cycle pack, of its weekly window.
    double DurationHours() const { return m_duration_hours; }
    int Weight() const { return m_weight; }
    const std::vector<std::string>& PlayerSegmentsComparable() const;
    const ProductPrice& Price() const { return m_product_price; }
    const std::string& SpriteNameBackground() const { return m_sprite_name_background; }
    const std::vector<Offer>& OfferList() const { return m_offer_list; }

private:
    std::string m_offer_name;
    ProductPackType m_system_type = ProductPackType::Invalid;
    double m_duration_hours = 0;
    int m_weight = 0;
    std::vector<std::string> m_player_segments;
    ProductPrice m_product_price;
    std::string m_sprite_name_background;
    std::vector<Offer> m_offer_list;
    mutable std::vector<std::string> m_player_segments_comparable;
};

/// A world's packs.
class ProductPackManager : public ManagerScriptableWorldSpecific<ProductPackManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Products/Packs/";

    static void describe(Engine::TypeInfo<ProductPackManager>& type);

    using ManagerScriptable::setup;
    static void setup(Trel::WorldType world_type);

    const std::vector<ProductPackDefinition>& Definitions() const { return m_definitions; }

private:
    std::vector<ProductPackDefinition> m_definitions;
};

}  // namespace Trel
