#include "stage/stage_tutorials.h"

#include <string>
#include <vector>

#include "engine/core/reflection/type_info.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"

namespace Testing {
namespace {

using namespace Engine;

/// The stage's player has been taught the later lessons too; a scene about one of them names its chains here, and
/// they wait for the player again, as on a first start.
class StageTutorials : public Component {
public:
    static void describe(TypeInfo<StageTutorials>& type) {
        type.base<Component>().field("chains", &StageTutorials::m_chains);
    }

protected:
    void on_create() override {
        s_chains = m_chains;
        Trel::SaveSystem::on_save_system_load_finished_event.unsubscribe(&rearm_chains);
        Trel::SaveSystem::on_save_system_load_finished_event.subscribe(&rearm_chains);
    }

private:
    static void rearm_chains() {
        for (const std::string& chain : s_chains) Trel::TutorialManager::toggle_all_tutorials(false, chain);
    }

    static inline std::vector<std::string> s_chains;
    std::vector<std::string> m_chains;
};

}  // namespace

void register_stage_tutorial_types() {
    Types::add<StageTutorials>();
}

}  // namespace Testing
