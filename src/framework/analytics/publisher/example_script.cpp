#include "framework/analytics/publisher/example_script.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "framework/analytics/publisher/data_collection.h"

namespace Velmo {

void ExampleScript::describe(Engine::TypeInfo<ExampleScript>& type) {
    type.base<Engine::Component>().field("m_button", &ExampleScript::m_button);
}

void ExampleScript::on_start() {
    if (m_button) Engine::KitEventDelegate::add(m_button->onClick, {this, &ExampleScript::on_button_click});
    DataCollection::Init("sample-player", "sample-app", "1.0", Stage::DEV, LogLevel::DEBUG);
}

}  // namespace Velmo
