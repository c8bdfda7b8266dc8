#pragma once

#include "engine/core/time/date_time.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

class WidgetCurrencyDelta;

/// Asks for an update to a newer version of the app, and from a set date insists on it. Only the insisting prompt
/// promises the reward, which `PopupUpdateReward` pays once the new version runs.
class PopupUpdateGame : public PopupBase {
public:
    static constexpr std::string_view FORCE_DATE_PATTERN = "M/d/yyyy htt";
    static constexpr std::string_view CURRENCY_REWARD = "CurrencyPremium";
    static constexpr std::string_view REWARD_SOURCE = "PopupUpdateReward";

    static void describe(Engine::TypeInfo<PopupUpdateGame>& type);

    /// The earliest date, logged, when the setting does not parse.
    static Engine::DateTime DateForced();
    static Engine::DateTime parse_date_forced(std::string_view text);

    bool IsForced() const { return m_is_forced; }

    void on_update_click();
    /// Swallowed while it insists.
    bool navigate_backwards() override;

protected:
    void on_show_start() override;

private:
    Engine::Ref<WidgetCurrencyDelta> m_widget_currency_delta;
    std::vector<Node> m_objects_normal, m_objects_forced;
    bool m_is_forced = false;
};

/// Pays what the insisting update prompt promised.
class PopupUpdateReward : public PopupBase {
public:
    static constexpr std::string_view SAVE_KEY_HAS_PENDING_UPDATE_REWARD = "PopupUpdateReward::HasPendingUpdateReward";

    static void describe(Engine::TypeInfo<PopupUpdateReward>& type);

    static bool HasPendingUpdateReward();
    static void set_has_pending_update_reward(bool has_pending);

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    Engine::Ref<WidgetCurrencyDelta> m_widget_currency_delta;
};

}  // namespace Trel
