/*
 * Checks that the prompt sound of the lucky event button ends however the button goes away. The
 * fixture stages the sound manager's object and sets up time before sound; the test then shows a
 * new button, lets pending loads and two frames pass, and asks the sound manager whether the
 * prompt's source plays. One half deactivates the widget, the other runs the handler for the end
 * of its button tween.
 */
#include "ui/lucky/widget_lucky_event_hud.h"

#include "engine/audio/audio_source.h"
#include "game/spine/time/time_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {
namespace {

class LuckyButton : public ::testing::Test {
protected:
    LuckyButton() {
        stage.add(R"(<Object name="Sound"><Use template="UI/SoundManager"/></Object>)");
        TimeManager::setup();
        TimeManager::unpause_game();
        TimeManager::update();
        SoundManager::setup();
    }

    Engine::Ref<WidgetLuckyEventHUD> show_button() const {
        const auto button = stage.add(R"(<Use template="Assets/Prefabs/UI/Widgets/Lucky/WidgetLuckyEventHUD"/>)")
                                ->get_component<WidgetLuckyEventHUD>();
        button->show();
        Testing::finish_pending_work();
        Testing::run_frames(2);
        return button;
    }

    static bool is_prompt_playing() {
        const auto source = SoundManager::get_audio_source(SoundType::LuckyEventPrompt, true);
        // A source that is not there counts as silence, hence the assertion that it plays before
        // either ending is tried.
        return source && source->IsPlaying();
    }

    Testing::Sandbox sandbox;
    Testing::UIStage stage;
};

TEST_F(LuckyButton, ThePromptStopsWhenTheButtonGoesAwayWithoutATap) {
    // The map takes the button away on a rank change, a tutorial or a world change; none of those taps it.
    const auto button = show_button();
    ASSERT_TRUE(is_prompt_playing());
    button->Owner().set_active(false);
    Testing::run_frames(2);
    EXPECT_FALSE(is_prompt_playing());

    const auto again = show_button();
    ASSERT_TRUE(is_prompt_playing());
    again->on_tween_button_finished();
    Testing::run_frames(2);
    EXPECT_FALSE(is_prompt_playing());
}

}  // namespace
}  // namespace Trel
