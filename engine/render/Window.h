#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Zorv";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
};

// The game's window and its OpenGL 3.3 core context, current on the calling (main) thread
// from construction on. With SDL_VIDEODRIVER=offscreen the same code gets a real context and
// no visible window, which is how tests and headless runs draw. Creation failures throw
// std::runtime_error with SDL's reason. Destroy everything that holds GL objects (the
// Renderer) before the window.
class Window {
public:
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in screen units, and the size of what is drawn in pixels (larger on
    // high-density displays).
    int Width() const;
    int Height() const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetSize(int width, int height);

    const std::string& Title() const;
    void SetTitle(const std::string& title);

    bool IsFullscreen() const;
    // Borderless desktop-sized fullscreen; returns whether the switch took effect.
    bool SetFullscreen(bool fullscreen);
    bool ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }

    bool VSync() const;
    // Returns whether the driver accepted the swap interval.
    bool SetVSync(bool vsync);

    // True when drawing goes to no screen (the offscreen video driver).
    bool IsOffscreen() const;
    void MakeCurrent();
    void SwapBuffers();

    // The SDL_Window*, for the layers that need SDL directly (input, developer overlay).
    void* NativeHandle() const;
    // SDL's id of the window, as it appears in window events.
    unsigned int Id() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
