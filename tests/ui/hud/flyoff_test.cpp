#include <functional>
#include <map>

#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_widget.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/ui_stage.h"
#include "ui/hud/flyoffs/flyoff_manager.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::run_seconds;

const CurrencyType PREMIUM("CurrencyPremium");

// Stands in for a currency counter: flights head for its own object, and it keeps what is asked of
// it in plain fields for the tests to read.
class Counter : public Component, public IFlyoffCurrencyTarget {
public:
    Trel::FlyoffDepth FlyoffDepth() const override { return depth; }
    Node FlyoffDestination() const override { return &Owner(); }
    Node FlyoffTextOrigin() const override { return &Owner(); }
    bool is_flyoff_relevant(CurrencyType currency_type) const override { return currency_type == PREMIUM; }
    bool IsPaused() const override { return is_paused; }
    // As the counters' lock: a requester that asks twice counts once.
    void pause(Node requester) override {
        if (std::ranges::count(requesters, requester) == 0) requesters.push_back(requester);
        is_paused = true;
    }
    // The lock opens once no requester is left: after A, A and B have asked, one release by A
    // leaves B and the counter paused, and B's release frees it.
    void unpause(Node requester) override {
        std::erase(requesters, requester);
        is_paused = !requesters.empty();
    }
    // A flag and not a count: one restore undoes all pulls so far, so a restore made while other
    // icons still fly would show at once.
    void pull_to_foreground(float, bool) override { is_pulled = true; }
    void restore_parent() override { is_pulled = false; }

    // Decides which panel the flights to this counter use; the test of the map sets it to Map
    // before it flies anything.
    Trel::FlyoffDepth depth = Trel::FlyoffDepth::Popup;
    bool is_paused = false, is_pulled = false;
    std::vector<Node> requesters;
};

class Flyoffs : public Testing::EconomyFixture {
protected:
    Flyoffs() {
        // The manager joins the stage first, then the counter is registered with it, as the one
        // target for flights of PREMIUM.
        stage.add(R"(<Object name="Flyoffs"><Use template="UI/FlyoffManager"/></Object>)");
        counter = stage.add(R"(<Object name="Counter" position="300,800"/>)")->add_component<Counter>();
        FlyoffManager::register_flyoff_currency_target(counter);
    }

    // Starts a flight from the stage's root and finishes the loading, so that the result can be
    // read at once; the result is the time that the flight takes, without the delay. No gain text
    // is asked for here; later tests do so with a sixth value, true.
    float fly(double amount, float delay = 0, Ref<SceneObject> requester = nullptr) {
        if (!requester) requester = stage.Root();
        const auto flight = FlyoffManager::show_flyoffs_async({requester, PREMIUM, amount, delay, stage.Root()});
        Testing::finish_pending_work();
        return flight.Result();
    }
    std::size_t icon_count() const { return stage.Root()->get_components_in_children<FlyoffCurrency>().size(); }

    Testing::UIStage stage;
    Ref<Counter> counter;
};

TEST_F(Flyoffs, TheCounterIsFrozenUntilTheFirstIconLandsAndGoesBackAfterTheLast) {
    // An amount of 10 flies as 8 icons: 0.8 s for a flight and 0.075 s for each icon make 1.4 s,
    // and the delay of 2 s is not part of it.
    EXPECT_NEAR(fly(10, 2), 0.8 + 8 * 0.075, 1e-4);
    EXPECT_EQ(icon_count(), 8u);
    // The first icon lands at 2 + 0.8 = 2.8 s. The checks stand on either side of it, at 2.7 s and
    // 2.95 s; the last icon, seven intervals of 0.075 s later, lands at about 3.33 s, so by 3.55 s
    // the counter is back in its place.
    run_seconds(2.7);
    EXPECT_TRUE(counter->is_paused);
    run_seconds(0.25);
    EXPECT_FALSE(counter->is_paused);
    EXPECT_TRUE(counter->is_pulled);
    run_seconds(0.6);
    EXPECT_FALSE(counter->is_pulled);
    EXPECT_EQ(icon_count(), 0u);
}

TEST_F(Flyoffs, ASecondFlightKeepsTheCounterFrozenUntilItsOwnFirstIconLands) {
    const Ref<SceneObject> other = stage.add(R"(<Object name="Other"/>)");
    // With the same requester the counter's lock cannot tell the flights apart, as it counts one
    // requester once: the first landing must not release it while another flight of that requester
    // is on its way.
    for (const auto& [second, whose] :
         {std::pair{other, "another requester"}, std::pair{stage.Root(), "the same one"}}) {
        fly(3);
        run_seconds(0.5);
        fly(3, 0, second);
        // An icon lands 0.8 s after its flight's start: the first flight's at 0.8 s, that of the
        // second, begun at 0.5 s, at 1.3 s. The checks at 1.0 s and 1.5 s fall after the one and
        // after the other.
        run_seconds(0.5);
        EXPECT_TRUE(counter->is_paused) << "the first flight has landed, the second flies on, from " << whose;
        run_seconds(0.5);
        EXPECT_FALSE(counter->is_paused) << "both have landed, from " << whose;
        // Lets the icons and the pull run out, so that the second round starts from a counter at
        // rest.
        run_seconds(2);
        EXPECT_EQ(icon_count(), 0u);
    }
}

TEST_F(Flyoffs, TheCounterIsReleasedHoweverAFlightEnds) {
    // The lock must be open as soon as the flight has ended; the pull and the icons get 2 s to
    // settle.
    const auto expect_released = [&](const char* ending) {
        EXPECT_FALSE(counter->is_paused) << ending;
        run_seconds(2);
        EXPECT_FALSE(counter->is_pulled) << ending;
        EXPECT_EQ(icon_count(), 0u) << ending;
    };
    // Nothing is preloaded in this test, so the flight still waits for its icons and -1 comes back
    // in place of a duration. The skip comes before the load is finished, and finishing it
    // afterwards must not start the flight.
    EXPECT_EQ(FlyoffManager::show_flyoffs({stage.Root(), PREMIUM, 3}), -1);
    FlyoffManager::skip_all();
    Testing::finish_pending_work();
    expect_released("skipped while loading");

    // Half a unit is less than one icon, so no landing will come to release the counter.
    fly(0.5);
    expect_released("too little for an icon");

    fly(3);
    // Still before the first landing at 0.8 s, so the skip itself has to release the counter.
    run_seconds(0.3);
    FlyoffManager::skip_all();
    expect_released("skipped in flight");
}

