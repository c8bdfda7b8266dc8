#include "standins/install.h"

#include "framework/foundation/logging/logger_utilities.h"
#include "standins/phone/desktop_logger.h"

namespace Standins {

void install() {
    Ostrik::LoggerUtilities_Android::install(std::make_shared<DesktopLogger>());
}

}  // namespace Standins
