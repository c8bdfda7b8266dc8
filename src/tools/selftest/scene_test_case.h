#pragma once

#include <vector>

#include "framework/foundation/scene/game_helper.h"
#include "tools/selftest/test_case.h"

namespace Ostrik::UnitTest {

/// Base of the suites that make scene objects; it destroys them after each test.
class SceneTestCase : public TestCase {
public:
    using Object = Engine::Ref<Engine::SceneObject>;

    void shutdown() override {
        for (const auto& object : std::exchange(m_instantiated_objects, {})) GameHelper::destroy(object);
    }

protected:
    Object make(std::string name, const Object& parent = nullptr) {
        return adopt(Engine::SceneObject::create(std::move(name), parent));
    }

    Object adopt(const ObjectRef& object) { return m_instantiated_objects.emplace_back(object); }

    /// "TestObject" with the children "TestObject2" and "TestObject3", and "TestObject4" under the last.
    std::vector<Object> make_family() {
        const Object root = make("TestObject");
        const Object second = make("TestObject2", root);
        const Object third = make("TestObject3", root);
        return {root, second, third, make("TestObject4", third)};
    }

private:
    std::vector<Object> m_instantiated_objects;
};

}  // namespace Ostrik::UnitTest
