#pragma once

#include <initializer_list>
#include <type_traits>

#include "engine/core/type_name.h"
#include "tools/selftest/test_case.h"

/// Rows for `TestCatalog::add`: an ordinary test, a method with exactly these markers, and a later phase of a test.
#define UNIT_TEST(method) UNIT_TEST_MARKED(method, Ostrik::UnitTest::UnitTestMethod)
#define UNIT_TEST_MARKED(method, markers) {#method, markers, [](auto& test) { return test.method(); }}
#define UNIT_TEST_PHASE(method) UNIT_TEST_MARKED(method, 0)

namespace Ostrik::UnitTest {

/// Test classes with their methods, in the order in which they run.
class TestCatalog {
public:
    template <class Suite>
    struct Row : TestMethod {
        template <class Call>
        Row(const char* method_name, TestMarkers method_markers, Call)
            : TestMethod{method_name, method_markers, &call_on<Suite, Call>} {}
    };

    /// Every suite of the program.
    static TestCatalog built_in();

    /// `group` is added to the markers of every row that has any.
    template <class Suite>
    void add(std::initializer_list<Row<Suite>> rows = {}, TestMarkers group = 0) {
        auto type = std::make_shared<TestClass>();
        type->full_name = Engine::type_name<Suite>();
        type->construct = []() -> std::shared_ptr<TestCase> { return std::make_shared<Suite>(); };
        for (TestMethod method : rows) {
            if (method.markers) method.markers |= group;
            type->methods.push_back(std::move(method));
        }
        m_classes.push_back(std::move(type));
    }

    const std::vector<std::shared_ptr<const TestClass>>& Classes() const { return m_classes; }

private:
    template <class Suite, class Call>
    static std::optional<TestCasePhase> call_on(TestCase& test) {
        if constexpr (std::is_void_v<std::invoke_result_t<Call, Suite&>>) {
            Call()(static_cast<Suite&>(test));
            return std::nullopt;
        } else {
            return Call()(static_cast<Suite&>(test));
        }
    }

    std::vector<std::shared_ptr<const TestClass>> m_classes;
};

}  // namespace Ostrik::UnitTest
