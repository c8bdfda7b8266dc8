#include "game/events/investors/vorsk_puppet_settings.h"

#include "support/economy_fixture.h"

namespace Trel {
namespace {

TEST(VorskPuppetSettings, AMissingPoseFallsBackAndAPuppetWithoutPosesHasNone) {
    const Testing::Economy economy;
    economy.put_data("VorskPuppetSettings", R"(
        <VorskPuppetSettings m_fallback_pose="Idle"><m_vorsk_puppets>
          <Puppet m_vorsk_id="Vorsk00"><m_poses>
            <Pose m_pose="Happy" m_resource_id="Common/Popup.prefab"/>
            <Pose m_pose="Idle" m_resource_id="Common/Screen.prefab"/>
          </m_poses></Puppet>
          <Puppet m_vorsk_id="Vorsk01"/>
        </m_vorsk_puppets></VorskPuppetSettings>)");
    ASSERT_TRUE(VorskPuppetSettings::load());
    VorskPuppetSettings::load()->setup();

    const auto pose = &VorskPuppetSettings::get_pose_resource_id;
    EXPECT_NE(pose(VorskID::Vorsk00, "Happy"), pose(VorskID::Vorsk00, "Idle"));
    EXPECT_EQ(pose(VorskID::Vorsk00, "Furious"), pose(VorskID::Vorsk00, "Idle"));
    EXPECT_EQ(pose(VorskID::Vorsk01, "Idle"), ResourceID());
}

}  // namespace
}  // namespace Trel
