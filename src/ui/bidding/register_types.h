#pragma once

namespace Trel {

void register_bidding_types();

}  // namespace Trel
