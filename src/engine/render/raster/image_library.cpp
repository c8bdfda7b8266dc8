#include "engine/render/raster/image_library.h"

#include <type_traits>

#include <SDL_image.h>

#include "engine/async/jobs.h"
#include "engine/core/own_library.h"

namespace Engine {
namespace {

/// The library's name by its interface's version, 0 throughout SDL 2.
constexpr const char* LIBRARY_FILE = "libSDL2_image-2.0.so.0";

static_assert(std::is_same_v<decltype(ImageLibrary::load_svg), decltype(&::IMG_LoadSVG_RW)>);
static_assert(std::is_same_v<decltype(ImageLibrary::save_png), decltype(&::IMG_SavePNG)>);

ImageLibrary load() {
    const OwnLibrary library(LIBRARY_FILE, "The image library");
    ImageLibrary images{};
    library.find(images.load_svg, "IMG_LoadSVG_RW");
    library.find(images.save_png, "IMG_SavePNG");
    return images;
}

}  // namespace

const ImageLibrary& ImageLibrary::Get() {
    // A static that throws as it is made is made again on the next call.
    static const ImageLibrary s_library = load();
    return s_library;
}

void ImageLibrary::load_meanwhile() {
    // Where it cannot be loaded, the first picture reports why.
    (void)run_meanwhile([] { Get(); });
}

}  // namespace Engine
