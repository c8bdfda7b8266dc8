#pragma once

#include "ui/core/popups/popup_base.h"

namespace Trel {

class RewardBase;
class WidgetIcon;

/// What a new version of the app brings, and that version's gift, which is offered once.
class PopupWhatsNew : public PopupBase {
public:
    static constexpr std::string_view SAVE_KEY_VERSION = "WhatsNew::Version";
    static constexpr std::string_view REWARD_SOURCE = "WhatsNew";
    static constexpr std::string_view CLAIM_SOURCE = "PopupWhatsNew";

    static void describe(Engine::TypeInfo<PopupWhatsNew>& type);

    /// Marks the gift of that version as used, so that it is never offered.
    static void set_gift_void(std::string_view app_version);
    static bool is_gift_claimed(std::string_view app_version);

    Source UISource() const override { return Source::PopupWhatsNew; }
    const std::shared_ptr<RewardBase>& Reward() const { return m_reward; }

    Engine::AsyncHandle<> load_assets_async(const Args& args) override;
    void on_claim_click();

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    Node m_display_gift, m_display_no_gift;
    Engine::Ref<WidgetIcon> m_widget_icon;
    Label m_label_amount;
    std::shared_ptr<RewardBase> m_reward;
};

}  // namespace Trel
