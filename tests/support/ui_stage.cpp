#include "support/ui_stage.h"

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/device/folders.h"
#include "engine/render/screen.h"

namespace Testing {

using namespace Engine;

UIStage::UIStage(int width, int height) {
    App::register_types();
    ContentFiles::add_root(Folders::Program() / "test_content");
    Layers::declare("Studio");
    Screen::set_size(width, height);
    add(R"(<Object name="Camera"><Camera layers="UI" background="Black"/></Object>)");
    m_root = add(R"(<Object name="Root" layer="UI"><KitRoot/></Object>)");
}

Ref<SceneObject> UIStage::add(std::string_view xml) const {
    return Template(Markup::parse(xml, "test.xml")).instantiate(m_root);
}

}  // namespace Testing