TEST_F(Flyoffs, IconsThatAViewOpensOverFlyOnUnderItAndTheNextFlyAbove) {
    const auto panel_of = [](const Ref<FlyoffCurrency>& icon) { return icon->Owner().Parent()->Name(); };
    fly(3);
    FlyoffManager::tuck_under_views();
    const auto tucked = stage.Root()->get_components_in_children<FlyoffCurrency>();
    ASSERT_EQ(tucked.size(), 3u);
    for (const auto& icon : tucked) EXPECT_EQ(panel_of(icon), "Covered");
    EXPECT_FALSE(counter->is_pulled) << "the counter goes back under the view with them";
    // They still count as flying to the counter, which a second flight therefore leaves to them to release.
    EXPECT_TRUE(FlyoffManager::is_active(PREMIUM, FlyoffDepth::Popup));
    const Vec3 before = tucked[0]->BezierPath().Target()->Position();
    run_seconds(0.3);
    EXPECT_NE(tucked[0]->BezierPath().Target()->Position(), before) << "they fly on";

    // One unit is one icon, and it is the only one of the four in the panel Popup: the new flight
    // goes above while the tucked ones stay where they are.
    fly(1);
    EXPECT_TRUE(counter->is_pulled) << "and comes in front again for a flight above the view";
    const auto all = stage.Root()->get_components_in_children<FlyoffCurrency>();
    EXPECT_EQ(std::ranges::count_if(all, [&](const auto& icon) { return panel_of(icon) == "Popup"; }), 1);
    run_seconds(2);
    EXPECT_FALSE(counter->is_paused);
    EXPECT_FALSE(counter->is_pulled);
    EXPECT_EQ(icon_count(), 0u);
}

TEST_F(Flyoffs, ATextRisesFromItsStartAndIsReused) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    FlyoffManager::preload_flyoffs_trel(handles);
    Testing::finish_pending_work();

    for (const float y : {-400.0f, 200.0f}) {
        const Vec3 start = stage.Root()->transform_point({100, y, 0});
        // The result is the time that the text takes, over a second. The run of 1.3 s goes past
        // the whole rise, so the target is read where it came to rest: from -400 at -250, then
        // from 200 at 350.
        EXPECT_GT(FlyoffManager::show_text_up_flyoff({.BezierOptions = {.Start = start}, .Text = "+5"}), 1);
        // Takes a single text from the stage, so the second round relies on the first one's object
        // being played again.
        const auto target = stage.Root()->get_component_in_children<FlyoffTextUp>()->BezierPath().Target();
        run_seconds(1.3);
        const Vec3 end = stage.Root()->inverse_transform_point(target->Position());
        EXPECT_NEAR(end.x, 100, 0.1);
        EXPECT_NEAR(end.y, y + 150, 0.1);
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, TextsFromOnePlaceEachRiseAllTheWayHoweverQuickTheyComeUntilSkipped) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    FlyoffManager::preload_flyoffs_trel(handles);
    Testing::finish_pending_work();

    // How high each text that is rising now stands above its start.
    const auto rising = [&] {
        std::vector<std::pair<std::string, float>> heights;
        for (const auto& flyoff : stage.Root()->get_components_in_children<FlyoffVertical>()) {
            const auto target = flyoff->BezierPath().Target();
            // Flyoffs that have ended can stay on the stage for reuse, so being there is not
            // enough to count as rising.
            if (!flyoff->IsPlaying() || !target || !target->IsActiveInHierarchy()) continue;
            if (const auto label = target->get_component_in_children<KitLabel>())
                heights.emplace_back(label->Text(), stage.Root()->inverse_transform_point(target->Position()).y);
        }
        return heights;
    };

    // The plain rising text rises 150 in 1.1 s; a business's profit, a smaller one with its currency's icon over it,
    // rises 110 from its building. A business that pays quicker than its texts rise cuts none of them short.
    const CurrencyType soft("CurrencySoft");
    struct Case {
        bool is_profit;
        double every;
        float highest;
    };
    for (const Case& kind : {Case{false, 0.2, 150}, Case{false, 0.45, 150}, Case{true, 0.15, 110}}) {
        SCOPED_TRACE(testing::Message() << (kind.is_profit ? "profits" : "texts") << " every " << kind.every << " s");
        const Vec3 start = stage.Root()->transform_point({100, 0, 0});
        std::map<std::string, float> highest;
        const auto watch = [&](double seconds) {
            for (double time = 0; time < seconds; time += 0.02) {
                run_seconds(0.02);
                // The right side of an assignment is evaluated first, so contains() is asked
                // before highest[text] makes the entry. A new text thus starts from -1000 and not
                // from the zero of a fresh float, which would hide one that stayed below its
                // start.
                for (const auto& [text, height] : rising())
                    highest[text] = std::max(highest.contains(text) ? highest[text] : -1000.0f, height);
            }
        };
        // The texts differ, so that each has its own entry in the map. At one every 0.2 s the
        // sixth sets out at 1.0 s, before the first has ended its 1.1 s, so all six are up
        // together; at 0.45 s no more than three are.
        for (int cycle = 0; cycle < 6; ++cycle) {
            const FlyoffManager::Options options{.BezierOptions = {.Start = start},
                                                 .Text = "+" + std::to_string(cycle)};
            kind.is_profit ? FlyoffManager::show_business_flyoffs(options, soft, false)
                           : FlyoffManager::show_text_up_flyoff(options);
            watch(kind.every);
        }
        // Lets the last ones finish, since a height is judged by the full rise.
        watch(2);
        EXPECT_EQ(highest.size(), 6u);
        for (const auto& [text, height] : highest) EXPECT_NEAR(height, kind.highest, 0.5f) << text;
    }

    // A skip of all flyoffs ends every rising text on the spot.
    for (const float x : {100.0f, 300.0f})
        FlyoffManager::show_text_up_flyoff(
            {.BezierOptions = {.Start = stage.Root()->transform_point({x, 0, 0})}, .Text = "+7"});
    run_seconds(0.3);
    EXPECT_EQ(rising().size(), 2u);
    FlyoffManager::skip_all();
    // The skip must have cleared them within a single step, long before their 1.1 s are up.
    run_seconds(0.02);
    EXPECT_TRUE(rising().empty());
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

// Where each text that is rising now stands, and what it covers, in the stage's space.
struct Rising {
    std::string text;
    // Covers the whole tree under the target, so a profit's icon counts with its text.
    Rect rect;
    // Of the target's origin over the stage's, not over the start: a delivery from 100 that rises
    // 56 ends at 156.
    float height;
    /// Its text's own alpha: none for one that plays its course unseen.
    float alpha = 1;
};

