#pragma once

namespace Ostrik {

void register_notification_types();

}  // namespace Ostrik
