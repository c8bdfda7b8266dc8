#pragma once

#include "engine/kit/widgets/kit_widget.h"
#include "engine/kit/widgets/text_styles.h"
#include "engine/render/text/text_layout.h"

namespace Engine {

/// Shows a text. Without a width or a height it takes the text's; within those that it has, it wraps and then shrinks.
/// The text is laid out only when it is drawn or measured, and again only after a change.
class KitLabel : public KitWidget {
public:
    static void describe(TypeInfo<KitLabel>& type);

    KitLabel();

    const std::string& Text() const { return m_text; }
    /// A new text makes the object active, and an empty one inactive. The label stops following its key.
    void set_text(std::string_view text);
    /// The same without touching the object's active flag.
    void set_text_quietly(const std::string& text);
    /// As it reads, without mark-up.
    std::string PlainText() const;

    /// Shows the text of this key, in whichever language is current.
    const std::string& Key() const { return m_key; }
    void set_key(const std::string& key);

    /// Hands what follows the space nearest the middle to the line-break label, if there is one.
    void exec_line_break();

    /// The label hosts one counting routine; a new one replaces it.
    void start_incrementing(Routine routine);
    void stop_incrementing();

    /// Throws `ArgumentError` for an unknown name. What was set on the label itself stays.
    void set_style(const std::string& name);
    void set_color(Engine::Color color) override;

    float FontSize() const { return m_font_size.value_or(m_style.font_size); }
    void set_font_size(float size);
    FontWeight Weight() const { return m_weight.value_or(m_style.weight); }
    void set_weight(FontWeight weight);
    /// Where the text stands in the rectangle; unless set, at the pivot.
    KitSide Alignment() const { return m_alignment.value_or(Pivot()); }
    void set_alignment(KitSide side) { m_alignment = side; }
    /// 0 is no limit.
    int MaxLines() const { return m_max_lines; }
    void set_max_lines(int lines);
    void set_has_markup(bool has_markup);

    /// Of the outline and the shadow.
    Engine::Color EffectColor() const { return m_effect_color.value_or(m_style.effect_color); }
    void set_effect_color(Engine::Color color) { m_effect_color = color; }

    /// Lays the text out again after the window's text scale changed (`KitRoot::TextScale`).
    void refresh_text_scale() { natural_size_changed(); }

    Vec2 PrintedSize() const { return Layout().Size(); }
    const TextLayout& Layout() const;
    /// The top left of the printed block, in the object's space.
    Vec2 TextOrigin() const;

    /// The address of the link at that point; empty where there is none.
    std::string get_url_at_position(Vec3 world_point) const;

    /// Only this share of the letters is drawn; the layout stays that of the whole text.
    void set_revealed_share(float share) { m_revealed_share = share; }

    bool HasContent() const override { return !m_text.empty(); }
    void make_pixel_perfect() override { set_size(Vec2(NATURAL)); }
    void draw(Canvas& canvas) override;

protected:
    void on_enable() override;
    KitSide DefaultPivot() const override { return Side(); }
    Vec2 NaturalSize() const override { return PrintedSize(); }

private:
    /// Names that are checked as content is read.
    struct StyleName {
        std::string name;
        void read_field(const FieldInput& input);
    };
    struct KeyName {
        std::string name;
        void read_field(const FieldInput& input);
    };

    StyleName NamedStyle() const { return {m_style_name}; }
    void set_named_style(const StyleName& style);
    KeyName NamedKey() const { return {m_key}; }
    void set_named_key(const KeyName& key) { set_key(key.name); }

    void OnLocalize();
    void show(std::string_view text);
    TextFormat Format() const;

    std::string m_text;
    std::string m_key;
    Ref<KitLabel> m_line_break;
    RoutineHandle m_incrementing;

    std::string m_style_name;
    TextStyle m_style;
    bool m_has_own_color = false;
    std::optional<float> m_font_size, m_line_spacing, m_outline, m_shadow;
    std::optional<FontWeight> m_weight;
    std::optional<Engine::Color> m_effect_color;
    std::optional<KitSide> m_alignment;
    int m_max_lines = 0;
    float m_revealed_share = 1;
    /// How much of the window's text scale the label follows at the most: a badge in a fixed row grows less.
    float m_max_text_scale = 100;
    bool m_shrinks = true;
    bool m_has_markup = true;

    mutable std::shared_ptr<const TextLayout> m_layout;
    mutable TextFormat m_layout_format;
};

}  // namespace Engine