// Unseen texts are listed as well, with an alpha of zero, so a caller that cares only for what
// shows has to filter. Texts without bounds or a label are left out.
std::vector<Rising> rising_texts(const Testing::UIStage& stage) {
    std::vector<Rising> found;
    for (const auto& flyoff : stage.Root()->get_components_in_children<FlyoffVertical>()) {
        const auto target = flyoff->BezierPath().Target();
        if (!flyoff->IsPlaying() || !target || !target->IsActiveInHierarchy()) continue;
        const auto label = target->get_component_in_children<KitLabel>();
        if (const auto rect = KitWidget::bounds_of_tree(*target, *stage.Root()); rect && label)
            found.push_back(
                {label->Text(), *rect, stage.Root()->inverse_transform_point(target->Position()).y, label->Alpha()});
    }
    return found;
}

// The rectangles must overlap by more than half a unit on both axes, so touching edges and
// rounding do not count: 0 to 10 against 9.6 to 20 is no meeting, against 9 to 20 it is, if the
// other axis agrees.
bool on_each_other(const Rect& a, const Rect& b) {
    const float epsilon = 0.5f;
    return a.Min().x + epsilon < b.Max().x && b.Min().x + epsilon < a.Max().x && a.Min().y + epsilon < b.Max().y &&
           b.Min().y + epsilon < a.Max().y;
}

