/*
 * Opens an SDL window with an OpenGL context and passes size, title, fullscreen, vsync and swap
 * requests on to SDL. The constructor starts video, sets the context attributes, then creates the
 * window and its context in that order; the methods after it work through the handles kept in
 * Impl. Title, fullscreen and vsync are answered from copies in Impl, while sizes are asked from
 * SDL on each call.
 */
#include "engine/render/Window.h"

#include <cstring>
#include <stdexcept>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine {

// The constructor fills this step by step. If it throws half way, the destructor here still runs
// and releases the steps that were reached.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string title;
    bool fullscreen = false;
    bool vsync = false;
    bool videoInitialised = false;

    // The context goes before the window it was made for, and video is given up last because both
    // need it.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // SDL counts subsystem users, so other owners of video (input) keep it alive.
        if (videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(const WindowSettings& settings) : _impl(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
    }
    // Set only after the start succeeded, so a failed start is not matched by a quit.
    _impl->videoInitialised = true;
    _impl->title = settings.title;
    // Once a window has loaded the GL driver it stays loaded (an SDL video reference and a
    // GL library reference that are never given back): unloading Mesa strands allocations
    // that leak checkers then report, and the next window would load it all again.
    static const bool driverKept = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        return SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)driverKept;

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene is drawn into the renderer's own framebuffer; the window only shows it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Each side falls back by itself: 0 x 600 opens as 1280 x 600.
    const int w = settings.width > 0 ? settings.width : 1280;
    const int h = settings.height > 0 ? settings.height : 720;
    _impl->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!_impl->window) {
        throw std::runtime_error(std::string("Window: cannot create the window: ") + SDL_GetError());
    }
    _impl->context = SDL_GL_CreateContext(_impl->window);
    if (!_impl->context) {
        throw std::runtime_error(std::string("Window: cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(_impl->window, _impl->context);
    _impl->fullscreen = settings.fullscreen;
    // Comes last because the swap interval belongs to the current context. A refusal is logged and
    // leaves the window usable, with VSync() answering false.
    SetVSync(settings.vsync);
}

Window::~Window() = default;

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(_impl->window, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(_impl->window, nullptr, &h);
    return h;
}

int Window::DrawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, nullptr);
    return w;
}

int Window::DrawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(_impl->window, nullptr, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowSize(_impl->window, width, height);
}

const std::string& Window::Title() const {
    return _impl->title;
}

void Window::SetTitle(const std::string& title) {
    _impl->title = title;
    SDL_SetWindowTitle(_impl->window, title.c_str());
}

bool Window::IsFullscreen() const {
    return _impl->fullscreen;
}

// Also true when the window is already in the wanted state. After a failure the stored flag is
// unchanged, so the next ToggleFullscreen tries the same switch again.
bool Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == _impl->fullscreen) return true;
    if (SDL_SetWindowFullscreen(_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
        return false;
    }
    _impl->fullscreen = fullscreen;
    return true;
}

bool Window::VSync() const {
    return _impl->vsync;
}

// When the interval is refused, the stored value stays at the last one accepted.
bool Window::SetVSync(bool vsync) {
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
        Log::Info(std::string("Window: swap interval not accepted: ") + SDL_GetError());
        return false;
    }
    _impl->vsync = vsync;
    return true;
}

bool Window::IsOffscreen() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver name is null while SDL video is not running, which counts as not offscreen.
    return driver && std::strcmp(driver, "offscreen") == 0;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_impl->window, _impl->context);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_impl->window);
}

void* Window::NativeHandle() const {
    return _impl->window;
}

unsigned int Window::Id() const {
    return SDL_GetWindowID(_impl->window);
}

}  // namespace engine
