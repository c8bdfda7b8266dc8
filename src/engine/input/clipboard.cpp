/*
 * Reads and writes the desktop's clipboard through SDL while its video subsystem is up, and
 * otherwise makes do with a string of this process.
 */
#include "engine/input/clipboard.h"

#include <memory>

#include <SDL.h>

namespace Engine {
namespace {

std::string s_own_text;

}  // namespace

std::string Clipboard::Text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return s_own_text;
    // SDL's buffer belongs to the caller and must go back through `SDL_free`.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void Clipboard::set_text(const std::string& text) {
    s_own_text = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace Engine
