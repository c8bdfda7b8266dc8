/*
 * Checks the panel of a city that is still locked: which investor bubble it shows, when the unlock
 * becomes available, and how it is dismissed. A test populates the panel for a lineage, which
 * gives it the slot whose rank and currency requirement the helpers read, then changes rank or
 * currency and lets time pass for bubbles to load and swap. Further tests cover the investors'
 * introductions, both the record of those already shown and their texts.
 */
#include "ui/map/investors/widget_lineage_locked.h"

#include <set>

#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "engine/device/settings.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/events/investors/vorsk_manager.h"
#include "game/spine/helpers/enum_helper.h"
#include "game/spine/saving/save_system.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/map/investors/widget_lineage_vorsk.h"

namespace Trel {
namespace {

using namespace Testing;
using Engine::Settings;
using testing::IsEmpty;

class LineageLocked : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        m_panel = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Map/WidgetLineageLocked"/>)")
                      ->get_component<WidgetLineageLocked>();
    }

    /// The bubbles on the panel that are not pooled.
    std::vector<Engine::Ref<WidgetVorskBase>> bubbles() const {
        std::vector<Engine::Ref<WidgetVorskBase>> found;
        for (const auto& child : m_panel->Owner().Children()) {
            if (!child->IsActiveSelf()) continue;
            if (const auto bubble = child->get_component<WidgetVorskBase>()) found.push_back(bubble);
        }
        return found;
    }

    // Read from the slot of the panel, so the panel must be populated first.
    CurrencyDelta requirement() const { return m_panel->BusinessSlot()->UnlockRequirement(); }

    /// A rank-up starts the currencies over: the requirement is then held again, and just so.
    void reach_the_cities_rank() {
        const int rank_needed = m_panel->BusinessSlot()->UnlockRank();
        // Adds just the missing ranks, and none if the rank is already reached: at rank 2 with 5
        // needed, 3 are added.
        if (ranks().Rank() < rank_needed) ranks().add_ranks(rank_needed - ranks().Rank());
    }
    void hold_just_the_requirement() {
        const CurrencyType currency = requirement().CurrencyType();
        // Cleared before it is given, so the amount held is exactly the requirement and taking one
        // away falls below it. Call this after the rank is reached, since a rank-up would take the
        // amount away again.
        CurrencyManager::remove_all(currency, "Test");
        give(currency, requirement().Amount());
    }

    UIStage m_stage;
    Engine::Ref<WidgetLineageLocked> m_panel;
};

