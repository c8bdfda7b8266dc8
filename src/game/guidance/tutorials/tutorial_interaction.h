#pragma once

#include "game/economy/businesses/business_enums.h"
#include "game/guidance/tutorials/tutorial_base.h"

namespace Trel {

/// Lifts a target widget out of its view while the tutorial shows, and puts it back afterwards.
struct TutorialTarget {
    /// Turns off the drag-scrolls of the target and its active children, or back on.
    static void toggle_drag_scroll(const UIBase::Node& target, bool is_enabled);
    /// Under the interaction, where the target was.
    static void pull(const UIBase::Node& target, const UIBase::Node& interaction, float z_offset);
    /// In its place among its siblings too, so that a bar or a list that lays out its children in order keeps it there.
    static void put_back(const UIBase::Node& target, const UIBase::Node& parent, Engine::Vec2 position,
                         int sibling_index, bool pulled);
};

/// A tutorial that points at one live widget of another view, and lifts it above its backdrop.
class TutorialInteraction : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialInteraction>& type);

    Node TransformInteraction() const { return m_interaction; }
    /// Only over a backdrop.
    virtual bool PullWidgetTransform() const { return BackdropType() != Trel::BackdropType::Invalid; }
    virtual void on_interaction_click() {}
    bool points_at(const Engine::SceneObject& object) const override;
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    /// The target, or null.
    virtual Node get_widget_transform() = 0;
    virtual void position_interaction();
    virtual void revert_interaction();
    virtual void set_interaction_active();

    void on_show_start() override;
    void on_dismiss_start() override;
    void on_tombstone() override;
    void on_resurrect_in_place() override;
    void on_disable() override;
    void on_destroy() override;

private:
    Engine::Routine watch_routine();

    Node m_interaction;
    float m_interaction_delay = 0.1f;
    float m_interaction_z_offset = 0;
    std::vector<Engine::Ref<Engine::KitTweener>> m_tweens_interaction;
    bool m_auto_dismiss_on_target_inactive = true;
    bool m_auto_dismiss_on_parent_inactive = true;

    Node m_widget_transform, m_widget_parent_default;
    Engine::Vec2 m_widget_position{0};
    int m_widget_sibling_index = -1;
    Slot m_wait_to_appear, m_watch;
};

/// The same for several widgets at once, one interaction object for each.
class TutorialInteractionMulti : public TutorialBase {
public:
    static void describe(Engine::TypeInfo<TutorialInteractionMulti>& type);

    virtual bool PullWidgetTransform() const { return BackdropType() != Trel::BackdropType::Invalid; }
    bool points_at(const Engine::SceneObject& object) const override;
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    /// One for each interaction object; null or a list of another length dismisses the tutorial.
    virtual std::optional<std::vector<Node>> get_widget_transforms() = 0;
    virtual void position_interactions();
    virtual void revert_interactions();
    virtual void set_interactions_active();

    void on_show_start() override;
    void on_dismiss_start() override;
    void on_tombstone() override;
    void on_resurrect_in_place() override;
    void on_disable() override;
    void on_destroy() override;

private:
    Engine::Routine watch_routine();

    std::vector<Node> m_interactions;
    float m_interaction_delay = 0.1f;
    float m_interaction_z_offset = 0;
    std::vector<Engine::Ref<Engine::KitTweener>> m_tweens_interaction;

    std::vector<Node> m_widget_transforms, m_widget_parent_defaults;
    std::vector<Engine::Vec2> m_widget_positions;
    std::vector<int> m_widget_sibling_indexes;
    Slot m_wait_to_appear, m_watch;
};

/// Points at the map's panel of one business slot.
class TutorialBusinessSlotBase : public TutorialInteraction {
public:
    static void describe(Engine::TypeInfo<TutorialBusinessSlotBase>& type);

protected:
    Node get_widget_transform() override;
    /// `Invalid` for none.
    virtual BusinessSlotID get_slot_id() = 0;
    /// The panel's own object by default.
    virtual Node get_widget_transform(const Node& panel) { return panel; }
};

}  // namespace Trel
