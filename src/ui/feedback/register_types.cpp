/*
 * Passes the feedback form's base and its concrete class to Engine::Types::add in one call.
 */
#include "ui/feedback/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/feedback/screen_user_feedback.h"

namespace Trel {

void register_feedback_types() {
    Engine::Types::add<ScreenUserFeedbackBase, ScreenUserFeedback>();
}

}  // namespace Trel
