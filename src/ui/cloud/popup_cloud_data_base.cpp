/*
 * Shows the cloud's progress beside the device's and moves the player through a chain of popups
 * that post one save or load the other. Every click handler asks check_online() first and, when it
 * may go on, opens the next popup and dismisses its own through hand_over(). A post reports its
 * outcome through two static events of QVCloudSaveManager, subscribed for that post and dropped on
 * its answer or on dismissal, while a load returns its outcome directly. Outcomes travel as show
 * arguments to the result popups, which find them by type; closing the popup of a successful load
 * quits the application.
 */
#include "ui/cloud/popup_cloud_data_base.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/culture.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/loop/application.h"
#include "framework/services/cloudsave/qv_cloud_save_manager.h"
#include "framework/services/network/network_state_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/cloud/cloud_save_handler.h"
#include "game/spine/main/main.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {

namespace {

using Ostrik::QVCloudSaveManager;

// Serves the cloud's rank as well as the device's, so both are measured against the definitions of
// the same manager. Gives 0 without a manager or without a definition for the rank.
int quest_requirement(const PlayerRankManager* ranks, int rank) {
    const PlayerRankDefinition* definition = ranks ? ranks->get_definition(rank) : nullptr;
    return definition ? definition->QuestRequirement() : 0;
}

// A null label is skipped, so a popup of the family can share refresh() without having all eight
// labels.
void set(const UIBase::Label& label, const std::string& text) {
    if (label) label->set_text(text);
}

std::string date_text(Engine::DateTime date) {
    return date.to_local().to_string("g", Engine::Culture::Current());
}

// Shows Next before it dismisses the popup it came from. The arguments go to Next's m_show_args;
// by default there are none, which suits the confirmation popups.
template <class Next>
void hand_over(PopupCloudDataBase& from, const Engine::Args& args = {}) {
    PopupManager::show<Next>(args);
    from.dismiss(from.UISourceDismiss());
}

}  // namespace

void PopupCloudDataBase::describe(Engine::TypeInfo<PopupCloudDataBase>& type) {
    type.base<PopupBase>()
        .field("m_cloud_data", &PopupCloudDataBase::m_cloud_data)
        .field("m_cloud_quest_progress", &PopupCloudDataBase::m_cloud_quest_progress)
        .field("m_cloud_rank", &PopupCloudDataBase::m_cloud_rank)
        .field("m_cloud_save_date", &PopupCloudDataBase::m_cloud_save_date)
        .field("m_device_data", &PopupCloudDataBase::m_device_data)
        .field("m_device_quest_progress", &PopupCloudDataBase::m_device_quest_progress)
        .field("m_device_rank", &PopupCloudDataBase::m_device_rank)
        .field("m_device_save_date", &PopupCloudDataBase::m_device_save_date)
        .method("on_confirm_cloud_save_click", &PopupCloudDataBase::on_confirm_cloud_save_click)
        .method("on_confirm_overwrite_cloud_data_click", &PopupCloudDataBase::on_confirm_overwrite_cloud_data_click)
        .method("on_confirm_cloud_load_click", &PopupCloudDataBase::on_confirm_cloud_load_click)
        .method("on_post_device_data_click", &PopupCloudDataBase::on_post_device_data_click)
        .method("on_load_cloud_data_click", &PopupCloudDataBase::on_load_cloud_data_click);
}

// refresh() is virtual, so this one call also fills what a derived popup adds.
void PopupCloudDataBase::on_show_start() {
    PopupBase::on_show_start();
    refresh();
}

// Unsubscribing comes first, so that the answer to a post still under way cannot open a result
// popup from one that is closing.
void PopupCloudDataBase::on_dismiss_start() {
    unsubscribe_post();
    PopupBase::on_dismiss_start();
}

