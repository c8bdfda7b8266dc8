#include "app/register_types.h"

namespace App {

void register_types() {}

}  // namespace App
