#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "game/spine/main/main_state.h"
#include "support/sandbox.h"
#include "ui/core/manager/pending_popup_manager.h"
#include "ui/core/views/ui_open_url.h"

namespace Trel {
namespace {

TEST(PendingPopupManager, ReadsTheFirstRunVersionAlikeInEveryCulture) {
    Testing::Sandbox sandbox;
    Engine::Device::set_profile({.locale = "de-DE"});
    EXPECT_FLOAT_EQ(PendingPopupManager::FirstRunVersion(), PendingPopupManager::PRE_FIRST_RUN_VERSION);

    MainState::set_save_system_data_app_first_run_version("1.30");
    EXPECT_FLOAT_EQ(PendingPopupManager::FirstRunVersion(), 1.30f);
    MainState::set_save_system_data_app_first_run_version("soon");
    EXPECT_FLOAT_EQ(PendingPopupManager::FirstRunVersion(), PendingPopupManager::PRE_FIRST_RUN_VERSION);

    EXPECT_EQ(PendingPopupManager::parse_version(" 1.31 "), 1.31f);
    EXPECT_FALSE(PendingPopupManager::parse_version("1.3.1"));
}

TEST(UIOpenURL, OpensOnlyPagesAndMailFromALabelsOwnText) {
    for (const auto& [link, is_opened] : std::vector<std::pair<std::string, bool>>{
             {"https://vorsk.example/privacy", true},
             {"HTTP://vorsk.example", true},
             {"mailto:help@vorsk.example", true},
             {"file:///etc/passwd", false},
             {"javascript:alert(1)", false},
             {"intent://scan#Intent;end", false},
             {"tel:+15550100", false},
             {"$(reboot)", false},
             {"", false},
         }) {
        EXPECT_EQ(UIOpenURL::is_web_or_mail_link(link), is_opened) << link;
    }
}

}  // namespace
}  // namespace Trel
