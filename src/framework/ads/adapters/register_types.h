/*
 * Declares the one call that registers the ad adapter types.
 */
#pragma once

namespace Ostrik {
void register_ad_adapter_types();
}
