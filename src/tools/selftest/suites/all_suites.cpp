/*
 * Builds the catalog of built-in tests by passing one catalog through a registration function for
 * each group of suites, in the order of the calls.
 */
#include "tools/selftest/unit_test.h"

namespace Ostrik {

// Each is defined in the file of its name.
void add_logging_suites(TestCatalog& catalog);
void add_file_log_suites(TestCatalog& catalog);
void add_scene_suites(TestCatalog& catalog);
void add_list_suites(TestCatalog& catalog);
void add_dictionary_suites(TestCatalog& catalog);
void add_object_parser_suites(TestCatalog& catalog);
void add_small_helper_suites(TestCatalog& catalog);
void add_sorting_suites(TestCatalog& catalog);
void add_text_suites(TestCatalog& catalog);
void add_json_suites(TestCatalog& catalog);
void add_math_suites(TestCatalog& catalog);
void add_date_time_suites(TestCatalog& catalog);
void add_random_suites(TestCatalog& catalog);
void add_timer_suites(TestCatalog& catalog);
void add_service_suites(TestCatalog& catalog);
void add_gui_and_file_suites(TestCatalog& catalog);
void add_editor_helper_suites(TestCatalog& catalog);

// Makes a new catalog at each call. A group needs both a declaration above and a call here. If the
// call is left out, the code still compiles and the group's tests are simply absent from the
// catalog. If the call is there but the function is not defined, the program does not link, so
// that mistake shows at once.
TestCatalog UnitTest::TestCatalog::built_in() {
    TestCatalog catalog;
    add_logging_suites(catalog);
    add_file_log_suites(catalog);
    add_scene_suites(catalog);
    add_list_suites(catalog);
    add_dictionary_suites(catalog);
    add_object_parser_suites(catalog);
    add_small_helper_suites(catalog);
    add_sorting_suites(catalog);
    add_text_suites(catalog);
    add_json_suites(catalog);
    add_math_suites(catalog);
    add_date_time_suites(catalog);
    add_random_suites(catalog);
    add_timer_suites(catalog);
    add_service_suites(catalog);
    add_gui_and_file_suites(catalog);
    add_editor_helper_suites(catalog);
    return catalog;
}

}  // namespace Ostrik