// Fills both columns anew from the current state and keeps nothing, so it can be called at any
// time. Derived popups call it first and then set their own nodes.
void PopupCloudDataBase::refresh() {
    const auto& cloud = CloudSaveHandlerTrel::Instance();
    const PlayerRankManager* ranks = PlayerRankManager::WorldSpecificMain().get();
    // These figures are read before it is known whether there is cloud data, but they reach the
    // labels only when there is.
    const int cloud_rank = cloud.CloudDataPlayerRank();
    const int cloud_progress = cloud.CloudDataPlayerRankProgression();
    const int cloud_quests = quest_requirement(ranks, cloud_rank);
    if (cloud.HasCloudData()) {
        set(m_cloud_data,
            Engine::Localization::Format("LABEL_PROGRESS_RANK_QUEST", cloud_rank, cloud_progress, cloud_quests));
        set(m_cloud_quest_progress,
            Engine::Localization::Format("LABEL_QUEST_PROGRESS_COLON", cloud_progress, cloud_quests));
        set(m_cloud_rank, Engine::Localization::Format("LABEL_RANK_COLON", cloud_rank));
        set(m_cloud_save_date, date_text(cloud.CloudDataSaveDate()));
    } else {
        for (const Label& label : {m_cloud_data, m_cloud_quest_progress, m_cloud_rank, m_cloud_save_date})
            set(label, "-");
    }
    // Without a rank manager the device's rank, progress and requirement all show as 0, unlike
    // missing cloud data, which shows as dashes.
    const int rank = ranks ? ranks->Rank() : 0;
    const int progress = ranks ? ranks->RankProgress() : 0;
    const int quests = quest_requirement(ranks, rank);
    set(m_device_data, Engine::Localization::Format("LABEL_PROGRESS_RANK_QUEST", rank, progress, quests));
    set(m_device_quest_progress, Engine::Localization::Format("LABEL_QUEST_PROGRESS_COLON", progress, quests));
    set(m_device_rank, Engine::Localization::Format("LABEL_RANK_COLON", rank));
    set(m_device_save_date, date_text(TimeManager::DateDevice()));
}

bool PopupCloudDataBase::check_online() {
    if (Ostrik::NetworkStateManager::isConnected()) return true;
    FlyoffManager::show_error_flyoff(Engine::Localization::Get("LABEL_NO_INTERNET_CONNECTION"));
    return false;
}

void PopupCloudDataBase::on_confirm_cloud_save_click() {
    if (check_online()) hand_over<PopupCloudSaveConfirmation>(*this);
}

void PopupCloudDataBase::on_confirm_overwrite_cloud_data_click() {
    if (check_online()) hand_over<PopupCloudOverrideConfirmation>(*this);
}

// The check for cloud data comes after the one for the connection, so an offline player sees only
// the connection error. In both cases this popup stays open.
void PopupCloudDataBase::on_confirm_cloud_load_click() {
    if (!check_online()) return;
    if (!CloudSaveHandlerTrel::Instance().HasCloudData()) {
        FlyoffManager::show_error_flyoff(Engine::Localization::Get("LABEL_NO_CLOUD_DATA_AVAILABLE"));
        return;
    }
    hand_over<PopupCloudLoadConfirmation>(*this);
}

// Saves the game, posts the result and leaves this popup open until the answer comes. One of the
// two listeners then opens the result popup, unless the post could not start.
void PopupCloudDataBase::on_post_device_data_click() {
    if (!check_online()) return;
    // Subscribed before the post, so that an answer raised while post() still runs is not missed.
    QVCloudSaveManager::OnSaveStatePostSuccessEvent.subscribe(this, &PopupCloudDataBase::on_post_success_listener);
    QVCloudSaveManager::OnSaveStatePostFailedEvent.subscribe(this, &PopupCloudDataBase::on_post_failed_listener);
    const auto [started, error] = CloudSaveHandlerTrel::Instance().post(Main::save(true), true);
    if (started) return;
    // No answer is awaited for a post that did not start, so the listeners go before the failure
    // is shown with its reason, or with an empty text if there is none.
    unsubscribe_post();
    hand_over<PopupCloudSaveResult>(*this, {false, error.value_or(std::string())});
}

// The events are static and shared by all posts, so the listeners go with the first answer; a
// later post would otherwise bring up this popup's result again.
void PopupCloudDataBase::on_post_success_listener() {
    unsubscribe_post();
    hand_over<PopupCloudSaveResult>(*this, {true});
}

