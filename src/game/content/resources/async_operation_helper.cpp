/*
 * Folds several handles into one, on top of then_chain() and the engine's groups.
 */
#include "game/content/resources/async_operation_helper.h"

namespace Trel {

using Engine::Operations;

AsyncOperationHelper::Handle AsyncOperationHelper::when_all(std::vector<Handle> deps, Engine::Action<> callback) {
    // A failed group skips the callback and passes its failure on.
    return then_chain<void>(Operations::group(std::move(deps)), [callback](const Handle&) {
        callback();
        return Operations::completed();
    });
}

AsyncOperationHelper::Handle AsyncOperationHelper::to_group_operation(std::vector<Handle> deps) {
    if (deps.empty()) return Operations::completed();
    // A single handle is returned as it is, ungrouped.
    return deps.size() == 1 ? deps.front() : Operations::group(std::move(deps));
}

}  // namespace Trel