TEST_F(Flyoffs, TextsThatRiseAtOnceStandApartForTheirWholeRiseAndEachRisesAllTheWay) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    FlyoffManager::preload_flyoffs_trel(handles);
    Testing::finish_pending_work();

    // A text that would run into one still rising sets out beside it. The plain text rises 150; a business's profit,
    // with its currency's icon over it, 110 from its building; what the business above delivers, 56 from beside the
    // card's corner, near the building, from where a long profit reaches over to it.
    const CurrencyType soft("CurrencySoft");
    enum Kind { Text, Profit, Delivery };
    struct Shown {
        Kind kind;
        Vec3 start;
        std::string text;
        // Seconds until the next one sets out, during which the stage is watched.
        double after;
    };
    struct Case {
        std::string name;
        std::vector<Shown> shown;
    };
    // How far each kind rises from its start. The check adds the start's own y, so the delivery
    // from 100 must reach 156 and the profit beside it, from 0, must reach 110; a shift to the
    // side changes neither.
    const std::map<Kind, float> rise{{Text, 150}, {Profit, 110}, {Delivery, 56}};
    // Gives texts from one place, numbered so that each has its own entry when heights are
    // gathered by text.
    const auto every = [](Kind kind, double seconds, int count = 5) {
        std::vector<Shown> shown;
        for (int cycle = 0; cycle < count; ++cycle)
            shown.push_back({kind, {-100, 0, 0}, "+" + std::to_string(cycle), seconds});
        return shown;
    };
    const std::vector<Case> cases{
        {"texts every 0.2 s", every(Text, 0.2)},
        {"profits every 0.15 s", every(Profit, 0.15)},
        // More than there is room for beside each other: the later ones wait for the first to rise out of their way.
        {"profits every 0.1 s", every(Profit, 0.1, 8)},
        {"a long profit and a delivery beside it",
         {{Profit, {-200, 0, 0}, "+797,54 M", 0.1}, {Delivery, {-80, 100, 0}, "+7,1 M", 0.1}}}};
    for (const Case& kind : cases) {
        SCOPED_TRACE(kind.name);
        std::map<std::string, float> highest;
        std::vector<std::string> meetings;
        const auto watch = [&](double seconds) {
            for (double time = 0; time < seconds; time += 0.02) {
                run_seconds(0.02);
                const std::vector<Rising> rises = rising_texts(stage);
                for (std::size_t i = 0; i < rises.size(); ++i) {
                    // try_emplace leaves an existing entry alone and hands back its place, so
                    // -1000 is set only at the first sight of a text.
                    float& height = highest.try_emplace(rises[i].text, -1000.0f).first->second;
                    height = std::max(height, rises[i].height);
                    // Starting at i + 1 checks each pair once and no text against itself.
                    for (std::size_t j = i + 1; j < rises.size(); ++j)
                        if (on_each_other(rises[i].rect, rises[j].rect))
                            meetings.push_back(rises[i].text + " on " + rises[j].text);
                }
            }
        };
        for (const Shown& shown : kind.shown) {
            const FlyoffManager::Options options{.BezierOptions = {.Start = stage.Root()->transform_point(shown.start)},
                                                 .Text = shown.text};
            if (shown.kind == Text) FlyoffManager::show_text_up_flyoff(options);
            if (shown.kind == Profit) FlyoffManager::show_business_flyoffs(options, soft, false);
            if (shown.kind == Delivery) FlyoffManager::show_business_lineage_flyoffs(options, false);
            watch(shown.after);
        }
        // Texts held back for want of room still have to set out and finish: eight profits at 0.1
        // s are all asked for within 0.8 s, and those that wait rise later.
        watch(3);
        EXPECT_EQ(meetings, std::vector<std::string>());
        // As many entries as texts asked for: one that never appeared would meet no other and so
        // pass the check above.
        EXPECT_EQ(highest.size(), kind.shown.size());
        // Beside or not, each rises as far from its start as one alone.
        for (const Shown& shown : kind.shown)
            EXPECT_NEAR(highest[shown.text], shown.start.y + rise.at(shown.kind), 0.5f) << shown.text;
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, WhatACounterGainsWhileItsLastGainShowsStandsOverIt) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // Flights to one counter that land while the last one's gain shows: their gains, which rise only a little, stand
    // one over the other, never on each other.
    std::vector<std::string> meetings;
    // Without this count the test would pass if the gains came one after another and never had a
    // chance to meet.
    std::size_t most = 0;
    const auto watch = [&](double seconds) {
        for (double time = 0; time < seconds; time += 0.02) {
            run_seconds(0.02);
            const std::vector<Rising> gains = rising_texts(stage);
            most = std::max(most, gains.size());
            for (std::size_t i = 0; i < gains.size(); ++i)
                for (std::size_t j = i + 1; j < gains.size(); ++j)
                    if (on_each_other(gains[i].rect, gains[j].rect))
                        meetings.push_back(gains[i].text + " on " + gains[j].text);
        }
    };
    for (const double amount : {4.0, 7.0, 9.0}) {
        // The final true asks for the gain's text. The flights start 0.3 s apart, so their
        // landings are about as far apart, and a gain still shows when the next arrives.
        FlyoffManager::show_flyoffs({stage.Root(), PREMIUM, amount, 0, stage.Root(), true});
        watch(0.3);
    }
    watch(3);
    EXPECT_EQ(meetings, std::vector<std::string>());
    EXPECT_EQ(most, 3u) << "the three gains showed at once";
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, AGainThatFindsNoRoomWhileItWaitsForItsIconsPlaysUnseen) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // A quick run of flights to one counter: each gain shows once its icons have landed, and those that find no room
    // over or under the gains that show already, while they still wait for their icons, play their course unseen.
    // None of those that show stands on another.
    std::vector<std::string> meetings;
    std::size_t most = 0;
    const auto watch = [&](double seconds) {
        for (double time = 0; time < seconds; time += 0.02) {
            run_seconds(0.02);
            std::vector<Rising> shown;
            for (const Rising& gain : rising_texts(stage)) {
                // Unseen gains may lie anywhere; only those that show are held to stand apart.
                if (gain.alpha > 0) shown.push_back(gain);
            }
            most = std::max(most, shown.size());
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    if (on_each_other(shown[i].rect, shown[j].rect))
                        meetings.push_back(shown[i].text + " on " + shown[j].text);
        }
    };
    // Eight flights within 0.4 s, half of the 0.8 s that an icon flies: all of them are under way
    // before the first gain shows.
    for (int flight = 1; flight <= 8; ++flight) {
        FlyoffManager::show_flyoffs({stage.Root(), PREMIUM, double(flight), 0, stage.Root(), true});
        watch(0.05);
    }
    watch(3);
    EXPECT_EQ(meetings, std::vector<std::string>());
    // How many find room hangs on the size of the texts, so only a lower bound is asked; two are
    // enough for a meeting to be possible.
    EXPECT_GE(most, 2u);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, IconsThatFlyWhileAGainShowsPassUnderItsText) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // A quick run of flights to one counter: the icons of each later one cross the gain of the one before, and pass
    // under it.
    std::vector<std::string> over;
    int crossings = 0;
    for (int flight = 0; flight < 4; ++flight) {
        FlyoffManager::show_flyoffs({stage.Root(), PREMIUM, 3, 0, stage.Root(), true});
        // Fifteen steps of 0.02 s put 0.3 s between flights. The first icons land at about 0.8 s,
        // during the third flight's watch, so later icons are still in the air while that gain
        // shows.
        for (int step = 0; step < 15; ++step) {
            run_seconds(0.02);
            for (const auto& text : stage.Root()->get_components_in_children<FlyoffTextUp>()) {
                if (!text->Owner().IsActiveInHierarchy()) continue;
                const auto panel = text->Owner().Parent();
                for (const auto& icon : stage.Root()->get_components_in_children<FlyoffCurrency>()) {
                    // Sibling indices order only the children of one parent, so icons in another
                    // panel are passed over.
                    if (!icon->Owner().IsActiveInHierarchy() || icon->Owner().Parent() != panel) continue;
                    // Counts icons and texts that are up together in one panel, whether or not
                    // their rectangles touch; the order has to hold for all of them.
                    ++crossings;
                    if (icon->Owner().SiblingIndex() > text->Owner().SiblingIndex())
                        over.push_back("an icon of flight " + std::to_string(flight));
                }
            }
        }
    }
    EXPECT_EQ(over, std::vector<std::string>());
    EXPECT_GT(crossings, 0) << "no icon flew while a gain showed";
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, ARisingTextSetsOutClearOfAFigureThatItKeepsClearOf) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // A truck's load, shown just over where the text would rise; once it is gone, the text rises where it is given.
    const auto load = stage.add(R"(<Object name="Load" position="-100,70"><KitBox size="150,52"/></Object>)");
    FlyoffVertical::keep_clear_of(load);
    const Rect shown = *KitWidget::bounds_of_tree(*load, *stage.Root());
    for (const bool is_shown : {true, false}) {
        // Only the registration ends; the box itself stays on the stage, so what changes between
        // the rounds is the rule and not the picture.
        if (!is_shown) FlyoffVertical::forget(load);
        FlyoffManager::show_text_up_flyoff(
            {.BezierOptions = {.Start = stage.Root()->transform_point({-100, 0, 0})}, .Text = "+42"});
        std::vector<std::string> crossings;
        float least_x = 1000;
        // 1.2 s outlasts the rise of 1.1 s, so the first round's text is over before the second
        // round's sets out.
        for (double time = 0; time < 1.2; time += 0.02) {
            run_seconds(0.02);
            for (const Rising& text : rising_texts(stage)) {
                // Sideways distance from the start at x = -100: a center at -100 gives 0, one sent
                // 80 to the side gives 80.
                least_x = std::min(least_x, std::abs(text.rect.Center().x + 100));
                if (on_each_other(text.rect, shown)) crossings.push_back(text.text);
            }
        }
        if (is_shown) {
            EXPECT_EQ(crossings, std::vector<std::string>());
        } else {
            EXPECT_LT(least_x, 1) << "the text rose where it was given";
        }
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, ARisingTextKeepsOffACardAboveItAndSetsOutBesideOneUnderItsStart) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // A card over the way up stops the rise short under it; a card over the start sends the text to its side, or
    // over it, wherever least far; once the card is gone, the text rises where it is given, all the way.
    struct Case {
        const char* card;
        bool rises_all_the_way;
    };
    for (const Case& kind : {Case{R"(<Object name="Card" position="-100,120"><KitBox size="300,60"/></Object>)", false},
                             Case{R"(<Object name="Card" position="-20,0"><KitBox size="120,160"/></Object>)", true}}) {
        SCOPED_TRACE(kind.card);
        const auto card = stage.add(kind.card);
        FlyoffVertical::keep_out_of(card);
        const Rect shown = *KitWidget::bounds_of_tree(*card, *stage.Root());
        for (const bool is_shown : {true, false}) {
            if (!is_shown) FlyoffVertical::forget(card);
            FlyoffManager::show_text_up_flyoff(
                {.BezierOptions = {.Start = stage.Root()->transform_point({-100, 0, 0})}, .Text = "+42"});
            std::vector<std::string> crossings;
            // The rise is taken as the span of the text's center, so it does not depend on where
            // the text sets out, be it at its start or beside the card.
            float highest = -1000, lowest = 1000;
            for (double time = 0; time < 1.2; time += 0.02) {
                run_seconds(0.02);
                for (const Rising& text : rising_texts(stage)) {
                    highest = std::max(highest, text.rect.Center().y);
                    lowest = std::min(lowest, text.rect.Center().y);
                    // In the second round the card is forgotten but still stands there, and the
                    // text may cross it.
                    if (is_shown && on_each_other(text.rect, shown)) crossings.push_back(text.text);
                }
            }
            EXPECT_EQ(crossings, std::vector<std::string>());
            // The first sample comes a step after the start, so the span can fall a little short
            // of 150; the 8 allows for it.
            if (!is_shown || kind.rises_all_the_way) EXPECT_NEAR(highest - lowest, 150, 8) << "it rose all the way";
            if (is_shown && !kind.rises_all_the_way) EXPECT_LT(highest - lowest, 120) << "it stopped short";
        }
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, ATextThatACoverComesOverWhileItRisesStopsShortOfItOrPlaysOnUnseen) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // A lesson's card that opens over the way up stops the rise short under it; one that opens over the text leaves it
    // unseen for the rest of its rise, rather than half covered.
    struct Case {
        const char* cover;
        bool is_seen_to_the_end;
    };
    for (const Case& kind :
         {Case{R"(<Object name="Cover" position="-100,120"><KitBox size="300,60"/></Object>)", true},
          Case{R"(<Object name="Cover" position="-100,60"><KitBox size="300,200"/></Object>)", false}}) {
        SCOPED_TRACE(kind.cover);
        FlyoffManager::show_text_up_flyoff(
            {.BezierOptions = {.Start = stage.Root()->transform_point({-100, 0, 0})}, .Text = "+42"});
        // The rise has been under way for 0.1 s when the cover comes, so the text has to react in
        // flight and not at its start.
        run_seconds(0.1);
        const auto cover = stage.add(kind.cover);
        FlyoffVertical::keep_from_under(cover);
        const Rect shown = *KitWidget::bounds_of_tree(*cover, *stage.Root());
        std::vector<std::string> covered;
        float highest = -1000, lowest = 1000;
        bool is_seen = false;
        // Starts at the 0.1 s already run and ends at about 1.0 s, before the rise of 1.1 s is
        // over: a text that is not seen in the last step has been made unseen, not ended.
        for (double time = 0.1; time < 1.0; time += 0.02) {
            run_seconds(0.02);
            // Cleared in each step, so that after the loop it tells of the last one alone.
            is_seen = false;
            for (const auto& flyoff : stage.Root()->get_components_in_children<FlyoffVertical>()) {
                const auto target = flyoff->BezierPath().Target();
                if (!flyoff->IsPlaying() || !target || !target->IsActiveInHierarchy()) continue;
                const auto label = target->get_component_in_children<KitLabel>();
                const auto rect = KitWidget::bounds_of_tree(*target, *stage.Root());
                if (!label || !rect || label->Alpha() <= 0) continue;
                is_seen = true;
                highest = std::max(highest, rect->Center().y);
                lowest = std::min(lowest, rect->Center().y);
                if (on_each_other(*rect, shown)) covered.push_back(label->Text());
            }
        }
        // Holds only samples in which the text showed, so the text must be clear or unseen by the
        // first step after the cover opens, with no slow fade under it.
        EXPECT_EQ(covered, std::vector<std::string>());
        EXPECT_EQ(is_seen, kind.is_seen_to_the_end);
        if (kind.is_seen_to_the_end) EXPECT_LT(highest - lowest, 100) << "it stopped short";
        // The text may still be playing out its course; the second that follows lets it end, so
        // that the next case has one text to watch.
        FlyoffVertical::forget(cover);
        cover->set_active(false);
        run_seconds(1);
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, AnAmountStopsShortOfAButtonOverTheMapAndRisesInSightFromOneThatShowsItsOwn) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // A button at the foot of the map, such as the pitch button: a profit that rises from under it stops short of it,
    // and one that sets out where it stands, as from a truck behind it, plays unseen; one that sets out from the
    // button itself, as what a tab's counter gains, rises in sight where the button shows its own.
    struct Case {
        const char* name;
        const char* button;
        // The last two cases start from the same button and differ only in shows_its_own, so that
        // flag alone decides whether the amount is seen.
        bool shows_its_own, is_from_the_button, is_seen_to_the_end;
    };
    const char* above = R"(<Object name="Button" position="-100,160"><KitBox size="300,40"/></Object>)";
    const char* over = R"(<Object name="Button" position="-100,0"><KitBox size="300,200"/></Object>)";
    for (const Case& kind :
         {Case{"from under it", above, true, false, true}, Case{"from behind it", over, true, false, false},
          Case{"from it, its own", over, true, true, true},
          Case{"from it, not shown as its own", over, false, true, false}}) {
        SCOPED_TRACE(kind.name);
        const auto button = stage.add(kind.button);
        FlyoffVertical::keep_amounts_from_under(button, 0, kind.shows_its_own);
        FlyoffManager::Options options{.Text = "+6"};
        // A start given as the object says whose amount it is; a bare point at the same place,
        // (-100, 0), says only where it sets out. That difference is what parts the second case
        // from the third.
        if (kind.is_from_the_button)
            options.BezierOptions.Start = button;
        else
            options.BezierOptions.Start = stage.Root()->transform_point({-100, 0, 0});
        FlyoffManager::show_business_flyoffs(options, PREMIUM, false);
        const Rect shown = *KitWidget::bounds_of_tree(*button, *stage.Root());
        std::vector<std::string> covered;
        float highest = -1000, lowest = 1000;
        bool is_seen = false;
        for (double time = 0; time < 1.0; time += 0.02) {
            run_seconds(0.02);
            is_seen = false;
            for (const Rising& amount : rising_texts(stage)) {
                if (amount.alpha <= 0) continue;
                is_seen = true;
                highest = std::max(highest, amount.rect.Center().y);
                lowest = std::min(lowest, amount.rect.Center().y);
                if (on_each_other(amount.rect, shown)) covered.push_back(amount.text);
            }
        }
        // An amount from the button itself starts on top of it, so being over it is no failure
        // there.
        if (!kind.is_from_the_button) EXPECT_EQ(covered, std::vector<std::string>());
        EXPECT_EQ(is_seen, kind.is_seen_to_the_end);
        // Asks only that it moved: the amount from under the button is stopped before its full
        // 110.
        if (kind.is_seen_to_the_end) EXPECT_GT(highest - lowest, 10) << "it rose";
        FlyoffVertical::forget(button);
        button->set_active(false);
        run_seconds(1.5);
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, ADeliverysFigureShowsOnlyOffTheCardsThatItLeavesAndGoesInto) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    FlyoffManager::preload_flyoffs_trel(handles);
    Testing::finish_pending_work();

    // The business's output leaves its card's bar for the truck on the street below, and the truck's load goes into
    // the bar of the business above: over either card the figure would stand on the bar's own.
    const auto card = stage.add(R"(<Object name="Card" position="0,200"><KitBox size="300,120"/></Object>)");
    FlyoffVertical::keep_out_of(card);
    const Rect on_card = *KitWidget::bounds_of_tree(*card, *stage.Root());
    const auto truck = stage.add(R"(<Object name="Truck" position="0,-300"/>)");
    const auto bar = stage.add(R"(<Object name="Bar" position="60,220"/>)");
    struct Case {
        const char* name;
        // Each case makes a different call, kept here as a function; the truck and the bar that it
        // captures by reference outlive the list.
        std::function<void()> show;
    };
    // The first figure sets out from the card's own position and goes 500 down to the truck; the
    // second goes the other way and ends at (60, 220), on the card. So the one has to appear late
    // and the other vanish early.
    const std::vector<Case> cases{
        {"to the truck",
         [&] { FlyoffManager::show_flyoff_to_transport(truck, stage.Root()->transform_point({0, 200, 0}), "12", {}); }},
        {"into the bar", [&] { FlyoffManager::show_text_flyoff("40", truck->Position(), bar, 0); }}};
    for (const Case& kind : cases) {
        SCOPED_TRACE(kind.name);
        kind.show();
        int seen_on = 0, seen_off = 0;
        for (double time = 0; time < 1.5; time += 0.02) {
            run_seconds(0.02);
            for (const auto& flyoff : stage.Root()->get_components_in_children<FlyoffTransport>()) {
                const auto target = flyoff->BezierPath().Target();
                if (!flyoff->IsPlaying() || !target || !target->IsActiveInHierarchy()) continue;
                const auto label = target->get_component_in_children<KitLabel>();
                // Measured on the label alone, since the figure is what must not stand on the
                // card.
                const auto rect = KitWidget::bounds_of_tree(label->Owner(), *stage.Root());
                if (!rect || label->Alpha() <= 0) continue;
                // The conditional gives the counter itself, not its value, so the increment lands
                // on one of the two.
                ++(on_each_other(*rect, on_card) ? seen_on : seen_off);
            }
        }
        EXPECT_EQ(seen_on, 0) << "frames with the figure over the card";
        // Without a lower bound a figure that never showed would pass; more than five steps is
        // over 0.1 s in sight.
        EXPECT_GT(seen_off, 5) << "frames with the figure on its way";
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, APricePaidFallsNoFurtherThanTheCardBelowIt) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    FlyoffManager::preload_flyoffs_trel(handles);
    Testing::finish_pending_work();

    // The cost of a level falls from above its card; it stops over the card's name, and falls all the way once the
    // card is gone.
    const auto card = stage.add(R"(<Object name="Card" position="-100,-90"><KitBox size="300,60"/></Object>)");
    FlyoffVertical::keep_out_of(card);
    const Rect shown = *KitWidget::bounds_of_tree(*card, *stage.Root());
    for (const bool is_shown : {true, false}) {
        if (!is_shown) FlyoffVertical::forget(card);
        FlyoffManager::show_flyoff_text_up_decrease(
            {.BezierOptions = {.Start = stage.Root()->transform_point({-100, 0, 0})}, .Text = "-5"});
        std::vector<std::string> crossings;
        float highest = -1000, lowest = 1000;
        for (double time = 0; time < 1.2; time += 0.02) {
            run_seconds(0.02);
            for (const Rising& text : rising_texts(stage)) {
                highest = std::max(highest, text.rect.Center().y);
                lowest = std::min(lowest, text.rect.Center().y);
                if (is_shown && on_each_other(text.rect, shown)) crossings.push_back(text.text);
            }
        }
        EXPECT_EQ(crossings, std::vector<std::string>());
        // The full fall is 100, with 8 allowed for the sampling; a span under 80 therefore means
        // that the card stopped the text.
        if (is_shown) {
            EXPECT_LT(highest - lowest, 80) << "it stopped short";
        } else {
            EXPECT_NEAR(highest - lowest, 100, 8) << "it fell all the way";
        }
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, TextsFromPlacesApartRiseAllTheWayTogether) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    std::vector<Ref<SceneObject>> targets;
    for (const float x : {100.0f, 500.0f}) {
        FlyoffManager::show_text_up_flyoff(
            {.BezierOptions = {.Start = stage.Root()->transform_point({x, 0, 0})}, .Text = "+198"});
    }
    // Both texts read the same, so they are told apart by their targets, taken while both play.
    for (const auto& flyoff : stage.Root()->get_components_in_children<FlyoffTextUp>())
        if (flyoff->IsPlaying()) targets.push_back(flyoff->BezierPath().Target());
    ASSERT_EQ(targets.size(), 2u);
    // Just short of the 1.1 s rise: the targets are still active and have to be above 145 of their
    // 150. One that had waited for the other would be far lower.
    run_seconds(1.08);
    for (const auto& target : targets) {
        EXPECT_TRUE(target->IsActiveInHierarchy());
        EXPECT_GT(stage.Root()->inverse_transform_point(target->Position()).y, 145);
    }
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

