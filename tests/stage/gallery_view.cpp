/*
 * Plays a view's tweens when it is shown or dismissed, and logs clicks and control values to the
 * console. The methods registered in describe can be reached by name, while hide is left out and
 * runs only when a dismiss tween finishes.
 */
#include "stage/gallery_view.h"

#include "engine/core/console.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_input.h"
#include "engine/kit/controls/kit_slider.h"
#include "engine/kit/controls/kit_toggle.h"
#include "engine/kit/kit_tools.h"

namespace Testing {

using namespace Engine;

void GalleryView::describe(TypeInfo<GalleryView>& type) {
    type.base<Component>()
        .field("m_tweens_show", &GalleryView::m_tweens_show)
        .field("m_tweens_dismiss", &GalleryView::m_tweens_dismiss)
        .method("show", &GalleryView::show)
        .method("on_dismiss_click", &GalleryView::on_dismiss_click)
        .method("note", &GalleryView::note)
        .method("report", &GalleryView::report);
}

void GalleryView::show() {
    Owner().set_active(true);
    KitTools::play_tweens(m_tweens_show, true, true);
}

void GalleryView::on_dismiss_click() {
    KitTools::play_tweens(m_tweens_dismiss, true, true);
    // Only the first tween's end hides the view, whatever the others are doing, and at throws if
    // the list is empty.
    m_tweens_dismiss.at(0)->onFinished.emplace_back(this, &GalleryView::hide, true);
}

void GalleryView::note(const std::string& text) {
    Console::log("clicked " + text);
}

void GalleryView::report(const Ref<SceneObject>& control) {
    const auto log = [&](const auto& value) { Console::log(fmt::format("{} = {}", control->Name(), value)); };
    if (const auto toggle = control->get_component<KitToggle>()) log(toggle->Value());
    // The slider's value is logged in whole hundredths, so 0.256 appears as 26.
    if (const auto slider = control->get_component<KitSlider>()) log(std::lround(slider->Value() * 100));
    if (const auto input = control->get_component<KitInput>()) log(input->Text());
}

}  // namespace Testing
