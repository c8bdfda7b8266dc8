#pragma once

#include "game/guidance/tutorials/tutorial_base.h"
#include "game/guidance/tutorials/tutorial_manager.h"

namespace Trel {

/// A step whose moment comes while another step is still up, so that its show is refused: `TryShow` runs again on every
/// heartbeat and after every dismissal of a step, from `start` until `stop`. `TryShow` calls `stop` once it shows.
template <void (*TryShow)()>
class TutorialShowRetry {
public:
    static void start() {
        stop();
        TutorialBase::on_tutorial_dismiss_event.subscribe(&after_dismissal);
        TutorialManager::on_tutorial_heartbeat_event.subscribe(TryShow);
    }
    static void stop() {
        TutorialManager::on_tutorial_heartbeat_event.unsubscribe(TryShow);
        TutorialBase::on_tutorial_dismiss_event.unsubscribe(&after_dismissal);
    }

private:
    static void after_dismissal(const TutorialBase::Tutorial&) { TryShow(); }
};

}  // namespace Trel