TEST_F(Flyoffs, ATextFromSomethingInAScrolledViewMovesWithTheViewAndTheCardsInItWhileItRises) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();

    // A card well above the text's way; the view then scrolls down by more than the card stands above it, as the map
    // scrolls to a business while amounts rise, and the text keeps its place over what it set out from.
    const auto view = stage.add(R"(<Object name="View">
          <KitPanel size="1000,2000"/><KitScrollView movement="Vertical"/>
          <Object name="From" position="-100,0"/>
          <Object name="Card" position="-100,330"><KitBox size="300,60"/></Object>
        </Object>)");
    const auto from = view->find_child("From"), card = view->find_child("Card");
    // Card and start are 330 apart and move together, so a text that moves with them rises its
    // full 150 and stays clear. One left standing on the stage would find the card come down to
    // about 80, in its way.
    FlyoffVertical::keep_out_of(card);
    FlyoffManager::show_text_up_flyoff({.BezierOptions = {.Start = from}, .Text = "+42"});
    std::vector<std::string> crossings;
    float lowest = 1000, highest = -1000;
    for (double time = 0; time < 1.2; time += 0.02) {
        // About fifteen steps of 250 / 15 make a scroll of some 250 while the text is in the air.
        if (time > 0.2 && time < 0.5) view->get_component<KitScrollView>()->move_relative({0, -250.0f / 15, 0});
        run_seconds(0.02);
        // Measured anew in each step, as the card moves with the view; so is the start, from which
        // the heights below are taken.
        const Rect shown = *KitWidget::bounds_of_tree(*card, *stage.Root());
        const float over = stage.Root()->inverse_transform_point(from->Position()).y;
        for (const Rising& text : rising_texts(stage)) {
            if (on_each_other(text.rect, shown)) crossings.push_back(text.text);
            lowest = std::min(lowest, text.height - over);
            highest = std::max(highest, text.height - over);
        }
    }
    FlyoffVertical::forget(card);
    EXPECT_EQ(crossings, std::vector<std::string>());
    EXPECT_GT(lowest, -1) << "it never fell under where it set out";
    EXPECT_NEAR(highest, 150, 8) << "it rose all the way over it";
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>());
}

