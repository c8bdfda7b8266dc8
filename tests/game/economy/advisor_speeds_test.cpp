#include "engine/assets/resources.h"
#include "engine/core/named_enum.h"
#include "engine/kit/localization.h"
#include "game/economy/advisors/perk.h"
#include "game/economy/businesses/business_manager.h"
#include "support/log_capture.h"
#include "support/simulated_player.h"

namespace Trel {
namespace {

// Each level that a business's advisor reaches, from the one it is won at, shows the player a higher speed than the
// level before: an upgrade that read "×1" both before and after would seem to do nothing.
TEST(ShippedAdvisors, EachLevelOfABusinessAdvisorShowsAHigherSpeed) {
    const Testing::ShippedGame game;
    const Testing::LogCapture log;
    game.start();
    for (const char* language : {"en-US", "de-DE"}) {
        Engine::Localization::set_language(language);
        const auto managers = Engine::Resources::load_all<BusinessManager>("Managers/Business");
        ASSERT_FALSE(managers.empty());
        for (const auto& manager : managers) {
            for (const auto& row : manager->SlotDefinitions()) {
                const auto& speeds = row.SpeedPerkPowerLevels();
                ASSERT_GE(speeds.size(), 2u) << Engine::enum_name(row.SlotID());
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

}  // namespace
}  // namespace Trel
