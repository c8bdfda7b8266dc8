/*
 * Sends taps, drags, keys and text through the input path and checks which object receives them
 * and what the controls make of them. Colliders decide what a point hits, KitTouches announces the
 * press and the release, and the control then clicks, drags or takes text. The remaining tests
 * cover how views wire up their controls, how callback lists treat exceptions, and how localized
 * labels fill their patterns.
 */
#include <gtest/gtest.h>

#include "engine/input/clipboard.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/controls/kit_drag_item.h"
#include "engine/kit/controls/kit_input.h"
#include "engine/kit/input/kit_collider.h"
#include "engine/kit/input/kit_event_listener.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/kit_localize.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "framework/foundation/input/input_manager.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/ui_stage.h"

namespace {

using namespace Engine;
using namespace Testing;

constexpr Vec2 MIDDLE(270, 480);

// Gives an empty string where nothing is hit, so that a miss can be compared like a name.
std::string name_at(Vec2 point) {
    const auto collider = KitCollider::hit_test(point);
    return collider ? collider->Name() : "";
}

TEST(KitCollider, MeetsTouchesInTheOrderOfDrawingAndPassesWhatIsHidden) {
    UIStage stage;
    Camera::All().front()->set_culling_mask({});
    SceneObject::create("World")->add_component<BoxCollider>();
    stage.add(R"(<Object name="Front"><KitPanel depth="9" size="100" clip="true"/>
                   <Object name="Clipped"><KitWidget size="400"/><KitCollider/></Object></Object>)");
    stage.add(R"(<Object name="Back"><KitWidget size="300"/><KitCollider/></Object>)");

    // The clipping panel is 100 units wide, 25 pixels to each side of the middle. A point 50
    // pixels out therefore misses Clipped, though its widget is 400 wide, and meets Back, which
    // reaches 75; at 150 pixels World is left.
    EXPECT_EQ(name_at(MIDDLE), "Clipped");
    EXPECT_EQ(name_at(MIDDLE + Vec2(50, 0)), "Back");
    EXPECT_EQ(name_at(MIDDLE + Vec2(150, 0)), "World");
    stage.get<KitRect>("Front")->set_alpha(0);
    EXPECT_EQ(name_at(MIDDLE), "Back");
}

class KitButtons : public ::testing::Test {
protected:
    KitButtons() {
        stage.add(R"(<Use template="Common/Button" name="Buy" text="Buy"/>)");
        button = stage.get<KitButton>("Buy/Default");
        // Current() has to name this button while its callback runs; anything else is written down
        // as a stray click.
        button->onClick.emplace_back([this] { heard += KitButton::Current() == button ? "click " : "stray "; });
        // Writes + or -, the name of the object hit and the number of touches held after the
        // change, so one string shows the order of presses, releases and clicks.
        KitTouches::on_press_event.subscribe([this](const Ref<SceneObject>& object, bool is_pressed) {
            heard +=
                fmt::format("{}{}{} ", is_pressed ? '+' : '-', object ? object->Name() : "", KitTouches::HeldCount());
        });
    }

    float ContentHeight() const { return stage.Root()->find_child("Buy/Content")->LocalPosition().y; }

