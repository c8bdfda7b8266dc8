/*
 * Stops the routines on disable through the virtual `stop_all_coroutines`, so that an override
 * takes part.
 */
#include "framework/foundation/runtime/coroutine_behaviour.h"

#include "framework/foundation/runtime/coroutine_helper.h"

namespace Ostrik {

void CoroutineBehaviour::stop_all_coroutines() {
    CoroutineHelper::stop_all_coroutines(this);
}

void CoroutineBehaviour::on_disable() {
    stop_all_coroutines();
}

}  // namespace Ostrik