// A parent whose child plays along as its sub-choreography, each on a path of one second. Only the
// child names a label, so the text for it comes with the options for the children; the paths start
// inactive.
constexpr std::string_view PARENT_AND_CHILD = R"(<Object name="Parent">
      <FlyoffBase m_bezier="Path" m_sub_choreography="Child"/>
      <Object name="Path" active="false"><BezierPath m_target="Target" points="0,0; 0,100" m_duration="1"/></Object>
      <Object name="Target"/>
      <Object name="Child">
        <FlyoffBase m_bezier="ChildPath" m_label="Label"/>
        <Object name="ChildPath" active="false">
          <BezierPath m_target="ChildTarget" points="0,0; 0,100" m_duration="1"/>
        </Object>
        <Object name="ChildTarget"><Object name="Label"><KitLabel style="Floating"/></Object></Object>
      </Object>
    </Object>)";

TEST(Choreography, APlayWithFreshOptionsGivesTheChildrenNoneOfTheLastPlays) {
    const Testing::UIStage stage;
    const auto parent = stage.add(PARENT_AND_CHILD);
    Choreography& choreography = *parent->get_component<FlyoffBase>();
    const auto label = parent->find_child("Child/ChildTarget/Label")->get_component<KitLabel>();

    // The first entry of SubOptions goes to the first child.
    choreography.play(Choreography::Options{.SubOptions = {Choreography::Options{.Text = "Sold"}}});
    run_seconds(0.1);
    EXPECT_EQ(label->Text(), "Sold");
    EXPECT_EQ(label->Alpha(), 1);

    int arrivals = 0;
    // Comes 0.1 s into the first play and gives only a callback. The child has no options now, so
    // its label must be unseen and not say Sold again; the arrival is counted once, after this
    // play's own second.
    choreography.play(Action<>([&] { ++arrivals; }));
    run_seconds(0.1);
    EXPECT_EQ(label->Alpha(), 0);
    run_seconds(1);
    EXPECT_EQ(arrivals, 1);
}

