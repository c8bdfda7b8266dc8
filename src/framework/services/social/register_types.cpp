#include "framework/services/social/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/services/social/game_center_account_adapter.h"
#include "framework/services/social/google_play_games_account_adapter.h"
#include "framework/services/social/qv_google_play_games_manager.h"

namespace Ostrik {

void register_social_types() {
    Engine::Types::add<SocialAdapterBase, SocialAdapterConfig, GooglePlayGamesAccountAdapter, GameCenterAccountAdapter,
                       QVGooglePlayGamesManager>();
}

}  // namespace Ostrik
