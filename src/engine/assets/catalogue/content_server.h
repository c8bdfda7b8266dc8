#pragma once

#include "engine/assets/catalogue/async_handle.h"
#include "engine/assets/catalogue/pack.h"

namespace Engine {

class CatalogueIndex;

/// The catalogue's requests to the address in the setting "content.url".
class ContentServer {
public:
    static bool IsConfigured();
    static void set_hook(Action<std::string> hook);

    /// Downloads, checks and installs the pack. Those who ask meanwhile share the request, each with a hold of its own.
    static AsyncHandle<> download(const Pack& pack);

    /// Yields whether the server's list of packs differed and was adopted.
    static AsyncHandle<bool> update(std::shared_ptr<CatalogueIndex> index);
};

}  // namespace Engine
