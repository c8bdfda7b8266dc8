#include "stage/stage_worlds.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/hud/bars/hud.h"

namespace Testing {
namespace {

using namespace Engine;

/// Boots the game as a player starts it and, once the HUD is up, enters a festival world as a player who has played it
/// for a while: `ranks` ranks up, with the first `built` businesses of its first `cities` cities built, each city
/// opening with its first business. The clock must lie within a run of the world.
class StageFestivalWorld : public Component {
public:
    static void describe(TypeInfo<StageFestivalWorld>& type) {
        type.base<Component>()
            .field("world", &StageFestivalWorld::m_world)
            .field("ranks", &StageFestivalWorld::m_ranks)
            .field("built", &StageFestivalWorld::m_built)
            .field("cities", &StageFestivalWorld::m_cities);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(enter_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine enter_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(1);
        WorldManager::set_world(m_world);
        if (m_ranks > 0) PlayerRankManager::get_world_specific(m_world)->add_ranks(m_ranks);
        const auto& businesses = BusinessManager::get_world_specific(m_world);
        for (const auto& [lineage, slots] : businesses->BusinessSlotsPerLineage()) {
            if (LineageEnums::get_lineage_index(lineage) >= m_cities) break;
            for (int position = 0; position < m_built && position < std::ssize(slots); ++position) {
                BusinessSlot* slot = slots[position];
                // A business above the city's first asks for its price first, which the player then held.
                const CurrencyDelta need = slot->UnlockRequirement();
                if (slot->IsLocked() && !slot->IsLineageBusiness() && need.IsValid() &&
                    !CurrencyManager::has_amount(need))
                    CurrencyManager::add_amount(CurrencyDelta(need.CurrencyType(), need.Amount(), "Stage"));
                const auto choices = slot->IsLocked() ? businesses->get_business_choices(slot) : std::nullopt;
                if (choices) {
                    slot->unlock(choices->BusinessIDA(), choices->LoadoutIndexA(), true);
                    slot->set_is_new(false);
                }
            }
        }
        Console::log(fmt::format("Stage: entered {}", m_world));
    }

    Trel::WorldType m_world = Trel::WorldType::Invalid;
    int m_ranks = 0;
    int m_built = 0;
    int m_cities = 1;
};

}  // namespace

void register_stage_world_types() {
    Types::add<StageFestivalWorld>();
}

}  // namespace Testing
