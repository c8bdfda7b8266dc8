/*
 * Text written from whatever was parsed must parse undamaged and be written identically again.
 */
#include <cstdlib>

#include "engine/core/data/bytes.h"
#include "engine/device/preference_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace Engine;
    // Damage in the input itself is tolerated.
    const std::string salvaged = PreferenceFile::parse(as_text({data, size})).to_string();
    const PreferenceFile again = PreferenceFile::parse(salvaged);
    if (again.is_damaged || again.to_string() != salvaged) std::abort();
    return 0;
}