TEST_F(LineageLocked, ABubbleStillLoadingCountsAsTheOneThereIs) {
    // The bubble needs 1 second to load. The currency changes after 0.2, well inside that time,
    // and the 2 seconds that follow leave room for a second bubble to appear if one had been
    // requested.
    Settings::set("content.delay", "*WidgetLineageUnavailableVorsk.prefab");
    Settings::set("content.delay_seconds", "1");
    (void)m_panel->populate_async(LineageType::Lineage01);
    ASSERT_TRUE(requirement().IsValid());
    run_seconds(0.2);
    // Changes of the requirement's currency while the first bubble loads.
    give(requirement().CurrencyType(), 1);
    // Called by hand as well, so that the refresh surely runs while the bubble is missing.
    m_panel->refresh_progress_bar();
    run_seconds(2);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_TRUE(bubbles().front().as<WidgetLineageUnavailableVorsk>());
    EXPECT_EQ(m_panel->CurrentVorsk(), bubbles().front());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(LineageLocked, TheBubbleTurnsToGoAheadOnceTheRequirementIsHeldAndStaysSo) {
    (void)m_panel->populate_async(LineageType::Lineage01);
    reach_the_cities_rank();
    run_seconds(1);
    // The rank alone does not turn the bubble.
    ASSERT_TRUE(m_panel->CurrentVorsk().as<WidgetLineageUnavailableVorsk>());
    EXPECT_FALSE(m_panel->IsAvailable());

    hold_just_the_requirement();
    run_seconds(2);
    EXPECT_TRUE(m_panel->IsAvailable());
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_TRUE(bubbles().front().as<WidgetLineageAvailableVorsk>());

    CurrencyManager::remove_amount(requirement().CurrencyType(), 1, "Test");
    run_seconds(2);
    // One below the requirement the unlock is withdrawn, but the bubble keeps its go-ahead form.
    EXPECT_FALSE(m_panel->IsAvailable());
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_TRUE(bubbles().front().as<WidgetLineageAvailableVorsk>());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(LineageLocked, BelowTheCitysRankTheHeldRequirementOffersNoUnlockUntilTheRankComes) {
    (void)m_panel->populate_async(LineageType::Lineage01);
    run_seconds(1);
    // The test means something only while the rank is still missing.
    ASSERT_GT(m_panel->BusinessSlot()->UnlockRank(), ranks().Rank());
    give(requirement().CurrencyType(), requirement().Amount());
    run_seconds(2);
    EXPECT_FALSE(m_panel->IsAvailable());
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_TRUE(bubbles().front().as<WidgetLineageUnavailableVorsk>());

    reach_the_cities_rank();
    // Given anew because the rank-up has started the currency over.
    hold_just_the_requirement();
    run_seconds(2);
    EXPECT_TRUE(m_panel->IsAvailable());
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_TRUE(bubbles().front().as<WidgetLineageAvailableVorsk>());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(LineageLocked, TheUnlockButtonOpensTheCityOnlyWithItsRequirementAndRank) {
    (void)m_panel->populate_async(LineageType::Lineage01);
    run_seconds(1);
    reach_the_cities_rank();
    run_seconds(1);
    // The rank is there but the currency is not, so the click must change nothing. After the
    // currency is given, the same click opens the city.
    m_panel->on_unlock_clicked();
    EXPECT_FALSE(LineageManager::is_unlocked(WorldType::Main, LineageType::Lineage01));

    give(requirement().CurrencyType(), requirement().Amount());
    m_panel->on_unlock_clicked();
    EXPECT_TRUE(LineageManager::is_unlocked(WorldType::Main, LineageType::Lineage01));
}

TEST_F(LineageLocked, ResettingAWorldForgetsOnlyItsLineageIntros) {
    using Intro = WidgetLineageVorskIntroduction;
    Intro::suppress_lineage_intro(LineageType::Lineage01);
    Intro::suppress_vorsk_intro(LineageType::Lineage01);
    Intro::suppress_lineage_intro(LineageType::LineageF08_01);
    // Three records separate the cases: the lineage intro of this world is forgotten, while the
    // investor's intro of the same lineage and the lineage intro of a festival remain.
    Intro::reset_world(WorldType::Main);
    EXPECT_FALSE(Intro::has_shown_lineage_intro(LineageType::Lineage01));
    EXPECT_TRUE(Intro::has_shown_vorsk_intro(LineageType::Lineage01));
    EXPECT_TRUE(Intro::has_shown_lineage_intro(LineageType::LineageF08_01));
    // Reads the save under its literal key, so a change of that key, which would lose the record
    // for existing saves, fails here.
    EXPECT_TRUE(SaveSystem::get_bool("WidgetLineageVorskIntroduction::VorskIntroLineage01"));
}

TEST_F(LineageLocked, EveryInvestorHasAnIntroductionOfItsOwnWhenNoUnlockIsInReach) {
    const auto intro =
        m_stage.add(R"(<Use template="Assets/Prefabs/UI/Map/Investors/WidgetLineageVorskIntroduction"/>)")
            ->get_component<WidgetLineageVorskIntroduction>();
    std::set<std::string> texts;
    int investors = 0;
    for (const LineageType lineage : EnumList::valid<LineageType>()) {
        // A festival that the game does not hold has no investors.
        if (VorskManager::get_vorsk_display_name(lineage).starts_with("DISPLAY_NAME_VORSK_")) continue;
        ++investors;
        const std::string text = intro->get_speech_bubble_text(lineage);
        EXPECT_FALSE(text.starts_with("DESCRIPTION_VORSK_INTRO_")) << Engine::enum_name(lineage);
        texts.insert(text);
    }
    // Guards against a loop that skipped nearly everything, in which case the next check would
    // compare two tiny numbers.
    EXPECT_GT(investors, 30);
    // A set keeps equal texts once, so two investors sharing an introduction would make it smaller
    // than the count.
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(investors));
}

TEST_F(LineageLocked, ItsDismissalPlaysTheDropAwayAndLastsAsLongAsIt) {
    (void)m_panel->populate_async(LineageType::Lineage01);
    run_seconds(1);
    const auto animation = m_panel->Owner().get_component<Engine::Animation>();
    ASSERT_TRUE(animation && animation->Clip());
    m_panel->dismiss(false);
    run_frames(1);
    EXPECT_TRUE(animation->is_playing(animation->Clip()->Name()));
    // The times follow the clip's own length. With a clip of 1 second, the dismissal is checked at
    // about 0.8 as still going on, and at about 1.8 as over with the panel switched off.
    run_seconds(animation->Clip()->Length() * 0.8);
    EXPECT_TRUE(m_panel->IsDismissInProgress());
    run_seconds(1);
    EXPECT_FALSE(m_panel->IsDismissInProgress());
    EXPECT_FALSE(m_panel->Owner().IsActiveSelf());
}

}  // namespace
}  // namespace Trel
