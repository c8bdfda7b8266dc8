#include "stage/stage_festival.h"

#include "engine/assets/catalogue/catalogue.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/lucky/lucky_event.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/events/lucky/lucky_event_world_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"

namespace Testing {
namespace {

using namespace Engine;

/// Boots the game as a player starts it and, once the HUD is up, makes the player one who has reached `rank` in the
/// main world, with the first business of the first city built and running by itself; with `festival`, it then enters
/// that festival and is `festival_ranks` ranks into it, holding its pass with `pass`. The popups named in
/// `popups_loaded` are then loaded already, as they are once shown in the same run. With `rank_up` the player then goes
/// up a festival rank as the rank-up popup takes them, once no lesson has been on for two seconds, and its prize is
/// revealed. With `lucky_event`, the first lucky event of the main world is of that kind (`Simple` or `VideoOffer`)
/// rather than drawn. Everything after that is taps.
class StageFestivalPlayer : public Component {
public:
    static void describe(TypeInfo<StageFestivalPlayer>& type) {
        type.base<Component>()
            .field("rank", &StageFestivalPlayer::m_rank)
            .field("festival", &StageFestivalPlayer::m_festival)
            .field("festival_ranks", &StageFestivalPlayer::m_festival_ranks)
            .field("popups_loaded", &StageFestivalPlayer::m_popups_loaded)
            .field("pass", &StageFestivalPlayer::m_pass)
            .field("rank_up", &StageFestivalPlayer::m_rank_up)
            .field("lucky_event", &StageFestivalPlayer::m_lucky_event);
    }

protected:
    void on_start() override {
        Owner().keep_across_scenes();
        start_routine(prepare_routine());
        Catalogue::load_scene("Loading.prefab");
    }

private:
    Routine prepare_routine() {
        using namespace Trel;
        while (!HUD::Top() || !HUD::Top()->IsIdle()) co_await Wait::frame();
        co_await Wait::seconds(1);
        const auto& businesses = BusinessManager::get_world_specific(WorldType::Main);
        for (const auto& [lineage, slots] : businesses->BusinessSlotsPerLineage()) {
            BusinessSlot* slot = slots.empty() ? nullptr : slots.front();
            const auto choices = slot && slot->IsLocked() ? businesses->get_business_choices(slot) : std::nullopt;
            if (choices) {
                slot->unlock(choices->BusinessIDA(), choices->LoadoutIndexA(), true);
                slot->set_is_new(false);
            }
            if (slot && slot->BusinessAdvisor())
                slot->BusinessAdvisor()->set_level(Advisor::ADVISOR_BUSINESS_AUTOMATED_LEVEL);
            break;
        }
        const auto& ranks = PlayerRankManager::get_world_specific(WorldType::Main);
        if (ranks->Rank() < m_rank) ranks->add_ranks(m_rank - ranks->Rank());
        Console::log(fmt::format("Stage: rank {}", ranks->Rank()));
        choose_first_lucky_event();
        if (m_festival == WorldType::Invalid) co_return;
        co_await Wait::seconds(1);
        WorldManager::set_world(m_festival);
        if (m_festival_ranks > 0) PlayerRankManager::get_world_specific(m_festival)->add_ranks(m_festival_ranks);
        Console::log(fmt::format("Stage: entered {}", m_festival));
        if (m_pass) FestivalManager::toggle_festival_pass(true);
        for (const auto& popup : m_popups_loaded) co_await PopupManager::preload(PopupID::from_name(popup));
        if (!m_rank_up) co_return;
        // After the festival's first lessons, which the player taps away.
        for (int calm = 0; calm < 120; ++calm) {
            if (TutorialManager::is_any_active_or_pending()) calm = 0;
            co_await Wait::frame();
        }
        const auto rewards = PlayerRankManager::get_world_specific(m_festival)->add_ranks(1);
        ScreenManager::show(ScreenID::from_name("ScreenRewards"), rewards ? Engine::Args{*rewards} : Engine::Args{});
        Console::log("Stage: ranked up");
    }

    void choose_first_lucky_event() const {
        using namespace Trel;
        const auto* events = LuckyEventManager::get_lucky_event_world_manager(WorldType::Main);
        if (m_lucky_event == LuckyEventType::Invalid || !events) return;
        std::shared_ptr<LuckyEventBase> event;
        if (m_lucky_event == LuckyEventType::Simple && !events->DefinitionsSimple().empty())
            event = std::make_shared<LuckyEventSimple>(&events->DefinitionsSimple().front());
        if (m_lucky_event == LuckyEventType::VideoOffer && !events->DefinitionsVideoOffer().empty())
            event = LuckyEventWorldManager::create_video_offer(&events->DefinitionsVideoOffer().front());
        if (!event) throw std::logic_error(fmt::format("Stage: the city offers no lucky event {}", m_lucky_event));
        LuckyEventManager::set_debug_lucky_event(event);
        Console::log(fmt::format("Stage: the first lucky event is {}", m_lucky_event));
    }

    int m_rank = 11;
    Trel::WorldType m_festival = Trel::WorldType::Invalid;
    int m_festival_ranks = 0;
    std::vector<std::string> m_popups_loaded;
    bool m_pass = false;
    bool m_rank_up = false;
    Trel::LuckyEventType m_lucky_event = Trel::LuckyEventType::Invalid;
};

}  // namespace

void register_stage_festival_types() {
    Types::add<StageFestivalPlayer>();
}

}  // namespace Testing
