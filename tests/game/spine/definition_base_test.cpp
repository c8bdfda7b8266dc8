/*
 * Checks the defaults that a definition row gives for sorting and naming, and how a save object
 * builds its key prefix from a row and deletes by it. Row and Saved are the smallest types that
 * make the two base classes usable.
 */
#include "game/spine/definitions/definition_base.h"

#include <gmock/gmock.h>

#include "game/spine/saving/save_object_base.h"
#include "game/spine/saving/save_system.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Trel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Row : DefinitionBase {
    explicit Row(std::string id) {
        m_unique_id = std::move(id);
        m_sort_order = 7;
    }
};

struct Saved : SaveObjectBase {
    std::string_view SaveKeyBase() const override { return "Toy::"; }
};

TEST(DefinitionBase, SortsByItsOrderAndIdAndHasNoNameOfItsOwn) {
    const Row row("Dune");
    EXPECT_EQ(row.DisplayName(), "TODO");
    EXPECT_EQ(row.sort_string(SortType::DisplayName), "TODO");
    EXPECT_EQ(row.sort_string(SortType::UniqueID), "Dune");
    // A sort type that the row has no value for gives an empty string, or 0 for numbers, rather
    // than an error.
    EXPECT_EQ(row.sort_string(SortType::EnumName), "");
    EXPECT_EQ(row.sort_int(SortType::SortOrder), 7);
    EXPECT_EQ(row.sort_int(SortType::EnumValue), 0);
}

TEST(SaveObjectBase, TakesTheOverrideOrTheRowsIdAndDeletesEveryKeyHoldingItsPrefix) {
    const Testing::Sandbox sandbox;
    SaveSystem::setup();
    const Row row("Dune");
    Saved by_row, by_override;
    by_row.assign_definition(&row);
    by_override.assign_definition(&row, "X");
    EXPECT_EQ(by_row.SaveKeyPrefix(), "Toy::Dune");
    EXPECT_EQ(by_override.SaveKeyPrefix(), "Toy::X");

    // The prefix Toy::Dune counts wherever it stands in a key, so the key beginning with Old::
    // goes too, while Toy::XLevel stays.
    for (const char* key : {"Toy::DuneLevel", "Old::Toy::Dune::Count", "Toy::XLevel"}) SaveSystem::set_string(key, "1");
    by_row.destroy();
    EXPECT_FALSE(SaveSystem::has_key("Toy::DuneLevel", SaveKeyType::String));
    EXPECT_FALSE(SaveSystem::has_key("Old::Toy::Dune::Count", SaveKeyType::String));
    EXPECT_TRUE(SaveSystem::has_key("Toy::XLevel", SaveKeyType::String));

    // Capturing starts here, so the log holds just the two errors of the unbound object, in the
    // order of its calls.
    const Testing::LogCapture log;
    Saved unbound;
    unbound.assign_definition(nullptr);
    unbound.destroy();
    EXPECT_EQ(unbound.SaveKeyPrefix(), "");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("SaveObjectBase: cannot cache save keys with empty m_save_crumb"),
                                          HasSubstr("SaveObjectBase: cannot destroy without a valid m_save_crumb")));
    // Every key contains an empty prefix, so a destroy that went ahead without one would delete
    // them all.
    EXPECT_TRUE(SaveSystem::has_key("Toy::XLevel", SaveKeyType::String));
}

}  // namespace
}  // namespace Trel
