/*
 * Sends simulated and posted touches through the input manager and checks which ones reach a
 * subscriber and with which object. The fixture subscribes once and keeps the latest result list,
 * which the tests read back. The camera test goes the longer way, from a posted button press
 * through a frame to the box under the pointer. A separate test drives a text prompt from typing
 * to its closing event.
 */
#include "framework/foundation/input/input_manager.h"

#include <gmock/gmock.h>

#include "engine/input/box_collider.h"
#include "engine/render/screen.h"
#include "framework/foundation/input/simple_text_input.h"
#include "framework/foundation/scene/game_helper.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace Ostrik {
namespace {

using Engine::SceneObject;
using Engine::TouchPhase;
using Engine::Vec2;

class Touches : public testing::Test {
protected:
    Touches() {
        InputManager::OnTouchResultEvent().subscribe(
            [this](const std::vector<TouchResult>& results) { m_results = results; });
    }

    // The list is emptied first, so a result left by an earlier touch cannot pass for this one. No
    // frame runs before the check, so simulate_touch has to deliver within the call.
    bool is_delivered(Vec2 position) {
        m_results.clear();
        InputManager::simulate_touch(position, TouchPhase::Began);
        return !m_results.empty();
    }

    static Engine::Ref<SceneObject> add_box_and_camera(const char* name, int layer, float depth) {
        const auto camera = SceneObject::create(name)->add_component<Engine::Camera>();
        camera->set_depth(depth);
        // The mask has one bit set, so this camera sees just the box made below; layer 3, for
        // example, gives mask 8.
        camera->set_culling_mask({1u << layer});
        const auto box = SceneObject::create("Box");
        box->set_layer(layer);
        box->add_component<Engine::BoxCollider>();
        return box;
    }

    std::vector<TouchResult> m_results;
};

TEST_F(Touches, RectanglesBlockUpToTheirBordersAndLayersConsume) {
    InputManager::Instance().set_invalid_bounds("menu", {200, 200, 10, 10});
    // The far border still blocks: x runs from 200 to 200 + 10, so 210 is held back and 211 gets
    // through.
    EXPECT_FALSE(is_delivered({200, 200}) || is_delivered({210, 210}));
    EXPECT_TRUE(is_delivered({211, 205}));
    InputManager::Instance().remove_invalid_rect("menu");
    EXPECT_TRUE(is_delivered({205, 205}));

    struct LeftHalfOnly : Engine::Tracked, IInputLayer {
        bool should_continue_processing(std::vector<TouchResult>& touches) override {
            return touches.back().ScreenTouchPosition.x < 100;
        }
    } layer;
    InputManager::add_input_layer(&layer);
    EXPECT_TRUE(is_delivered({50, 0}));
    EXPECT_FALSE(is_delivered({150, 0}));
    InputManager::remove_input_layer(&layer);
    EXPECT_TRUE(is_delivered({150, 0}));
}

TEST_F(Touches, ARealTouchFindsTheObjectOfTheForemostCamera) {
    const Testing::LogCapture log;
    const Vec2 centre = Engine::Screen::Size() / 2.0f;
    const auto back = add_box_and_camera("Back", Engine::Layers::DEFAULT, 0);
    const auto front = add_box_and_camera("Front", Engine::Layers::UI, 1);
    // Twin ties with Front at depth 1, which logs an error and leaves Front, made earlier, as the
    // winner. Ignored has the greatest depth, 2, but its layer keeps it out of the search.
    add_box_and_camera("Twin", Engine::Layers::DEFAULT, 1);
    add_box_and_camera("Ignored", InputManager::IGNORE_RAYCAST_LAYER, 2);
    Testing::run_seconds(1);
    EXPECT_NEAR(InputManager::TimeSinceLastTouch(), 1, 0.001);

    Engine::Input::post(Engine::InputEvents::Button{Engine::MouseButton::Left, true, centre});
    Engine::Input::begin_frame();
    Testing::run_frames();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].TouchedObject, front);
    EXPECT_EQ(m_results[0].TouchIndex, 0);
    EXPECT_EQ(InputManager::TimeSinceLastTouch(), 0);
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("\"Twin\" has the same depth")));

    EXPECT_EQ(GameHelper::get_object_from_screen_position(centre, 1 << Engine::Layers::UI), front);
    EXPECT_FALSE(GameHelper::get_object_from_screen_position({0, 0}));
}

TEST(TextInput, EachListenerHearsOneEntry) {
    std::vector<std::string> heard;
    for (const auto ending : {Engine::PromptStatus::Done, Engine::PromptStatus::Cancelled}) {
        // Subscribed anew in each round. A listener that outlived its entry would hear the second
        // one too, and the final list would hold three texts instead of two.
        SimpleTextInput::on_input_finished_event.subscribe([&](const std::string& text) { heard.push_back(text); });
        SimpleTextInput::start_input("old");
        SimpleTextInput::start_input("ignored");
        // A byte that begins a character and is not followed by the rest of it is dropped.
        Engine::Input::post(Engine::InputEvents::Text{"e\xC3r"});
        Engine::Input::begin_frame();
        Testing::run_frames();
        // Done reports the start text plus what was typed, "old" + "er"; Cancelled reports the
        // start text alone.
        Engine::TextPrompt::Current()->finish(ending);
        Testing::run_frames(2);
    }
    EXPECT_THAT(heard, testing::ElementsAre("older", "old"));
}

}  // namespace
}  // namespace Ostrik
