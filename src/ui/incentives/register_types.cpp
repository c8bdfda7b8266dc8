/*
 * Adds the consolation prize and offerwall popups to the engine's reflected types in one call.
 */
#include "ui/incentives/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/incentives/popup_consolation_prize.h"
#include "ui/incentives/popup_offerwall.h"

namespace Trel {

void register_incentive_view_types() {
    Engine::Types::add<PopupConsolationPrize, PopupOfferwall>();
}

}  // namespace Trel
