#include "engine/assets/resources.h"
#include "engine/core/named_enum.h"
#include "engine/kit/localization.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/perk.h"
#include "game/economy/businesses/business_manager.h"
#include "support/log_capture.h"
#include "support/simulated_player.h"

namespace Trel {
namespace {

constexpr const char* LANGUAGES[] = {"en-US", "de-DE"};

// Each level that a business's advisor reaches, from the one it is won at, shows the player a higher speed than the
// level before: an upgrade that read "×1" both before and after would seem to do nothing. Every slot of every world
// hands its advisor such a table, long enough for the advisor's last level.
TEST(ShippedAdvisors, EachLevelOfABusinessAdvisorShowsAHigherSpeed) {
    const Testing::ShippedGame game;
    const Testing::LogCapture log;
    game.start();
    const auto& advisors = AdvisorManager::WorldSpecificMain();
    ASSERT_TRUE(advisors);
    const auto levels = static_cast<std::size_t>(advisors->MaxLevelCommon());
    for (const char* language : LANGUAGES) {
        Engine::Localization::set_language(language);
        const auto managers = Engine::Resources::load_all<BusinessManager>("Managers/Business");
        ASSERT_FALSE(managers.empty());
        for (const auto& manager : managers) {
            for (const auto& row : manager->SlotDefinitions()) {
                const auto& speeds = row.SpeedPerkPowerLevels();
                ASSERT_GE(speeds.size(), levels) << Engine::enum_name(row.SlotID());
                for (std::size_t level = 1; level < speeds.size(); ++level) {
                    const auto shown = Perk::get_display_value(PerkType::BusinessSpeed, speeds[level]);
                    EXPECT_NE(shown, Perk::get_display_value(PerkType::BusinessSpeed, speeds[level - 1]))
                        << Engine::enum_name(row.SlotID()) << " at level " << level + 1 << " in " << language;
                    EXPECT_GT(speeds[level], speeds[level - 1]) << Engine::enum_name(row.SlotID());
                }
            }
        }
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

// What the advisor's popup shows for its upgrade, now and after, at every level. At a first start no business stands
// yet, so these are the speeds of the advisors' own rows, which their cards show until their business is built.
TEST(ShippedAdvisors, ABusinessAdvisorsUpgradeReadsFasterAtEveryLevel) {
    const Testing::ShippedGame game;
    const Testing::LogCapture log;
    game.start();
    const auto& advisors = AdvisorManager::WorldSpecificMain();
    ASSERT_TRUE(advisors);
    int checked = 0;
    for (const char* language : LANGUAGES) {
        Engine::Localization::set_language(language);
        for (Advisor* advisor : advisors->Advisors()) {
            if (!advisor || !advisor->IsBusinessAdvisor()) continue;
            ++checked;
            for (int level = 1; level < advisors->get_level_max(advisor->RarityType()); ++level) {
                advisor->debug_set_level(level);
                EXPECT_GT(advisor->PerkNextLevel().PowerUserValue(), advisor->Perk().PowerUserValue())
                    << advisor->AdvisorID() << " at level " << level;
                EXPECT_NE(advisor->PerkNextLevel().PowerDisplayValue(), advisor->Perk().PowerDisplayValue())
                    << advisor->AdvisorID() << " at level " << level << " in " << language;
            }
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

}  // namespace
}  // namespace Trel