// The children are skipped while the parent still counts as playing, so that their finish does not finish it first; the
// wait before the show is stopped as well, so nothing shows after the skip.
TEST(Choreography, ASkipDuringTheDelayFinishesOnceAndShowsNothingLater) {
    const Testing::UIStage stage;
    const auto parent = stage.add(PARENT_AND_CHILD);
    Choreography& choreography = *parent->get_component<FlyoffBase>();
    int finishes = 0, arrivals = 0;
    Choreography::on_finished_event.subscribe([&](const Ref<Choreography>& finished) {
        // The event is shared by all choreographies, so only the parent's own finish is counted
        // here.
        if (finished.get() == &choreography) ++finishes;
    });
    Choreography::Options options{.ShowDelay = 0.5f};
    options.BezierOptions.OnFinishedEvent.subscribe([&] { ++arrivals; });

    choreography.play(options);
    run_seconds(0.2);
    EXPECT_FALSE(parent->find_child("Target")->IsActiveSelf());
    choreography.skip();
    EXPECT_EQ(finishes, 1);
    // A skip counts as an arrival: whoever waits for the path's end is told at once.
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(choreography.IsPlaying());
    // Left to itself the play would have ended 0.5 + 1 = 1.5 s after its start; this run reaches
    // 1.7 s, so a finish or an arrival that outlived the skip would be seen in the counts.
    run_seconds(1.5);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(parent->find_child("Path")->IsActiveSelf());
}

TEST(FlyoffVertical, KeepsTheStepsOfItsTemplateWhateverEndAPlayWasGiven) {
    const Testing::UIStage stage;
    const auto object = stage.add(R"(<Object name="Rise">
      <FlyoffTextUp m_bezier="Path"/>
      <Object name="Path" active="false"><BezierPath m_target="Target" points="0,0; 0,40; 0,100" m_duration="1"/></Object>
      <Object name="Target"/>
    </Object>)");
    // Taken off the stage, whose space need not be the world's, so that the template's points can
    // be compared with world positions by adding the start.
    object->set_parent(nullptr, false);
    FlyoffTextUp& flyoff = *object->get_component<FlyoffTextUp>();
    // The template's steps 0, 40 and 100 on top of the start's 7 give 7, 47 and 107.
    const std::vector<Vec3> rise{{5, 7, 0}, {5, 47, 0}, {5, 107, 0}};

    flyoff.play(Choreography::Options{.BezierOptions = {.Start = Vec3(5, 7, 0)}});
    EXPECT_EQ(flyoff.BezierPath().CachedPoints(), rise);
    flyoff.skip();
    flyoff.play(Choreography::Options{.BezierOptions = {.Start = Vec3(5, 7, 0), .End = Vec3(300, 500, 0)}});
    EXPECT_EQ(flyoff.BezierPath().CachedPoints().back(), Vec3(300, 500, 0));
    flyoff.skip();
    // No end this time: the last point has to come from the template again and not from the play
    // before, which left (300, 500).
    flyoff.play(Choreography::Options{.BezierOptions = {.Start = Vec3(5, 7, 0)}});
    EXPECT_EQ(flyoff.BezierPath().CachedPoints(), rise);
}

