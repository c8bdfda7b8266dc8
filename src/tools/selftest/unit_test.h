#pragma once

// All that a file of suites needs from the harness.
#include "tools/selftest/assert.h"
#include "tools/selftest/test_catalog.h"
#include "tools/selftest/test_reporter.h"

namespace Ostrik {
using namespace UnitTest;
}
