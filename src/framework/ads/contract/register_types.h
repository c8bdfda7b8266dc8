#pragma once

namespace Ostrik {

void register_ad_contract_types();

}  // namespace Ostrik
