#pragma once

namespace Trel {

/// Logs an error for each flaw in the currency, business, rank and map data that the rules would pass over in silence.
void check_production_data();

}  // namespace Trel
