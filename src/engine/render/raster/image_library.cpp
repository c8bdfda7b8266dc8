#include "engine/render/raster/image_library.h"

#include <type_traits>

#include <SDL_image.h>
#include <dlfcn.h>

#include "engine/async/jobs.h"
#include "engine/core/error.h"

namespace Engine {
namespace {

/// The library's name by its interface's version, 0 throughout SDL 2.
constexpr const char* LIBRARY_FILE = "libSDL2_image-2.0.so.0";

static_assert(std::is_same_v<decltype(ImageLibrary::load_svg), decltype(&::IMG_LoadSVG_RW)>);
static_assert(std::is_same_v<decltype(ImageLibrary::save_png), decltype(&::IMG_SavePNG)>);

template <class F>
void find(void* handle, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function) throw Error(fmt::format("The image library lacks {}", name));
}

ImageLibrary load() {
    void* const handle = dlopen(LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw Error(fmt::format("The image library cannot be loaded: {}", dlerror()));
    // It stays loaded until the program ends, as it did when the program was linked with it.
    ImageLibrary images{};
    find(handle, images.load_svg, "IMG_LoadSVG_RW");
    find(handle, images.save_png, "IMG_SavePNG");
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
