#pragma once

#include "engine/core/text/culture.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

/// For suites whose expected texts are those of an en-US device, whatever device they run on.
class UsEnglishTestCase : public TestCase {
public:
    void setup() override {
        m_device_culture = &Engine::Culture::Current();
        Engine::Culture::set_current(Engine::Culture::get("en-US"));
    }

    void shutdown() override {
        if (m_device_culture) Engine::Culture::set_current(*m_device_culture);
    }

private:
    const Engine::Culture* m_device_culture = nullptr;
};

}  // namespace Ostrik
