#include "support/ui_home.h"

#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/render/screen.h"
#include "support/frames.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"

namespace Testing {

using namespace Engine;

Ref<SceneObject> show_test_home() {
    ContentFiles::add_root(Folders::Program() / "test_content");
    Screen::set_size(540, 960);
    const auto root =
        Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
            .instantiate(nullptr);
    Trel::UIManager::setup();
    finish_pending_work();
    Trel::ScreenManager::set_home_screen_id(Trel::ScreenID::from_name("TestHome"));
    Trel::UIManager::show({}, true);
    finish_pending_work();
    run_seconds(0.6);
    return root;
}

}  // namespace Testing
