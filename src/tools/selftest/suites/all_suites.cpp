#include "tools/selftest/unit_test.h"

namespace Ostrik {

// Each is defined in the file of its name.
void add_logging_suites(TestCatalog& catalog);
void add_file_log_suites(TestCatalog& catalog);
void add_scene_suites(TestCatalog& catalog);

TestCatalog UnitTest::TestCatalog::built_in() {
    TestCatalog catalog;
    add_logging_suites(catalog);
    add_file_log_suites(catalog);
    add_scene_suites(catalog);
    return catalog;
}

}  // namespace Ostrik
