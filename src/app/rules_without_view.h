#pragma once

namespace App {

/// Loads the save and sets the whole game up with no scene, ready for `GameManagers::update`. Once in a process.
void set_up_rules_without_view();

}  // namespace App
