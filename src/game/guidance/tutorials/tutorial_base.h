#pragma once

#include "engine/core/event.h"
#include "ui/core/manager/backdrop_definition.h"
#include "ui/core/views/ui_base.h"
#include "ui/core/widgets/ui_helper.h"

namespace Trel {

/// A guided step on screen: one or more texts over a backdrop. Its input waits while each step settles.
class TutorialBase : public UIBase {
public:
    using Tutorial = Engine::Ref<TutorialBase>;

    static inline Engine::Event<Tutorial> on_tutorial_show_event;
    static inline Engine::Event<Tutorial> on_tutorial_click_event;
    static inline Engine::Event<Tutorial> on_tutorial_dismiss_event;

    static void describe(Engine::TypeInfo<TutorialBase>& type);

    Trel::BackdropType BackdropType() const { return m_backdrop_type; }
    /// Game seconds since it was last shown.
    double Duration() const { return SecondsShown(); }
    std::string ChainName() const;
    int IndexInChain() const;
    int IndexTextStep() const { return m_index_text_step; }
    const std::vector<std::string>& LocalizationKeys() const { return m_localization_keys; }
    Source UISource() const override { return Source::Tutorial; }
    Source UISourceDismiss() const override { return Source::TutorialButton; }
    std::string_view CategoryKey() const override { return CLASS_NAME_TUTORIAL; }

    virtual float TutorialStepDelay() const;
    /// Whether `object` is, or lies in, a widget that it points at.
    virtual bool points_at(const Engine::SceneObject&) const { return false; }
    /// Whether it speaks of the popup on top as it shows; one that speaks of the screen under the popups steps aside
    /// for any of them.
    virtual bool speaks_of_popup_on_top() const { return true; }
    /// Whether a screen stands over the one that it speaks of; it steps aside for that screen as for a popup.
    virtual bool is_under_another_screen() const { return false; }
    bool navigate_backwards() override;
    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

    void on_step_click();
    virtual void on_text_step_click();
    /// Every step label reads the key's text, formatted with the arguments.
    template <class... Arguments>
    void set_text_step_loc(std::string_view key, const Arguments&... args) {
        UIHelper::set_loc(m_label_text_step, key, args...);
    }

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_show_complete() override;
    void on_dismiss_start() override;
    void on_dismiss_complete() override;
    void on_tombstone() override;
    void on_resurrect_in_place() override;
    void on_destroy() override;
    virtual void on_wait_to_enable_input();

    void set_text_step();
    void on_touch_listener(const Node& object, bool pressed);
    bool IsDisableUI() const { return m_disable_ui; }
    const std::vector<Label>& LabelsTextStep() const { return m_label_text_step; }

private:
    void start_step_delay();
    /// Holds the rest of the UI still, for as long as its flag asks or its step delay lasts, or lets it go.
    void hold_ui(bool is_held);
    /// Out of sight and out of reach of taps, or back.
    void set_drawn(bool is_drawn);
    /// Whether the amounts that rise keep from under its card and arrow, as they do while it is drawn.
    void keep_texts_from_under(bool is_kept);

    Trel::BackdropType m_backdrop_type = Trel::BackdropType::Tutorial;
    bool m_disable_ui = false;
    bool m_dismisses_on_tap = false;
    bool m_duck_music = false;
    bool m_use_step_delay = true;
    std::vector<Node> m_display_text_step;
    std::vector<Label> m_label_text_step;
    std::vector<std::string> m_localization_keys;

    static constexpr double DESTROY_DELAY = 1;

    int m_index_text_step = 0;
    Slot m_wait_step_delay, m_wait_to_destroy;
};

}  // namespace Trel