TEST(BezierPath, PassesThroughItsEndsAndMidpointsAndKeepsItsShapeAtAnotherEnd) {
    const Testing::UIStage stage;
    const auto object =
        stage.add(R"(<Object name="Path"><BezierPath points="0,0; 1,1; 2,0" m_path_type="RelativeToEnd"/></Object>)");
    object->set_parent(nullptr, false);
    BezierPath& path = *object->get_component<BezierPath>();
    // The expected values fit a curve that runs straight from the first point to the midpoint
    // (0.5, 0.5), bends around (1, 1) to the midpoint (1.5, 0.5) and runs straight on, a third of
    // t for each piece. So t = 1/6 is halfway along the first piece, (0.25, 0.25), and t = 0.5 has
    // the height 0.25 * 0.5 + 0.5 * 1 + 0.25 * 0.5 = 0.75. A t outside 0 to 1 gives the nearer
    // end.
    const std::pair<float, Vec2> points[] = {
        {-0.5f, {0, 0}}, {1 / 6.0f, {0.25, 0.25}}, {0.5f, {1, 0.75}}, {1.75f, {2, 0}}};
    for (const auto& [t, expected] : points) EXPECT_LT(glm::distance(Vec2(path.get_position(t)), expected), 1e-5) << t;
    EXPECT_NEAR(path.get_t_for_x(1, 0.01f), 0.5, 0.01);

    // The template ends at x = 2, so an end at 10 moves each point by 8 and leaves the shape as it
    // was.
    path.reset_to_beginning({.End = Vec3(10, 0, 0)});
    EXPECT_EQ(path.CachedPoints(), (std::vector<Vec3>{{8, 0, 0}, {9, 1, 0}, {10, 0, 0}}));
}

TEST(BezierPath, AFlightThatBendsTowardsItsEndLeavesToTheSideOnWhichTheEndLies) {
    const Testing::UIStage stage;
    const auto object = stage.add(R"(<Object name="Path"><BezierPath points="0,0; -3,1; 0,5"
        m_path_type="RelativeToStart" m_bends_towards_end="true"/></Object>)");
    object->set_parent(nullptr, false);
    BezierPath& path = *object->get_component<BezierPath>();
    // The template's waypoint lies 3 to the left and 1 up. An end to the right of the start at 10
    // mirrors it to 10 + 3 = 13, one to the left keeps it at 10 - 3 = 7, and an end straight above
    // keeps the template's side, 7 again.
    const std::pair<Vec3, Vec3> ends_and_waypoints[] = {
        {{20, 5, 0}, {13, 1, 0}}, {{0, 5, 0}, {7, 1, 0}}, {{10, 5, 0}, {7, 1, 0}}};
    for (const auto& [end, waypoint] : ends_and_waypoints) {
        path.reset_to_beginning({.Start = Vec3(10, 0, 0), .End = end});
        EXPECT_EQ(path.CachedPoints(), (std::vector<Vec3>{{10, 0, 0}, waypoint, end})) << end.x;
    }
}

TEST(BezierPath, FliesOneSecondWithoutADurationAndASkipLandsOnceAtTheEnd) {
    const Testing::UIStage stage;
    const auto object =
        stage.add(R"(<Object name="Path"><BezierPath points="0,0; 1,1; 2,0" m_path_type="RelativeToStart"/></Object>)");
    object->set_parent(nullptr, false);
    const auto target = stage.add(R"(<Object name="Target"/>)");
    BezierPath& path = *object->get_component<BezierPath>();
    path.set_target(target);
    int finishes = 0;
    BezierPath::Options options{.Start = Vec3(10, 0, 0)};
    options.OnFinishedEvent.subscribe([&] { ++finishes; });

    path.play(options);
    EXPECT_EQ(path.CachedPoints(), (std::vector<Vec3>{{10, 0, 0}, {11, 1, 0}, {12, 0, 0}}));
    // No duration is set, so the flight takes 1 s: still on at 0.9 s, over at 1.1 s.
    run_seconds(0.9);
    EXPECT_TRUE(path.IsPlaying());
    EXPECT_EQ(finishes, 0);
    run_seconds(0.2);
    EXPECT_FALSE(path.IsPlaying());
    EXPECT_EQ(finishes, 1);

    // The same options carry the same subscriber, so finishes goes on counting: the skip makes it
    // 2, and the second that follows, past the flight's natural end, must not make it 3.
    path.play(options);
    run_seconds(0.2);
    path.skip();
    EXPECT_LT(glm::distance(target->Position(), Vec3(12, 0, 0)), 1e-4);
    EXPECT_FALSE(path.IsPlaying() || object->IsActiveSelf());
    run_seconds(1);
    EXPECT_EQ(finishes, 2);

    const Testing::LogCapture log;
    // Four points for a path of three are refused as a whole: an error is logged and the points of
    // the last play stay.
    path.set_points({Vec3(0), Vec3(1), Vec3(2), Vec3(3)});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"BezierPath: Cannot assign points of different length"});
    EXPECT_EQ(path.CachedPoints(), (std::vector<Vec3>{{10, 0, 0}, {11, 1, 0}, {12, 0, 0}}));
}

TEST_F(Flyoffs, AQuickRunOfFlightsOnTheMapKeepsToAFewIconsAndSaysAllItBrings) {
    std::vector<AsyncHandle<>> handles;
    FlyoffManager::preload_flyoffs(handles);
    Testing::finish_pending_work();
    counter->depth = FlyoffDepth::Map;
    // One delivery after another, each of 45: alone each would fly 13 icons.
    std::size_t most = 0;
    // A new text is seen as growth of their number between two steps, so the count relies on no
    // text ending in the step in which another starts. The sizes are unsigned and are compared
    // before they are subtracted, so a drop adds 0 and does not wrap round.
    std::size_t rises = 0, rising = 0;
    std::string said;
    const auto watch = [&](double seconds) {
        for (double time = 0; time < seconds; time += 0.02) {
            run_seconds(0.02);
            most = std::max(most, icon_count());
            const std::vector<Rising> texts = rising_texts(stage);
            rises += texts.size() > rising ? texts.size() - rising : 0;
            rising = texts.size();
            if (!texts.empty()) said = texts.back().text;
        }
    };
    for (int delivery = 0; delivery < 6; ++delivery) {
        FlyoffManager::show_flyoffs({stage.Root(), PREMIUM, 45, 0, stage.Root(), true});
        watch(0.3);
    }
    watch(4);
    EXPECT_EQ(most, 3u) << "the map's panel takes no more of one currency at once";
    // Flights whose icons were held back have to release the counter too, though fewer icons land
    // for them.
    EXPECT_FALSE(counter->is_paused) << "every flight has let the counter go";
    EXPECT_EQ(icon_count(), 0u);
    EXPECT_EQ(rises, 6u) << "each flight says what it brings";
    EXPECT_NE(said.find("45"), std::string::npos) << said;
    // Away from the map a flight keeps all its icons.
    counter->depth = FlyoffDepth::Popup;
    fly(45);
    EXPECT_EQ(icon_count(), 13u);
}

}  // namespace
}  // namespace Trel
