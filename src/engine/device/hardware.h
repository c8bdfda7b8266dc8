#pragma once

#include <string>

namespace Engine {

/// What draws the frames. The defaults describe drawing in software.
struct GraphicsInfo {
    int device_id = 0;
    std::string device_name = "Software renderer";
    std::string api = "Software";
    std::string vendor = "Unknown";
    int memory_megabytes = 0;
    bool is_multi_threaded = false;
    int shader_level = 0;
    int max_texture_size = 16384;
};

/// The facts about the machine that support reports list. No text is ever empty.
struct Hardware {
    static Hardware query();
    /// The renderer calls this once it exists.
    static void set_graphics(GraphicsInfo graphics);

    std::string device_name;
    std::string device_type;
    GraphicsInfo graphics;
    int processor_count = 0;
    int processor_megahertz = 0;
    std::string processor_type;
    bool has_accelerometer = false;
    int memory_megabytes = 0;
};

}  // namespace Engine
