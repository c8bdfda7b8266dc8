/*
 * Gathers the machine's facts afresh at each query from system calls and /proc/cpuinfo, and adds
 * the graphics last given to `set_graphics`, or the defaults before that.
 */
#include "engine/device/hardware.h"

#include <cstdlib>
#include <fstream>

#include <sys/utsname.h>
#include <unistd.h>

namespace Engine {
namespace {

GraphicsInfo& current_graphics() {
    static GraphicsInfo s_graphics;
    return s_graphics;
}

// The first matching line with a value wins, so the first processor listed speaks for all.
std::string processor_fact(std::string_view name, const std::string& fallback) {
    std::ifstream facts("/proc/cpuinfo");
    for (std::string line; std::getline(facts, line);) {
        const size_t colon = line.find(": ");
        if (line.starts_with(name) && colon != std::string::npos && colon + 2 < line.size()) {
            return line.substr(colon + 2);
        }
    }
    return fallback;
}

}  // namespace

Hardware Hardware::query() {
    utsname system{};
    uname(&system);
    // `atoi` stops at the decimal point: "2400.000" gives 2400. The product is taken before the
    // shift: 4194304 pages of 4096 bytes make 16384 megabytes.
    return {.device_name = system.nodename[0] ? system.nodename : "Unknown",
            .device_type = "Handheld",
            .graphics = current_graphics(),
            .processor_count = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)),
            .processor_megahertz = std::atoi(processor_fact("cpu MHz", "0").c_str()),
            .processor_type = processor_fact("model name", system.machine),
            .memory_megabytes = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)};
}

void Hardware::set_graphics(GraphicsInfo graphics) {
    current_graphics() = std::move(graphics);
}

}  // namespace Engine
