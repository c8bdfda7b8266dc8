#pragma once

#include "engine/kit/controls/kit_control.h"

namespace Engine {

class KitLabel;
class KitRect;

/// A text field. Its label is anchored in a clipping panel, where it slides to keep the caret in view.
class KitInput : public KitControl {
public:
    static void describe(TypeInfo<KitInput>& type);

    /// Some field has the keyboard. Setting it counts up or down.
    static bool IsInputActive() { return s_is_input_active_counter > 0; }
    static void set_is_input_active(bool is_active);

    const std::string& Text() const { return m_text; }
    /// Where the caret stands, in bytes of `Text`: always between two characters.
    std::size_t Caret() const { return m_caret_index; }
    /// Cut to the limit. A change runs `onChange`.
    void set_text(std::string_view text);

    /// What shows while the text is empty.
    std::string DefaultText() const;
    void set_default_text(const std::string& text);
    Ref<KitLabel> Label() const { return m_label; }

    bool IsSelected() const { return m_is_selected; }
    void set_is_selected(bool is_selected);

    void on_select(bool is_selected) override;
    void on_click() override;
    void on_key(Key key) override;
    void on_text(const std::string& text) override;

    KitEventDelegate::List onChange;
    /// Return, in a field of one line.
    KitEventDelegate::List onSubmit;

protected:
    void on_enable() override { refresh(); }
    void on_disable() override;
    void on_update() override;

private:
    void replace(std::size_t from, std::size_t to, std::string_view text);
    void move_caret(Key key);
    void leave(bool submits);
    /// Between places in the text and in what the label shows, which differ for a password.
    std::size_t ShownCaret() const;
    void put_caret_at(Vec2 layout_point);
    void refresh();
    void keep_in_view(const Rect& caret);

    static inline int s_is_input_active_counter = 0;

    Ref<KitLabel> m_label, m_placeholder;
    /// A child of the label.
    Ref<KitRect> m_caret;
    Ref<SceneObject> m_focus_look;
    bool m_is_multi_line = false;
    bool m_is_password = false;
    /// In characters; 0 is none.
    int m_limit = 0;

    std::string m_text;
    /// In bytes.
    std::size_t m_caret_index = 0;
    double m_blink_start = 0;
    bool m_is_selected = false;
};

}  // namespace Engine
