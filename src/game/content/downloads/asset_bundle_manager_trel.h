#pragma once

#include "engine/async/routine.h"
#include "game/content/downloads/asset_bundle_manager.h"

namespace Trel {

class WidgetProgressBar;

/// What must be on disk before play, and when the rest is downloaded.
class AssetBundleManagerTrel {
public:
    static constexpr std::string_view LABEL_NEW_PLAYER = "rank1";
    static constexpr std::string_view LABEL_EXISTING_PLAYER = "main";

    /// Gives the content system's initialisation.
    static AssetBundleManager::Handle setup();

    /// Read from the save, since the loading scene has no rank manager.
    static bool IsNewPlayer();
    static std::string GameBlockingLabel();
    static bool is_dlc_blocked();

    /// The blocking label while the game starts; afterwards, whatever the handlers want.
    static void download_dlc();

    /// Shows the labels' mean progress, then calls back. The caller may take labels off the list meanwhile.
    /// It cannot run on the bar itself, which stops its routines as it is set.
    static Engine::Routine asset_bundles_coroutine(Engine::Ref<WidgetProgressBar> progress_bar,
                                                   std::shared_ptr<const AssetBundleManager::Labels> labels,
                                                   Engine::Action<> on_finished);

    static void add_listeners();
    static void remove_listeners();
};

}  // namespace Trel
