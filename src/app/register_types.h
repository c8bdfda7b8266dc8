#pragma once

namespace App {

/// Makes every class that content may name known to the type registry.
void register_types();

}  // namespace App
