#include "engine/kit/localization.h"
#include "engine/render/text/text_layout.h"

// A table can be downloaded, and any text can reach a label.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Localization::set_load_function([text](const std::string&) { return std::optional(text); });
    Localization::reload();
    Localization::Get("A");
    for (const bool shrinks : {false, true}) {
        TextLayout::make(text, {.max_width = 90, .max_lines = 2, .shrinks = shrinks})->index_at({40, 40});
    }
    return 0;
}
