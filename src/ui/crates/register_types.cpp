/*
 * Hands six crate popup and widget classes to Engine::Types::add, so that one call to
 * register_crate_view_types covers the whole set.
 */
#include "ui/crates/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/crates/popup_autoclaim_crates.h"
#include "ui/crates/popup_choose_crate.h"
#include "ui/crates/popup_crate_info.h"
#include "ui/crates/widget_crate_rewards.h"

namespace Trel {

void register_crate_view_types() {
    Engine::Types::add<PopupCrateInfo, PopupCrateInfoPayouts, WidgetCrateRewards, WidgetCratePayout>();
    Engine::Types::add<PopupChooseCrate, PopupAutoclaimCrates>();
}

}  // namespace Trel
