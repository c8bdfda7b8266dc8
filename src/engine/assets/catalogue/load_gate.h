#pragma once

#include <string>

#include "engine/assets/catalogue/async_handle.h"

namespace Engine {

/// What the load or download of an address or label waits for besides its data: the next frame unless it
/// `may_end_at_once`, or whatever the settings "content.delay" and "content.fail" have in store for it.
AsyncHandle<> start_load_gate(std::string key, bool may_end_at_once);

}  // namespace Engine
