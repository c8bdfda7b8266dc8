/*
 * Offers one crate in two versions, plain or with a bonus for watching a video, and settles the
 * one picked. load_assets_async finds the crate from the quest or product in the args and sets the
 * sprites, show takes the same args again, and on_show_start fills the labels. A plain claim and a
 * completed video both end in finalize, which grants first and opens the reward screen after the
 * dismissal. A quest takes precedence over a product throughout.
 */
#include "ui/crates/popup_choose_crate.h"

#include "engine/assets/catalogue/operations.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/task_operation.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/crates/crate_base.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/guidance/quests/quest.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/shop/crates/product_crate.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

constexpr std::string_view SYSTEM_ID = "PopupChooseCrate";

// Skips an icon that is not bound. The sprite is looked up for the crate's own world, not for the
// current one.
void set_crate_sprite(const Engine::Ref<WidgetIcon>& icon, const CrateBase& crate, const std::string& sprite_name) {
    if (icon) icon->set_sprite(ThemeManagerTrel::get_sprite_info_common(crate.WorldType(), sprite_name));
}

std::string amount_text(double value) {
    return StringHelper::build_string(value, 0, {}, 2, true);
}

}  // namespace

// The 00 labels and crate icon belong to the plain crate and the 01 ones to the video version. The
// two currency icons get the same sprite.
void PopupChooseCrate::describe(Engine::TypeInfo<PopupChooseCrate>& type) {
    type.base<PopupBase>()
        .field("m_icon_crate_00", &PopupChooseCrate::m_icon_crate_00)
        .field("m_icon_crate_01", &PopupChooseCrate::m_icon_crate_01)
        .field("m_icon_currency_advisor_00", &PopupChooseCrate::m_icon_currency_advisor_00)
        .field("m_icon_currency_advisor_01", &PopupChooseCrate::m_icon_currency_advisor_01)
        .field("m_label_reward_currency_advisor_amount_00",
               &PopupChooseCrate::m_label_reward_currency_advisor_amount_00)
        .field("m_label_reward_currency_advisor_amount_01",
               &PopupChooseCrate::m_label_reward_currency_advisor_amount_01)
        .field("m_label_reward_duplicates_amount_00", &PopupChooseCrate::m_label_reward_duplicates_amount_00)
        .field("m_label_reward_duplicates_amount_01", &PopupChooseCrate::m_label_reward_duplicates_amount_01)
        .field("m_label_reward_name_00", &PopupChooseCrate::m_label_reward_name_00)
        .field("m_label_reward_name_01", &PopupChooseCrate::m_label_reward_name_01)
        .method("on_watch_click", &PopupChooseCrate::on_watch_click)
        .method("on_claim_click", &PopupChooseCrate::on_claim_click);
}

CrateBase* PopupChooseCrate::find_crate(const std::shared_ptr<Trel::ProductCrate>& product,
                                        const std::shared_ptr<Trel::Quest>& quest) {
    if (quest) {
        // The cast gives null when the quest pays something other than a crate. The result is then
        // null even if a product was passed as well, because a quest shuts the product out.
        const auto reward = std::dynamic_pointer_cast<RewardCrate>(quest->Reward());
        return reward ? reward->Crate() : nullptr;
    }
    return product ? product->Crate() : nullptr;
}

std::string PopupChooseCrate::build_range(double min, double max) {
    // With 5 and 8 both amounts appear, joined by the dash of RANGE_FORMAT; with 8 and 8 a single
    // 8 does.
    if (max > min) return Engine::format(RANGE_FORMAT, amount_text(min), amount_text(max));
    return amount_text(max);
}

Engine::AsyncHandle<> PopupChooseCrate::load_assets_async(const Args& args) {
    m_product_crate = args.get<std::shared_ptr<Trel::ProductCrate>>();
    m_quest = args.get<std::shared_ptr<Trel::Quest>>();
    // One of the two is enough. Callers pass either a product or a quest, and the one left out
    // reads as an empty pointer.
    if (!m_product_crate && !m_quest) {
        // The error travels in the returned handle and is not thrown, so a caller learns of it by
        // looking at the operation.
        return Engine::Operations::failed(std::make_exception_ptr(Engine::Error("PopupChooseCrate: Missing args!")));
    }
    CrateBase* crate = find_crate(m_product_crate, m_quest);
    if (!crate) {
        return Engine::Operations::failed(std::make_exception_ptr(Engine::Error(
            m_quest ? "PopupChooseCrate: the quest pays no crate" : "PopupChooseCrate: the product has no crate")));
    }
    // Both crate sprites are set before the operation starts; only the currency sprite has to be
    // waited for.
    set_crate_sprite(m_icon_crate_00, *crate, crate->SpriteClosed());
    set_crate_sprite(m_icon_crate_01, *crate, crate->SpriteClosedVideoBonus());
    return TaskOperation<>::start(load_currency_sprite_async(crate, CancellationSourceDisable().token()),
                                  "PopupChooseCrate.load_assets_async");
}

