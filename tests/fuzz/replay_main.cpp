/*
 * Supplies a main that replays saved inputs through the linked fuzz target, one call per directory
 * entry, so an abort in the target ends the run.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

/// Feeds every file of a corpus folder to the fuzz target.
int main(int count, char** arguments) {
    if (count != 2) return 2;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(arguments[1])) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++replayed;
    }
    fmt::print("replayed {} inputs\n", replayed);
    // An empty folder gives 1, so a run that tested nothing does not pass.
    return replayed > 0 ? 0 : 1;
}
