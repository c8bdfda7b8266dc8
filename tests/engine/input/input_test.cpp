/*
 * Checks how queued input events are spread over frames, and how an open text prompt takes them
 * before the game does. Events are posted in bursts, and each begin_frame takes as many as one
 * frame can show without losing a press or a release. The rest stay queued, so the tests run
 * frames until the queue is empty.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "engine/input/clipboard.h"
#include "engine/input/text_prompt.h"

namespace Engine {
namespace {

using namespace InputEvents;
using testing::ElementsAre;

void post(std::initializer_list<InputEvent> events) {
    for (const auto& event : events) Input::post(event);
}

void strike(Key key) {
    post({KeyChange{key, true}, KeyChange{key, false}});
}

/// One text for each frame until the queue is empty, and one more.
std::vector<std::string> touches_by_frame() {
    std::vector<std::string> frames;
    for (bool is_last = false; !is_last;) {
        // Asked before the frame starts, so the loop runs once more after the queue has emptied
        // and shows the state at rest.
        is_last = !Input::HasQueuedEvents();
        Input::begin_frame();
        std::string& text = frames.emplace_back();
        for (const Touch& touch : Input::Touches()) text += fmt::format("{} {};", touch.phase, touch.position.x);
    }
    return frames;
}

TEST(Input, ClicksFasterThanFramesAllCountWhereTheyHappened) {
    // A press and its release in one frame would hide the tap, so the release waits for the next
    // one. The move to 3 happens with no button down and leaves no trace.
    post({Button{MouseButton::Left, true, {1, 0}}, Button{MouseButton::Left, false, {2, 0}}, Move{{3, 0}},
          Button{MouseButton::Left, true, {4, 0}}, Move{{5, 0}}});
    EXPECT_THAT(touches_by_frame(), ElementsAre("Began 1;", "Ended 2;", "Began 4;", "Moved 5;", "Stationary 5;"));

    // The touch ends where it last was, at 5. The release that follows belongs to no touch any
    // more, so its frame is empty.
    post({Cancel{}, Button{MouseButton::Left, false, {6, 0}}});
    EXPECT_THAT(touches_by_frame(), ElementsAre("Cancelled 5;", "", ""));
}

TEST(Input, AltRestsASecondFinger) {
    // Alt counts at the moment of the press: the second finger stays at 20 while the first moves
    // on, even after the key is let go.
    post({KeyChange{Key::LeftAlt, true}, Button{MouseButton::Left, true, {100, 0}}, KeyChange{Key::LeftAlt, false},
          Move{{150, 0}}});
    EXPECT_THAT(touches_by_frame(),
                ElementsAre("Began 100;Began 20;", "Moved 150;Stationary 20;", "Stationary 150;Stationary 20;"));
}

TEST(Input, AQuickChordIsSeenWithItsModifier) {
    // Control is released right behind D, but its release waits a frame longer, so a shortcut
    // still sees it held both when D goes down and when it comes up.
    post({KeyChange{Key::RightControl, true}, KeyChange{Key::D, true}, KeyChange{Key::D, false},
          KeyChange{Key::RightControl, false}});
    Input::begin_frame();
    EXPECT_TRUE(Input::was_key_pressed(Key::D) && Input::is_key_held(Key::RightControl));
    EXPECT_FALSE(Input::is_key_held(Key::LeftControl));
    Input::begin_frame();
    EXPECT_TRUE(Input::was_key_released(Key::D) && Input::IsControlHeld());
    Input::begin_frame();
    EXPECT_FALSE(Input::was_key_released(Key::D) || Input::IsControlHeld());
}

TEST(TextPrompt, EditsInOrderAndKeepsItsKeysFromTheGame) {
    const auto first = TextPrompt::open("old");
    // Opening a prompt takes the focus from the one before, which ends without being confirmed.
    const auto prompt = TextPrompt::open("1");
    EXPECT_EQ(first->Status(), PromptStatus::LostFocus);

    Clipboard::set_text("pasted\n");
    // The 1 becomes 12ß, the backspace takes off ß, then 3 and the pasted word follow. The line
    // end in the clipboard is dropped, which gives 123pasted.
    post({Text{"2ß"}});
    strike(Key::Backspace);
    post({Text{"3"}, KeyChange{Key::LeftControl, true}});
    strike(Key::V);
    strike(Key::Escape);
    while (Input::HasQueuedEvents()) {
        Input::begin_frame();
        // Keys and text used by the prompt must not reach the game, or Escape would also act
        // there.
        EXPECT_FALSE(Input::was_key_released(Key::Escape));
        EXPECT_EQ(Input::TypedText(), "");
    }
    EXPECT_EQ(prompt->Text(), "123pasted");
    EXPECT_EQ(prompt->Status(), PromptStatus::Cancelled);

    const auto next = TextPrompt::open("");
    strike(Key::Return);
    Input::begin_frame();
    EXPECT_EQ(next->Status(), PromptStatus::Done);
}

TEST(TextPrompt, TakesOnlyWholeCharactersAndErasesThemWhole) {
    const auto prompt = TextPrompt::open("é");
    // Starts with a continuation byte that would complete the cut character at the end of the
    // typed text. Each piece has to be checked alone, or the two would join into one.
    Clipboard::set_text("\xB0\xC3");
    // A stray continuation byte, an encoded surrogate and a cut sequence surround n and ß, and
    // those two alone are kept.
    post({Text{"\x9Fn\xED\xA0\x80ß\xE2\x82"}, KeyChange{Key::LeftControl, true}});
    strike(Key::V);
    post({KeyChange{Key::LeftControl, false}, Text{"\xC3"}});
    while (Input::HasQueuedEvents()) Input::begin_frame();
    EXPECT_EQ(prompt->Text(), "énß");
    // Removes both bytes of ß. A leftover lead byte would be erased in its place and ß would stay.
    strike(Key::Backspace);
    while (Input::HasQueuedEvents()) Input::begin_frame();
    EXPECT_EQ(prompt->Text(), "én");
}

}  // namespace
}  // namespace Engine
