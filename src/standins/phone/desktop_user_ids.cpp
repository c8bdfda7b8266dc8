/*
 * Gives each name its own random id, made at the first request and read back from a file
 * afterwards.
 */
#include "standins/phone/desktop_user_ids.h"

#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/folders.h"

namespace Standins {

std::string DesktopUserIDs::id_named(const std::string& name) {
    using Engine::Files;
    // With nowhere to keep it, each call gives a different id.
    if (!Engine::Folders::IsOpen()) return Engine::new_guid();

    const auto file = Engine::Folders::Data() / "phone" / (name + ".id");
    // A blank file counts as missing and is overwritten with a new id.
    if (const auto stored = Files::read_text(file); stored && !Engine::is_blank(*stored)) {
        return std::string(Engine::trim(*stored));
    }
    const auto id = Engine::new_guid();
    Files::write_atomic(file, id, Files::Access::OwnerOnly).or_log();
    return id;
}

}  // namespace Standins