    UIStage stage;
    Ref<KitButton> button;
    std::string heard;
};

TEST_F(KitButtons, EveryPressIsAnnouncedBeforeTheClickUnlessABlockerCoversIt) {
    tap(MIDDLE);
    tap({5, 5});
    button->set_isEnabled(false);
    tap(MIDDLE);
    // The release is announced before the click. A tap on empty space and one on the disabled
    // button are announced too, with no object's name. The exchange empties the record for the
    // second half.
    EXPECT_EQ(std::exchange(heard, ""), "+Default1 -Default0 click +1 -0 +1 -0 ");

    button->set_isEnabled(true);
    // These bounds cover the whole window, so a tap in the middle must not even be announced.
    Ostrik::InputManager::Instance().set_invalid_bounds("overlay", 0, 960, 540, 0);
    tap(MIDDLE);
    EXPECT_EQ(heard, "");
}

TEST_F(KitButtons, RisesAndDoesNotClickWhenLeftLockedHiddenOrCancelled) {
    const float rest = ContentHeight();
    const std::vector<Action<>> interruptions = {
        [] { send(InputEvents::Move{{5, 5}}); }, [] { send(InputEvents::Cancel{}); },
        [&] { button->set_isEnabled(false); }, [&] { button->Owner().set_active(false); }};
    for (const auto& interrupt : interruptions) {
        press(MIDDLE);
        EXPECT_LT(ContentHeight(), rest);
        interrupt();
        // The release comes where the pointer is now: at the corner after the move, otherwise
        // still over the button, where it would have clicked without the interruption.
        press(Input::MousePosition(), false);
        // Checked before the button is enabled and shown again, so the content must have risen
        // through the interruption and release alone.
        EXPECT_EQ(ContentHeight(), rest);
        button->set_isEnabled(true);
        button->Owner().set_active(true);
    }
    EXPECT_EQ(heard.find("click"), heard.npos) << heard;
}

TEST_F(KitButtons, AViewCanGiveTheControlAnotherClass) {
    stage.add(
        R"(<Use template="Common/Toggle" name="Odd"><Change><KitDragScrollView as="KitEventListener"/></Change></Use>)");
    EXPECT_TRUE(stage.get<KitEventListener>("Odd"));
}

TEST_F(KitButtons, AViewNamesAButtonsLabelWithoutTheObjectsInBetween) {
    stage.add(R"(<Object name="V"><KitButton tween_target="B/Label"/>
        <Use template="Common/Button" name="A"/><Use template="Common/Button" name="B"/></Object>)");
    // The button stands in the markup before the objects it refers to, and A holds a label of the
    // same name; the first part of the path selects B.
    EXPECT_EQ(stage.get<KitButton>("V")->TweenTarget()->Path(), "Root/V/B/Content/Row/Label");
}

TEST(KitEventDelegate, AThrowingCallbackStopsNoOtherAndOneShotsLeave) {
    const LogCapture log;
    int runs = 0, reports = 0;
    KitEventDelegate::List list;
    list.emplace_back([&] { runs += 1; }, true);
    list.emplace_back([] { throw Error("outer", std::make_exception_ptr(Error("inner"))); });
    list.emplace_back([&] { runs += 10; });

    // The first run adds 1 and 10 and drops the one-shot entry; the second adds 10, which makes
    // 21. With a subscriber present the second exception goes to it and not to the log, so the log
    // keeps one entry, the nested messages joined by a line break.
    KitEventDelegate::execute(list);
    KitEventDelegate::on_event_delegate_exception_event.subscribe([&](const std::exception_ptr&) { ++reports; });
    KitEventDelegate::execute(list);
    EXPECT_EQ(runs, 21);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"outer\ninner"});
}

TEST(KitInput, CountsAsActiveOnlyWhileSelectedAndKeepsToItsLimit) {
    UIStage stage;
    const auto input =
        stage.add(R"(<Use template="Common/TextField" name="Name" limit="3"/>)")->get_component<KitInput>();
    // The flag is static and not tied to one field, so it is cleared before the tap.
    KitInput::set_is_input_active(false);
    tap(MIDDLE);
    EXPECT_TRUE(KitInput::IsInputActive());
    // The line break is dropped without using up the limit, and ß is the fourth character where
    // three are allowed.
    send(InputEvents::Text{"ä\nöüß"});
    EXPECT_EQ(input->Text(), "äöü");
    tap({5, 5});
    EXPECT_FALSE(KitInput::IsInputActive());

    tap(MIDDLE);
    // Destroying the selected field has to clear the flag as well, since no tap elsewhere will
    // deselect it.
    input->Owner().destroy_now();
    EXPECT_FALSE(KitInput::IsInputActive());
}