void PopupCloudDataBase::on_post_failed_listener(QVCloudSaveManager::ErrorCode error_code) {
    unsubscribe_post();
    hand_over<PopupCloudSaveResult>(
        *this, {false, Engine::Localization::Format("DESCRIPTION_CLOUD_SERVER_ERROR", static_cast<int>(error_code))});
}

// Also runs when nothing is subscribed: on_dismiss_start() calls it for every popup of the family,
// including those that never posted.
void PopupCloudDataBase::unsubscribe_post() {
    QVCloudSaveManager::OnSaveStatePostSuccessEvent.unsubscribe(this, &PopupCloudDataBase::on_post_success_listener);
    QVCloudSaveManager::OnSaveStatePostFailedEvent.unsubscribe(this, &PopupCloudDataBase::on_post_failed_listener);
}

// The outcome is known when load() returns, so there is nothing to subscribe to. Success and
// failure both go to PopupCloudLoadResult, which tells them apart by the bool.
void PopupCloudDataBase::on_load_cloud_data_click() {
    if (!check_online()) return;
    const auto [success, error] = CloudSaveHandlerTrel::Instance().load();
    hand_over<PopupCloudLoadResult>(*this, {success, error.value_or(std::string())});
}

void PopupCloudLoad::describe(Engine::TypeInfo<PopupCloudLoad>& type) {
    type.base<PopupCloudDataBase>()
        .field("m_description", &PopupCloudLoad::m_description)
        .field("m_display_default", &PopupCloudLoad::m_display_default)
        .field("m_display_no_cloud_data", &PopupCloudLoad::m_display_no_cloud_data);
}

void PopupCloudLoad::refresh() {
    PopupCloudDataBase::refresh();
    const auto& cloud = CloudSaveHandlerTrel::Instance();
    set(m_description,
        Engine::Localization::Get(cloud.IsCloudDataProgressionGreater() ? "DESCRIPTION_DETECTED_HIGHER_SAVE_CLOUD_00"
                                                                        : "DESCRIPTION_LOAD_SAVE_00"));
    // The two lists are exact opposites: nodes of the first show with cloud data, those of the
    // second without it.
    for (const Node& object : m_display_default)
        if (object) object->set_active(cloud.HasCloudData());
    for (const Node& object : m_display_no_cloud_data)
        if (object) object->set_active(!cloud.HasCloudData());
}

void PopupCloudSaveResult::describe(Engine::TypeInfo<PopupCloudSaveResult>& type) {
    type.base<PopupCloudDataBase>()
        .field("m_display_failure", &PopupCloudSaveResult::m_display_failure)
        .field("m_display_success", &PopupCloudSaveResult::m_display_success)
        .field("m_label_error", &PopupCloudSaveResult::m_label_error);
}

// Returns the outcome so that PopupCloudLoadResult can keep it. A missing bool counts as failure
// and a missing text clears the error label: {true} shows the success nodes and no reason.
bool PopupCloudSaveResult::show_result() {
    PopupCloudDataBase::refresh();
    const bool success = m_show_args.find<bool>().value_or(false);
    for (const Node& object : m_display_success)
        if (object) object->set_active(success);
    for (const Node& object : m_display_failure)
        if (object) object->set_active(!success);
    set(m_label_error, m_show_args.find<std::string>().value_or(std::string()));
    return success;
}

void PopupCloudSaveResult::refresh() {
    show_result();
}

void PopupCloudLoadResult::describe(Engine::TypeInfo<PopupCloudLoadResult>& type) {
    type.base<PopupCloudSaveResult>();
}

// Keeps the outcome for on_dismiss_start(); until the first refresh it stands at false, which does
// not quit.
void PopupCloudLoadResult::refresh() {
    m_is_success = show_result();
}

// The base's dismissal runs before the quit. After a failed load the popup just closes and the
// game goes on.
void PopupCloudLoadResult::on_dismiss_start() {
    PopupCloudSaveResult::on_dismiss_start();
    if (m_is_success) Engine::Application::quit();
}

}  // namespace Trel
