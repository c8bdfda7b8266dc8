#pragma once

#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/core/widgets/widget_base.h"
#include "ui/hud/flyoffs/flyoff_currency_target.h"

namespace Engine {
class KitTexture;
}  // namespace Engine

namespace Trel {

class Quest;
class TweenController;
class WidgetIcon;
class WidgetProgressBar;

/// One quest: what it asks, how far it is, what it pays, and the claim. In the first ranks the business-level
/// flyoffs land on it.
class WidgetQuest : public WidgetBase, public IFlyoffCurrencyTarget {
public:
    static constexpr int MAX_FLYOFF_RANK = 2;

    static inline Engine::Event<Engine::Ref<WidgetQuest>> on_widget_quest_claim_click_event;

    static void describe(Engine::TypeInfo<WidgetQuest>& type);

    const std::shared_ptr<Trel::Quest>& Quest() const { return m_quest; }
    /// What a hint at the claim points at: the claim button, which an arrow at the whole card would cover where the
    /// card is tall. Null where the entry names none.
    Node AnchorHintClaim() const { return m_anchor_hint_claim; }
    bool ShouldReceiveFlyoffs() const;

    /// Ends once its icons are set.
    Engine::Task<> populate_async(std::shared_ptr<Trel::Quest> quest);
    void refresh() override;
    void on_claim_click();
    void on_progress_click();

    // As a landing place of flyoffs

    Trel::FlyoffDepth FlyoffDepth() const override { return WidgetBase::FlyoffDepth(); }
    Node FlyoffDestination() const override;
    Node FlyoffTextOrigin() const override { return nullptr; }
    bool IsPaused() const override;
    bool is_flyoff_relevant(CurrencyType currency_type) const override;
    void pause(Node requester) override;
    void unpause(Node requester) override;
    void pull_to_foreground(float, bool) override {}
    void restore_parent() override {}

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_dismiss_start() override;

    Engine::Ref<WidgetProgressBar> m_progress_bar;

private:
    Engine::Task<> populate_icons_async(std::shared_ptr<Trel::Quest> quest, Engine::CancellationToken token);
    void flash();
    void register_flyoff_target(bool is_registered);
    void on_quest_progress_listener(const std::shared_ptr<Trel::Quest>& quest, double previous);

    std::vector<Engine::Ref<WidgetIcon>> m_icons_objective;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_advisor;
    Node m_display_advisor;
    std::vector<Label> m_labels_description, m_labels_progress_description;
    bool m_multiline_description = false;
    Engine::Ref<WidgetIcon> m_icon_reward;
    Node m_display_complete, m_display_progress, m_anchor_hint_claim;
    Engine::Ref<TweenController> m_tween_controller_flash;

    std::shared_ptr<Trel::Quest> m_quest;
    Engine::RoutineHandle m_wait_to_flash;
    bool m_is_flyoff_target = false;
};

/// A quest row inside the time-warp offer, with what the warp would add.
class WidgetQuestTimeWarp : public WidgetQuest {
public:
    static void describe(Engine::TypeInfo<WidgetQuestTimeWarp>& type);

    bool WillComplete() const { return m_will_complete; }

    Engine::Task<> populate_async(std::shared_ptr<Trel::Quest> quest, std::vector<CurrencyDelta> deltas);

private:
    Engine::Ref<WidgetProgressBar> m_progress_bar_preview;
    Node m_display_will_complete;
    bool m_will_complete = false;
};

}  // namespace Trel
