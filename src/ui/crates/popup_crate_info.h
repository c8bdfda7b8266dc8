#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/geometry.h"
#include "ui/core/popups/popup_base.h"

namespace Engine {
class KitGrid;
class KitTable;
class KitWidget;
}  // namespace Engine

namespace Trel {

class CrateBase;
class ProductCrate;
class Quest;
class WidgetButtonCost;
class WidgetCrateRewards;
class WidgetIcon;
class WidgetQuest;

/// What a crate gives, from a quest or from the shop, and the way to take it.
class PopupCrateInfo : public PopupBase {
public:
    static inline Engine::Event<std::shared_ptr<Trel::Quest>> on_quest_hint_click_event;

    static void describe(Engine::TypeInfo<PopupCrateInfo>& type);

    Source UISource() const override { return Source::PopupCrateInfo; }
    bool RequireShowSource() const override { return true; }
    Source UISourceDismiss() const override { return Source::PopupCrateInfoButtonDismiss; }

    CrateBase* Crate() const { return m_crate; }
    const std::shared_ptr<Trel::ProductCrate>& ProductCrate() const { return m_product_crate; }
    const std::shared_ptr<Trel::Quest>& Quest() const { return m_quest; }
    bool IsVideoBonusEnabled() const { return m_is_video_bonus_enabled; }
    Node TransformQuestClaim() const { return m_display_quest_claim; }
    Node ButtonFreeCrate() const { return m_button_free_crate; }

    void show(const Args& args) override;
    void invoke_show(const Args& args);
    void refresh() override;
    void refresh_title();

    void on_dismiss_click() override;
    void on_free_crate_click();
    void on_quest_claim_click();
    void on_quest_hint_click();
    void on_purchase();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    double get_timer_seconds(const Label& label) override;
    void on_show_start() override;
    void refresh_debug() override;

    /// Grants at once, then shows the rewards once this popup has gone.
    void dismiss_and_show_rewards(const Args& reward_args);

private:
    void on_quest_progress_listener(std::shared_ptr<Trel::Quest> quest, double progress);
    void close_up_over_crate();

    Engine::Ref<WidgetIcon> m_icon_crate;
    Label m_label_rank_number, m_label_title;
    Node m_button_debug_complete, m_button_debug_skip;
    Node m_button_quest_hint, m_display_quest_hint;
    Label m_label_quest_hint;
    Node m_display_quest_claim, m_display_quest_in_progress;
    Label m_label_quest_reward;
    Engine::Ref<WidgetQuest> m_quest_row;
    Node m_display_quest_only, m_display_shop_only;
    Engine::Ref<WidgetButtonCost> m_button_buy;
    Node m_button_free_crate;
    Node m_display_active_fx;
    Node m_display_shop_chest, m_display_shop_free_chest_claim, m_display_shop_free_chest_blocked;
    Label m_label_free_chest_count, m_label_free_chest_timer;
    std::vector<Engine::Ref<Engine::KitGrid>> m_grid_rewards;
    Engine::Ref<WidgetCrateRewards> m_widget_crate_rewards;
    // Our layout: with no crate to show, as for a quest that pays currency, the frame is shorter by the first and the
    // list of what the popup gives rises by the second into the picture's place, so that no empty stretch stands where
    // a crate would be. A quest pays one currency, so its list is one line, shorter than a crate's.
    Engine::Ref<Engine::KitWidget> m_widget_frame;
    int m_close_up_without_crate = 0, m_list_rise_without_crate = 0;
    // The frame's height and the list's place as written, taken before the first close-up.
    std::optional<std::pair<int, Engine::Vec2>> m_layout_with_crate;

    CrateBase* m_crate = nullptr;
    std::shared_ptr<Trel::ProductCrate> m_product_crate;
    std::shared_ptr<Trel::Quest> m_quest;
    bool m_is_video_bonus_enabled = false;
};

/// The same, with the guaranteed advisors of the better crates.
class PopupCrateInfoPayouts : public PopupCrateInfo {
public:
    static void describe(Engine::TypeInfo<PopupCrateInfoPayouts>& type);

    void refresh() override;

private:
    Engine::Ref<Engine::KitTable> m_table_payout;
};

}  // namespace Trel
