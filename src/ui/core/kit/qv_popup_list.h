#pragma once

#include <any>

#include "engine/kit/controls/kit_control.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_sprite.h"

namespace Engine {
class AudioClip;
}

namespace Trel {

ENGINE_ENUM(PopupListPosition, Auto, Above, Below);
ENGINE_ENUM(PopupListOpenOn, ClickOrTap, RightClick, DoubleClick, Manual);

/// A drop-down list: a tap on its object opens a list of texts below or above it, to pick one from.
class QVPopupList : public Engine::KitControl {
public:
    using Position = PopupListPosition;
    using OpenOn = PopupListOpenOn;

    static constexpr float animSpeed = 0.15f;
    static constexpr int MAX_LABEL_WIDTH = 800;

    static void describe(Engine::TypeInfo<QVPopupList>& type);

    /// The list whose callbacks are running.
    static Engine::Ref<QVPopupList> current() { return s_current; }

    const std::optional<std::string>& value() const { return mSelectedItem; }
    /// Any text runs the callbacks.
    void set_value(std::optional<std::string> item);
    /// What was added with the selected item; empty when the value is not among the items.
    std::any data() const;

    void Clear();
    void AddItem(std::string text, std::any item_data = {});

    bool isOpen() const { return static_cast<bool>(mChild); }
    Engine::Ref<Engine::SceneObject> DropDownList() const { return mChild; }
    /// Zero for an index outside the open list.
    Engine::Vec3 get_label_position(int index) const;
    float get_background_width() const { return mBackground ? mBackground->Size().x : 0; }

    /// The open list, and not the key navigation, takes the arrow keys.
    bool handleEvents() const;
    void set_handleEvents(bool handles);

    /// Closes it instead where it is open, or cannot open.
    void Show();
    void Close();

    void on_click() override;
    void on_double_click() override;
    void on_key(Engine::Key key) override;
    void on_select(bool is_selected) override;

    std::vector<std::string> items;
    std::vector<std::any> itemData;
    Engine::KitEventDelegate::List onChange;

protected:
    void on_start() override;
    void on_disable() override { Close(); }

private:
    using Sender = Engine::Ref<Engine::SceneObject>;

    Engine::Ref<Engine::KitSprite> add_sprite(const char* name, const std::string& sprite_name, Engine::Color color);
    void add_label(const std::string& item);
    /// Stacks the labels under the open list's top left corner, and gives the size of it all.
    Engine::Vec2 arrange_labels();
    void place_list(Engine::Vec2 size);
    void animate_opening();
    bool OpensAbove() const;
    bool OpensLeft() const;

    int index_of(const Sender& label) const;
    void highlight(int index, bool is_instant);
    void select(int index);
    void on_item_hover(const Sender& label, bool is_over);
    void on_item_press(const Sender& label, bool is_pressed);
    void on_item_click(const Sender&) { Close(); }
    void close_unless_just_opened();
    void trigger_callbacks();
    void OnLocalize();

    static inline Engine::Ref<QVPopupList> s_current;

    /// Without sprite names the list is made of plain boxes.
    Engine::Ref<Engine::Atlas> atlas;
    std::string backgroundSprite, highlightSprite;
    int fontSize = 32;
    Engine::FontWeight fontStyle = Engine::FontWeight::SemiBold;
    Position position = Position::Auto;
    OpenOn openOn = OpenOn::ClickOrTap;
    Engine::KitSide alignment = Engine::KitSide::Left;
    Engine::Vec2 padding{24, 24};
    Engine::Color textColor = Engine::Color::BLACK;
    Engine::Color backgroundColor;
    Engine::Color highlightColor{0, 0, 0, 0.1f};
    bool isAnimated = true;
    bool isLocalized = false;
    Engine::Ref<Engine::AudioClip> m_sound;
    /// Gets a message with the value, where `onChange` holds no callback.
    Engine::Ref<Engine::SceneObject> eventReceiver;
    std::string functionName = "OnSelectionChange";
    /// Shows the selected item.
    Engine::Ref<Engine::KitLabel> textLabel;

    std::optional<std::string> mSelectedItem;
    Engine::Ref<Engine::SceneObject> mChild;
    Engine::Ref<Engine::KitSprite> mBackground, mHighlight;
    std::vector<Engine::Ref<Engine::KitLabel>> mLabelList;
    Engine::Ref<Engine::KitLabel> mHighlightedLabel;
    int m_frame_opened = -1;
};

}  // namespace Trel