TEST(KitInput, TakesOnlyWholeCharactersAndCountsItsLimitInThem) {
    UIStage stage;
    const auto input =
        stage.add(R"(<Use template="Common/TextField" name="Name" limit="5"/>)")->get_component<KitInput>();
    tap(MIDDLE);
    const auto paste = [](const std::string& text) {
        Clipboard::set_text(text);
        send(InputEvents::KeyChange{Key::LeftControl, true});
        hit_key(Key::V);
        send(InputEvents::KeyChange{Key::LeftControl, false});
    };
    // A stray continuation byte, then one of a character that is never finished, and a lead byte with none.
    paste("\x9F");
    send(InputEvents::Text{"nn"});
    send(InputEvents::Text{"\xB0\xC3"});
    paste("n");
    EXPECT_EQ(input->Text(), "nnn");
    // An overlong slash, a surrogate and a character cut short take no room; the last one fills it.
    paste("\xC0\xAF\xED\xA0\x80é\xE2\x82ß\xF4\x90\x80\x80€");
    // Five characters but seven bytes: the limit counts characters, and the euro sign at the end
    // no longer fits.
    EXPECT_EQ(input->Text(), "nnnéß");
    // The caret steps over a whole character, and what is typed goes in before it.
    hit_key(Key::Backspace);
    // Backspace has removed ß, so the caret now stands between the last n and é. The euro sign
    // goes in there, and Delete then takes the é behind it.
    hit_key(Key::LeftArrow);
    send(InputEvents::Text{"€"});
    EXPECT_EQ(input->Text(), "nnn€é");
    hit_key(Key::Delete);
    EXPECT_EQ(input->Text(), "nnn€");
}

TEST(KitDragItem, FollowsTheFinger) {
    UIStage stage;
    const auto item = stage.add(R"(<Object name="Item"><KitWidget/><KitDragItem/></Object>)");
    press(MIDDLE);
    send(InputEvents::Move{MIDDLE + Vec2(100, 0)});
    EXPECT_TRUE(item->get_component<KitDragItem>()->IsDragged());
    press(MIDDLE + Vec2(100, 0), false);
    EXPECT_FALSE(item->get_component<KitDragItem>()->IsDragged());
    // 100 pixels of the pointer are 200 units of the design.
    EXPECT_NEAR(item->LocalPosition().x, 200, 0.01);
}

TEST(KitLocalize, FillsInLiteralsKeysAndCachedValuesInEveryLanguage) {
    UIStage stage;
    Localization::merge("KEY,English,German\nMIX,{0}|{1}|{2},{0};{1};{2}\nCAT,cat,Katze\nOPEN,Level {0},Stufe {0}\n");
    stage.add(
        R"(<Object name="Mix"><KitLabel/><KitLocalize key="MIX" m_params="7" m_params_key="CAT,CAT" m_params_enum="0,0,4"/></Object>)");
    stage.add(R"(<Object name="Open"><KitLabel/><KitLocalize key="OPEN"/></Object>)");
    run_frames();
    // A slot takes its value from the list that has one for it: the literal 7 wins over the key in
    // slot 0, and the key wins over the 0 in slot 1. Slot 2 has only cache entry 4, which is still
    // empty. A pattern without parameters loses its placeholder.
    EXPECT_EQ(stage.get<KitLabel>("Mix")->Text(), "7|cat|");
    EXPECT_EQ(stage.get<KitLabel>("Open")->Text(), "Level ");

    // Writing to the cache does not touch the labels; the event makes them fill their patterns
    // again.
    KitLocalize::s_cache[LocalizationCacheType{4}] = "x";
    KitLocalize::invoke_localization_cache_changed_event();
    EXPECT_EQ(stage.get<KitLabel>("Mix")->Text(), "7|cat|x");
    Localization::set_language("German");
    // The key is looked up again in the new language, while the literal and the cached value stay.
    EXPECT_EQ(stage.get<KitLabel>("Mix")->Text(), "7;Katze;x");
}

}  // namespace
