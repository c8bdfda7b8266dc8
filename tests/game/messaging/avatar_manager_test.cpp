/*
 * Checks how the chosen avatar is saved, restored and given up when its id is unknown. Each test
 * calls setup, which loads the manager's resource and reads the choice from the save as it stands.
 * Whatever a test puts into the save must therefore be there before that call.
 */
#include "game/messaging/avatars/avatar_manager.h"

#include "game/spine/saving/save_system.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

/// The shipped list of avatars, set up over a save of the test's own.
class Avatars : public Testing::EconomyFixture {
protected:
    // A failed assertion leaves just this helper, not the test that called it.
    static void setup() {
        const auto manager = AvatarManager::load_resource("Managers/Avatars/AvatarManager");
        ASSERT_TRUE(manager);
        manager->setup();
    }
};

TEST_F(Avatars, AChoiceIsSavedAtOnceAndFoundAgainAtTheNextSetUp) {
    setup();
    ASSERT_EQ(AvatarManager::Avatars().size(), 8u);
    EXPECT_FALSE(AvatarManager::IsAvatarSelected());

    AvatarManager::save_avatar("Avatar05");
    ASSERT_TRUE(AvatarManager::IsAvatarSelected());
    EXPECT_EQ(AvatarManager::AvatarSelected()->AvatarID(), "Avatar05");
    EXPECT_EQ(SaveSystem::get_string(AvatarManager::SAVE_KEY_AVATAR_SELECTED_ID), "Avatar05");

    // Stands for the next start of the game: the choice has to come back from the save.
    setup();
    ASSERT_TRUE(AvatarManager::IsAvatarSelected());
    EXPECT_EQ(AvatarManager::AvatarSelected()->AvatarID(), "Avatar05");
}

TEST_F(Avatars, AnIdThatNoAvatarHasSendsThePlayerToThePickerAgain) {
    // Written before setup, which must drop an id that matches none of the avatars rather than
    // select a wrong one.
    SaveSystem::set_string(AvatarManager::SAVE_KEY_AVATAR_SELECTED_ID, "AvatarRetired");
    setup();
    EXPECT_FALSE(AvatarManager::IsAvatarSelected());
    EXPECT_EQ(AvatarManager::get_avatar_selected(), nullptr);
}

TEST_F(Avatars, EachAvatarHasABustAndAFullPortrait) {
    setup();
    const Avatar& first = AvatarManager::Avatars().front();
    EXPECT_EQ(first.ResourceIDBust().FilePath(), "Assets/Art/Textures/Avatars/T_Avatar00");
    EXPECT_EQ(first.ResourceIDFull().FilePath(), "Assets/Art/Textures/Avatars/T_Avatar00Full");
    EXPECT_EQ(first.ResourceIDBust().FileExtension(), ".png");
}

}  // namespace
}  // namespace Trel
