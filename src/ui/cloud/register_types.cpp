/*
 * Registers the cloud popups with the engine's type system in one call; a popup type added to this
 * folder belongs in the list too.
 */
#include "ui/cloud/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/cloud/popup_cloud_data_base.h"
#include "ui/cloud/popup_save_damaged.h"

namespace Trel {

void register_cloud_types() {
    Engine::Types::add<PopupCloudDataBase, PopupCloudSave, PopupCloudSaveConfirmation, PopupCloudOverrideConfirmation,
                       PopupCloudLoad, PopupCloudLoadConfirmation, PopupCloudSaveResult, PopupCloudLoadResult,
                       PopupSaveDamaged>();
}

}  // namespace Trel
