/*
 * Adds content with advisors and crates to the economy fixture and gives tests short ways to reach
 * them in the main world. The base constructor runs first, so this content root is added after
 * whatever the base sets up.
 */
#pragma once

#include "engine/assets/content_files.h"
#include "engine/device/folders.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "support/economy_fixture.h"

namespace Testing {

/// The small economy, with the advisors of every kind of perk and the crates of content/cards in its main world.
class CardsFixture : public EconomyFixture {
protected:
    CardsFixture() { Engine::ContentFiles::add_root(Engine::Folders::Program() / "test_content/cards"); }

    static Trel::AdvisorManager& advisors() { return *Trel::AdvisorManager::WorldSpecificMain(); }
    static Trel::CrateManager& crates() { return *Trel::CrateManager::WorldSpecificMain(); }
    static Trel::CrateBase& crate(std::string_view id) { return Engine::deref(crates().get_crate(id)); }

    static Trel::Advisor& advisor(int number) {
        // Pads the number to three digits: 7 gives "Advisor007".
        return Engine::deref(advisors().get_advisor(fmt::format("Advisor{:03}", number)));
    }

    static double cards(int number) { return amount(advisor(number).AdvisorDuplicatesCurrencyType()); }

    // Raises the balance of the advisor's own card currency, which cards() reads, and returns the
    // advisor so that a test can go on with it.
    static Trel::Advisor& give_cards(int number, double count = 1) {
        give(advisor(number).AdvisorDuplicatesCurrencyType(), count);
        return advisor(number);
    }
};

}  // namespace Testing
