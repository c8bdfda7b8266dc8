#pragma once

namespace Ostrik::UnitTest {

/// Runs every built-in suite to its end as a development build, in virtual time and on a data folder of its own, and
/// prints the summary. True when all passed. For a process that does nothing else.
bool run_self_test();

}  // namespace Ostrik::UnitTest
