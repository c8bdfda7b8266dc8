/*
 * Binds the chevron settings to their data fields and turns the transport rate into a wait.
 */
#include "game/economy/businesses/business_global_definitions.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void BusinessGlobalDefinitions::describe(Engine::TypeInfo<BusinessGlobalDefinitions>& type) {
    type.base<Engine::DataAsset>()
        .field("m_chevron_transports_per_second", &BusinessGlobalDefinitions::m_chevron_transports_per_second)
        .field("m_chevron_threshold_seconds", &BusinessGlobalDefinitions::m_chevron_threshold_seconds);
}

const Engine::Wait& BusinessGlobalDefinitions::WaitForSecondsChevron() {
    // Computed on the first call and then kept: 1.5 transports per second give about 0.67 seconds.
    static const auto s_wait = Engine::Wait::seconds(1 / ChevronTransportsPerSecond());
    return s_wait;
}

}  // namespace Trel