Engine::Task<> PopupChooseCrate::load_currency_sprite_async(CrateBase* crate, Engine::CancellationToken token) {
    // The raw crate pointer is read only here, before the co_await, so nothing after the wait
    // depends on the crate still existing.
    const auto currency = CurrencyType::get_currency_advisor_type(crate->WorldType());
    const auto sprite = co_await ThemeManager::get_currency_sprite_async(currency, ThemeManager::CurrentTheme(), token);
    // The wait may end after the operation was cancelled; leaving here keeps the icons untouched
    // in that case.
    if (token.is_cancelled()) co_return;
    for (const auto& icon : {m_icon_currency_advisor_00, m_icon_currency_advisor_01}) {
        if (icon) icon->set_sprite(sprite);
    }
}

void PopupChooseCrate::show(const Args& args) {
    m_product_crate = args.get<std::shared_ptr<Trel::ProductCrate>>();
    m_quest = args.get<std::shared_ptr<Trel::Quest>>();
    if (!m_product_crate && !m_quest) {
        Ostrik::DebugManager::log_error(SYSTEM_ID, "Missing args!");
        // The base show is skipped on this path, so a popup without a product or quest is
        // dismissed and never goes through the normal opening.
        dismiss(Source::InvalidState);
        return;
    }
    PopupBase::show(args);
}

void PopupChooseCrate::on_show_start() {
    PopupBase::on_show_start();
    CrateBase* crate = m_quest ? find_crate(nullptr, m_quest) : find_crate(m_product_crate, nullptr);
    if (!crate) {
        Ostrik::DebugManager::log_error(SYSTEM_ID, "Invalid Crate!");
        // Leaves the labels as they were and skips the input delay below.
        return;
    }
    const double min = crate->CurrencyAdvisorMin(), max = crate->CurrencyAdvisorMax();
    // The bonus shifts both ends of the range. With a minimum of 10, a maximum of 20 and a bonus
    // of 5, the plain crate shows 10 to 20 and the video one 15 to 25.
    const double bonus = crate->CurrencyAdvisorVideoBonus();
    UIHelper::set_value(m_label_reward_currency_advisor_amount_00, build_range(min, max));
    UIHelper::set_value(m_label_reward_currency_advisor_amount_01, build_range(min + bonus, max + bonus));
    UIHelper::set_value(m_label_reward_duplicates_amount_00, crate->AdvisorDuplicates());
    UIHelper::set_value(m_label_reward_duplicates_amount_01,
                        crate->AdvisorDuplicates() + crate->AdvisorDuplicatesVideoBonus());
    UIHelper::set_value(m_label_reward_name_00, crate->DisplayNameShort());
    UIHelper::set_value(m_label_reward_name_01, crate->DisplayNameVideo());

    // Input goes off at once and comes back after the delay. Both click handlers return while it
    // is off, so a tap that lands as the popup opens cannot pick a crate.
    disable_input(&Owner());
    enable_input(&Owner(), TrelSettings::CrateChooseYourCrateOpenDelay());
}

void PopupChooseCrate::on_watch_click() {
    if (IsInputDisabled()) return;
    // Grants nothing here. The outcome comes back through on_incent_complete with the same
    // incentive type.
    UIManager::incent_redirect(this, IncentType::VideoCrateBonus);
}

bool PopupChooseCrate::on_incent_complete(IncentType incent_type, IncentRewardStatus status, int points,
                                          const Engine::Arg& /*data*/) {
    // A result for another incentive, or one worth less than one point, is turned down with false
    // and the popup stays open.
    if (incent_type != IncentType::VideoCrateBonus || points < 1) return false;
    finalize(status);
    return true;
}

void PopupChooseCrate::on_claim_click() {
    if (IsInputDisabled()) return;
    // Only the plain claim sets the cooldown; the video path goes straight to finalize.
    if (const auto& crates = CrateManager::CurrentWorldSpecific()) crates->set_cooldown_time();
    // Invalid stands for a claim without a video.
    finalize(IncentRewardStatus::Invalid);
}

void PopupChooseCrate::finalize(IncentRewardStatus video_status) {
    // Once the popup is closing, a second tap or a late video result must not grant the reward
    // again.
    if (IsDismissInProgress()) return;
    Args reveal;
    if (m_quest) {
        const auto& quests = QuestManager::CurrentWorldSpecific();
        const auto rewards = quests ? quests->claim(m_quest, video_status) : std::nullopt;
        // A refused claim, or a world without a quest manager, leaves the popup open and shows no
        // reveal.
        if (!rewards) return;
        reveal = {*rewards, m_quest, Source::PopupCrateInfoQuestClaim};
    } else if (m_product_crate) {
        const auto reward = m_product_crate->finalize_purchase(
            "JustEnoughNECButton", get_ui_source(IncentType::VideoCrateBonus, {}).value_or(""), {video_status});
        reveal = {reward, UISource()};
    } else {
        return;
    }
    // Granted first; the reveal opens once this popup has gone.
    ScreenManager::wait_to_show(wait_to_dismiss(Source::Invalid), ScreenID::from_name("ScreenRewards"), reveal);
}

std::string PopupChooseCrate::get_ui_name(IncentType, const Engine::Arg&) const {
    return Owner().Name();
}

std::optional<std::string> PopupChooseCrate::get_ui_source(IncentType, const Engine::Arg&) const {
    // An unset source gives nullopt, so the name of the Invalid value is never reported as a
    // place; finalize falls back to an empty text.
    if (ShowSource() == Source::Invalid) return std::nullopt;
    return std::string(Engine::enum_name(ShowSource()));
}

}  // namespace Trel
