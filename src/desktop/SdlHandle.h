#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

// Owners for SDL's handles: a unique_ptr that releases its handle with SDL's own function, so no
// path out of a scope (early return, exception) leaks one or frees it twice.
template <auto Release>
struct SdlRelease final {
    template <class T>
    void operator()(T* handle) const {
        Release(handle);
    }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlRelease<SDL_DestroyWindow>>;
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlRelease<SDL_DestroyRenderer>>;
using SdlSurfaceHandle = std::unique_ptr<SDL_Surface, SdlRelease<SDL_FreeSurface>>;
using SdlTextureHandle = std::unique_ptr<SDL_Texture, SdlRelease<SDL_DestroyTexture>>;
using SdlGamepadHandle = std::unique_ptr<SDL_GameController, SdlRelease<SDL_GameControllerClose>>;
using TtfFontHandle = std::unique_ptr<TTF_Font, SdlRelease<TTF_CloseFont>>;
