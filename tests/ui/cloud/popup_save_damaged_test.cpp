/*
 * Starts the economy over an unreadable save file and checks that the popup offers the cloud's
 * save whether it arrives before the popup is shown, while it opens or once it is open.
 * read_cloud_save() plays the server's answer: it parses an encoded save into the cloud handler
 * and raises the event for it. offers_cloud() then reads the outcome from the popup's Cloud
 * object.
 */
#include "ui/cloud/popup_save_damaged.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/device/device.h"
#include "framework/services/app/app_info.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/core/popups/popup_manager.h"

namespace Trel {
namespace {

/// The popup over the small economy, after a save that could not be read was set aside, with the player signed in.
class SaveDamagedPopup : public Testing::EconomyFixture {
protected:
    void SetUp() override {
        Engine::Device::set_profile({.is_editor = true});
        // Written before the base SetUp, because the save is read there; the assert on
        // DamagedSaveFile() confirms that the file was found damaged.
        ASSERT_TRUE(Engine::Files::write_atomic(
            SaveStateExporter::get_save_file_path(SaveSystem::SAVE_FILE_NAME_DEFAULT), std::string_view("damaged")));
        EconomyFixture::SetUp();
        ASSERT_TRUE(SaveSystem::DamagedSaveFile());
        stage.add(R"(<Object name="Rules"><PopupManager m_popups_root="."/></Object>)");
        PopupManager::setup();
    }

    /// The cloud's save is read, as its answer comes from the server.
    static void read_cloud_save() {
        SaveData data;
        data.int_map[std::string(PlayerRankManager::SAVE_KEY_RANK)] = 3;
        data.int_map[std::string(PlayerRankManager::SAVE_KEY_RANK_PROGRESS)] = 1;
        data.double_map["TimeManager::PlayTimeSeconds"] = 5000;
        data.float_map["Main::Version"] = Ostrik::AppInfo::Version();
        const auto body = SaveStateExporter::save_to_file("CloudTest", data, true);
        // The data must be in the handler before the event is raised, since the event carries none
        // itself.
        ASSERT_TRUE(CloudSaveHandlerTrel::Instance().parse_data(Engine::to_base64(*body)));
        CloudSaveHandler::on_cloud_data_available_event.raise();
    }

    static bool offers_cloud() {
        const auto popup = PopupManager::get<PopupSaveDamaged>();
        EXPECT_TRUE(popup);
        // Asks for the whole hierarchy, so a hidden parent also counts as no offer.
        return popup && popup->Owner().find_child("Frame/Body/Cloud")->IsActiveInHierarchy();
    }

    Testing::UIStage stage;
};

TEST_F(SaveDamagedPopup, OffersTheCloudsSaveWhenItComesWhileThePopupOpens) {
    PopupManager::show<PopupSaveDamaged>();
    Testing::run_frames(1);
    EXPECT_FALSE(offers_cloud());
    // Before the popup has finished opening and listens.
    read_cloud_save();
    Testing::run_seconds(2);
    EXPECT_TRUE(offers_cloud());
}

TEST_F(SaveDamagedPopup, OffersTheCloudsSaveReadBeforeOrAfterItOpened) {
    for (const bool is_read_before : {true, false}) {
        SCOPED_TRACE(is_read_before ? "read before" : "read after");
        // Both passes share one handler, so without this the save parsed in the first would
        // already be on offer when the second begins.
        CloudSaveHandlerTrel::Instance().clear_cloud_data();
        if (is_read_before) read_cloud_save();
        PopupManager::show<PopupSaveDamaged>();
        Testing::run_seconds(2);
        EXPECT_EQ(offers_cloud(), is_read_before);
        if (!is_read_before) read_cloud_save();
        Testing::run_frames(1);
        EXPECT_TRUE(offers_cloud());
        PopupManager::get<PopupSaveDamaged>()->on_dismiss_click();
        Testing::run_seconds(2);
    }
}

}  // namespace
}  // namespace Trel
