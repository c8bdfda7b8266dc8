/*
 * Builds a drop-down list next to its own object, lets the pointer or the arrow keys pick an item,
 * and reports the choice. Show makes the sprites and one label per item, measures them, then
 * places and animates the list. Hovering only moves the highlight, a press or an arrow key sets
 * the value, and the click on an item closes the list. A set mChild means the list is open, and
 * labels are made in the order of items, so one index serves both. The static s_current keeps a
 * list's callbacks from starting again inside themselves.
 */
#include "ui/core/kit/qv_popup_list.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/input/input.h"
#include "engine/kit/controls/kit_key_navigation.h"
#include "engine/kit/input/kit_collider.h"
#include "engine/kit/input/kit_event_listener.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/kit_tools.h"
#include "engine/kit/localization.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_panel.h"

namespace Trel {

using namespace Engine;

namespace {

constexpr float BOX_RADIUS = 20;

/// Of the panel that orders the object's widgets.
int panel_depth_of(const SceneObject& object) {
    const auto panel = object.get_component_in_parent<KitPanel>();
    return panel ? panel->Depth() : 0;
}

}  // namespace

// Neither the value nor itemData is registered, so a list filled through these fields alone has no
// data for its items.
void QVPopupList::describe(TypeInfo<QVPopupList>& type) {
    type.base<KitControl>()
        .field("atlas", &QVPopupList::atlas)
        .field("fontSize", &QVPopupList::fontSize)
        .field("fontStyle", &QVPopupList::fontStyle)
        .field("backgroundSprite", &QVPopupList::backgroundSprite)
        .field("highlightSprite", &QVPopupList::highlightSprite)
        .field("position", &QVPopupList::position)
        .field("alignment", &QVPopupList::alignment)
        .field("items", &QVPopupList::items)
        .field("padding", &QVPopupList::padding)
        .field("textColor", &QVPopupList::textColor)
        .field("backgroundColor", &QVPopupList::backgroundColor)
        .field("highlightColor", &QVPopupList::highlightColor)
        .field("isAnimated", &QVPopupList::isAnimated)
        .field("isLocalized", &QVPopupList::isLocalized)
        .field("openOn", &QVPopupList::openOn)
        .field("onChange", &QVPopupList::onChange)
        .field("eventReceiver", &QVPopupList::eventReceiver)
        .field("functionName", &QVPopupList::functionName)
        .field("textLabel", &QVPopupList::textLabel)
        .field("sound", &QVPopupList::m_sound)
        .method("Show", &QVPopupList::Show)
        .method("OnLocalize", &QVPopupList::OnLocalize);
}

void QVPopupList::on_start() {
    // An empty text counts as no choice here. The callbacks run at start even though nobody picked
    // anything, which also fills textLabel.
    if (mSelectedItem.value_or("").empty() && !items.empty()) mSelectedItem = items.front();
    trigger_callbacks();
}

void QVPopupList::OnLocalize() {
    // The value stays the same, but running the callbacks is what translates textLabel again, so
    // onChange hears of it too.
    if (isLocalized) trigger_callbacks();
}

void QVPopupList::set_value(std::optional<std::string> item) {
    mSelectedItem = std::move(item);
    trigger_callbacks();
}

std::any QVPopupList::data() const {
    // An unknown item gives items.size(), which the bound below rejects. itemData may be the
    // shorter list: with three items and one data entry, index 2 gives an empty result.
    const std::size_t index = std::ranges::find(items, mSelectedItem) - items.begin();
    return index < std::min(items.size(), itemData.size()) ? itemData[index] : std::any();
}

void QVPopupList::Clear() {
    items.clear();
    itemData.clear();
}

void QVPopupList::AddItem(std::string text, std::any item_data) {
    // Keeps data beside its item when items was filled without any: after two such items, the data
    // of the third lands at index 2 and not at 0.
    itemData.resize(items.size());
    items.push_back(std::move(text));
    itemData.push_back(std::move(item_data));
}

void QVPopupList::trigger_callbacks() {
    // A callback that sets this list's value again only stores it: no callbacks run for the second
    // value, and textLabel keeps the first. Without a value nothing is reported either.
    if (!mSelectedItem || s_current == this) return;
    // A callback may set the value of another list, so the outer list is remembered and put back
    // afterwards.
    const auto outer = std::exchange(s_current, this);
    if (textLabel) textLabel->set_text(isLocalized ? Localization::Get(*mSelectedItem) : *mSelectedItem);
    if (KitEventDelegate::has_valid(onChange)) {
        KitEventDelegate::execute(onChange);
    } else if (eventReceiver && !functionName.empty()) {
        run_guarded([&] { eventReceiver->send_message(functionName, *mSelectedItem); });
    }
    s_current = outer;
}

Vec3 QVPopupList::get_label_position(int index) const {
    return index >= 0 && index < std::ssize(mLabelList) ? mLabelList[index]->Owner().Position() : Vec3(0);
}

// The state lives in the key navigation's enabled flag, inverted. Without that component the list
// takes the keys, and the setter does nothing.
bool QVPopupList::handleEvents() const {
    const auto navigation = Owner().get_component<KitKeyNavigation>();
    return !navigation || !navigation->IsEnabled();
}

void QVPopupList::set_handleEvents(bool handles) {
    if (const auto navigation = Owner().get_component<KitKeyNavigation>()) navigation->set_is_enabled(!handles);
}

void QVPopupList::on_click() {
    // Only RightClick looks at the button; ClickOrTap opens on any click that arrives here.
    const bool is_right = KitTouches::Last().id == KitTouch::RIGHT_BUTTON;
    if (openOn == OpenOn::ClickOrTap || (openOn == OpenOn::RightClick && is_right)) Show();
}

void QVPopupList::on_double_click() {
    if (openOn == OpenOn::DoubleClick) Show();
}

void QVPopupList::on_key(Key key) {
    if (!isOpen() || !handleEvents()) return;
    // With no highlighted label in the list this is -1, so Down picks item 0 and Up does nothing.
    // At either end the keys don't wrap around.
    const int highlighted = mHighlightedLabel ? index_of(&mHighlightedLabel->Owner()) : -1;
    if (key == Key::UpArrow && highlighted > 0) select(highlighted - 1);
    if (key == Key::DownArrow && highlighted + 1 < std::ssize(mLabelList)) select(highlighted + 1);
    if (key != Key::Escape) return;
    Input::consume_keys();
    close_unless_just_opened();
}

// A press on one of its own items takes the selection too, and hands it back.
void QVPopupList::on_select(bool is_selected) {
    if (!is_selected && index_of(KitTouches::Selected()) < 0) close_unless_just_opened();
}

void QVPopupList::close_unless_just_opened() {
    // The input that opened the list can reach it a second time in the same frame, by another
    // click or a change of selection, and must not close it at once.
    if (m_frame_opened != FrameTime::FrameCount()) Close();
}

void QVPopupList::Show() {
    if (isOpen() || !IsActiveAndEnabled() || items.empty()) return close_unless_just_opened();
    set_handleEvents(true);
    KitTouches::set_selected(&Owner());
    // A value that is no longer among the items is dropped without running the callbacks.
    if (std::ranges::find(items, mSelectedItem) == items.end()) mSelectedItem.reset();

    mChild = SceneObject::create("Drop-down List", Owner().Parent());
    mChild->set_layer(Owner().Layer());
    mChild->add_component<KitPanel>()->set_depth(panel_depth_of(Owner()) + 1);
    mBackground = add_sprite("Background", backgroundSprite, backgroundColor);
    mBackground->set_pivot(KitSide::TopLeft);
    mHighlight = add_sprite("Highlight", highlightSprite, highlightColor);
    mHighlight->set_pivot(KitSide::Left);
    for (const std::string& item : items) add_label(item);

    // The labels must all exist by now, as the widest one sets the width, and the size is needed
    // to place the list.
    place_list(arrange_labels());
    // Makes the chosen item, or the first, the starting point for the arrow keys. The highlight
    // sprite itself is hidden again below until a hover or a key moves it.
    highlight(mSelectedItem ? static_cast<int>(std::ranges::find(items, mSelectedItem) - items.begin()) : 0, true);
    if (isAnimated) animate_opening();
    mHighlight->set_is_enabled(false);
    m_frame_opened = FrameTime::FrameCount();
}

Ref<KitSprite> QVPopupList::add_sprite(const char* name, const std::string& sprite_name, Color color) {
    const auto object = SceneObject::create(name, mChild);
    const auto sprite =
        sprite_name.empty() ? Ref<KitSprite>(object->add_component<KitBox>()) : object->add_component<KitSprite>();
    if (const auto box = sprite.as<KitBox>()) box->set_radius(BOX_RADIUS);
    sprite->set_atlas(atlas);
    sprite->set_sprite_name(sprite_name);
    sprite->set_color(color);
    return sprite;
}

void QVPopupList::add_label(const std::string& item) {
    const auto object = SceneObject::create(std::to_string(mLabelList.size()), mChild);
    const auto label = mLabelList.emplace_back(object->add_component<KitLabel>());
    label->set_pivot(KitSide::Left);
    label->set_font_size(static_cast<float>(fontSize));
    label->set_weight(fontStyle);
    label->set_color(textColor);
    label->set_max_lines(1);
    label->set_alignment(alignment);
    // Colliders get no size here, since the row's width is known only once every label has its
    // text.
    label->set_text_quietly(isLocalized ? Localization::Get(item) : item);

    object->add_component<BoxCollider>();
    const auto listener = object->add_component<KitEventListener>();
    listener->on_hover_event.subscribe(this, &QVPopupList::on_item_hover);
    listener->on_press_event.subscribe(this, &QVPopupList::on_item_press);
    listener->on_click_event.subscribe(this, &QVPopupList::on_item_click);
}

Vec2 QVPopupList::arrange_labels() {
    const auto own = KitCollider::carrier_of(Owner());
    // The list is at least as wide as the button. With a padding of 24, a button of 300 leaves 252
    // for text; a label of 310 widens that to 310, and the row to 358.
    float width = own ? own->Size().x - 2 * padding.x : 0;
    for (const auto& label : mLabelList) width = std::max(width, label->Size().x);
    width = std::min<float>(width, MAX_LABEL_WIDTH);
    // Needs at least one label, which Show ensures by refusing empty items. The first label's
    // height stands for all, as each has a single line.
    const Vec2 row(width + 2 * padding.x, mLabelList.front()->Size().y + 2 * padding.y);

    // Labels are placed by their vertical middle, so rows 88 high put them at -44, -132 and so on.
    float y = -row.y / 2;
    for (const auto& label : mLabelList) {
        label->set_width(static_cast<int>(width));
        label->Owner().set_local_position({padding.x, y, -1});
        const auto collider = label->Owner().get_component<BoxCollider>();
        collider->set_size(row);
        // The label starts at the padding, so a centre at half the text width makes the collider
        // cover the whole row.
        collider->set_center({width / 2, 0});
        y -= row.y;
    }
    mHighlight->set_size(row);
    mBackground->set_size({row.x, row.y * static_cast<float>(mLabelList.size())});
    return mBackground->Size();
}

void QVPopupList::place_list(Vec2 size) {
    const Rect own = KitWidget::bounds_of_tree(Owner(), *Owner().Parent()).value_or(Rect{});
    // The list hangs down from its top left corner. For a button from 100 to 160 and a list 264
    // high, the corner is at 100 below it, or at 424 above it, which puts the lower edge at 160.
    mChild->set_local_position({OpensLeft() ? -size.x : own.x, OpensAbove() ? own.Max().y + size.y : own.y, 0});
}

bool QVPopupList::OpensAbove() const {
    if (position != Position::Auto) return position == Position::Above;
    const auto camera = Camera::seeing(Owner());
    // In Auto the list opens above when the button is in the lower half of the view. Without a
    // camera it opens below.
    return camera && camera->world_to_viewport(Owner().Position()).y < 0.5f;
}

bool QVPopupList::OpensLeft() const {
    const auto anchor = Owner().get_component_in_parent<KitAnchor>();
    return anchor && point_of(anchor->Side()).x == 1;
}

// It unfolds from the edge that touches the button.
void QVPopupList::animate_opening() {
    const Vec3 place = mChild->LocalPosition();
    mChild->get_component<KitPanel>()->set_alpha(0);
    mChild->set_local_scale({1, 0.5f, 1});
    // Scaling keeps the top edge in place, so a list above the button would start too high. One
    // 264 high starts 132 lower, with its lower edge already on the button.
    if (OpensAbove()) mChild->set_local_position(place - Vec3(0, mBackground->Size().y / 2, 0));
    tween_to<TweenAlpha>(*mChild, animSpeed, 1.0f);
    tween_to<TweenScale>(*mChild, animSpeed, Vec3(1));
    tween_to<TweenPosition>(*mChild, animSpeed, place);
}

void QVPopupList::Close() {
    // Emptied first, so the list counts as closed while it still fades, and a repeated Close
    // returns at once.
    const auto list = std::exchange(mChild, nullptr);
    if (!list) return;
    mLabelList.clear();
    set_handleEvents(false);
    // The fading list must not take touches any more.
    for (const auto& collider : list->get_components_in_children<BoxCollider>()) collider->set_is_enabled(false);
    if (!isAnimated || !list->IsActiveInHierarchy()) return list->destroy();
    tween_to<TweenAlpha>(*list, animSpeed, 0.0f)->onFinished.emplace_back(list, &SceneObject::destroy);
}

int QVPopupList::index_of(const Sender& label) const {
    const auto found = std::ranges::find_if(mLabelList, [&](const auto& other) { return label == &other->Owner(); });
    return found == mLabelList.end() ? -1 : static_cast<int>(found - mLabelList.begin());
}

void QVPopupList::highlight(int index, bool is_instant) {
    // Throws for an index outside the labels.
    mHighlightedLabel = mLabelList.at(index);
    const Vec3 place(0, mHighlightedLabel->Owner().LocalPosition().y, 0);
    // From a hidden state the highlight jumps to its row, so it doesn't slide in from a place
    // nobody saw.
    const bool slides = isAnimated && !is_instant && mHighlight->IsEnabled();
    tween_to<TweenPosition>(mHighlight->Owner(), slides ? animSpeed : 0, place);
    mHighlight->set_is_enabled(true);
}

void QVPopupList::select(int index) {
    highlight(index, true);
    // items is public and may have become shorter than the open list; such a row is highlighted
    // without setting a value.
    if (index < std::ssize(items)) set_value(items[index]);
    KitTools::play_sound(m_sound);
}

void QVPopupList::on_item_hover(const Sender& label, bool is_over) {
    if (is_over && index_of(label) >= 0) highlight(index_of(label), false);
}

void QVPopupList::on_item_press(const Sender& label, bool is_pressed) {
    if (!is_pressed || index_of(label) < 0) return;
    // Hands the selection back before the value is set, so the callbacks run with the list's own
    // object selected.
    KitTouches::set_selected(&Owner());
    select(index_of(label));
}

}  // namespace Trel
