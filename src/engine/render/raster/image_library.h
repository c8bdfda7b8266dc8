#pragma once

struct SDL_RWops;
struct SDL_Surface;

namespace Engine {

/// The functions of the image library, which the program loads for itself alone: it and the libraries that only it
/// brings (JPEG, TIFF, WebP and theirs) were mapped and linked at the launch, before anything else could start, and
/// each name that a library loaded later looks up went past them first.
struct ImageLibrary {
    SDL_Surface* (*load_svg)(SDL_RWops* source);
    int (*save_png)(SDL_Surface* surface, const char* file);

    /// Loads the library on the first call, from any thread; throws an `Error` where it cannot be loaded, on that
    /// call and each later one.
    static const ImageLibrary& Get();
    /// Loads the library on a thread of its own, so that the first picture finds it loaded.
    static void load_meanwhile();
};

inline const ImageLibrary& images() {
    return ImageLibrary::Get();
}

}  // namespace Engine
