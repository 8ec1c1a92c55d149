#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RgbaImage.h"

namespace engine {

class ScreenPainter;
class Window;

// Draws the scene at step 9 of the frame, through the active Camera: the sky (or the
// camera's background colour), every enabled MeshRenderer lit by the scene's directional
// Light and the ambient colour of RenderSettings, playing particle effects (a burst of small
// cubes), then the UI, then the host's overlay when it set one. The frame is drawn into the
// renderer's own image, so ReadPixels and screenshots read exactly the last drawn frame,
// and is then shown in the window.
//
// Install it with Engine::AddSystem; the engine calls Draw only when it is not headless.
// It uses the window's GL context and must be destroyed before the window.
class Renderer final : public EngineSystem {
public:
    explicit Renderer(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw() override;
    // After every other system has had its say about the frame.
    int Order() const override { return 1000; }

    // The last drawn frame, top row first. Empty before the first Draw.
    RgbaImage ReadPixels() const;
    // Writes the last drawn frame as a PNG; false (with an error line naming the path) when
    // nothing was drawn yet or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    // Waits until the GPU has finished everything asked of it (benchmarks).
    void Finish() const;

    // Painted over everything at the end of each Draw (unset: nothing).
    void SetOverlay(std::function<void(ScreenPainter&)> overlay);

    // Whether Draw also copies the frame to the window and swaps (on by default; tests that
    // only read pixels may turn it off).
    void SetPresent(bool present);

    // Size of the frame image in pixels (the window's drawable size at the last Draw).
    int Width() const;
    int Height() const;

    struct FrameStats {
        int meshes = 0;     // shapes drawn: mesh renderers and particle bits
        int drawCalls = 0;  // including sky and UI batches
    };
    FrameStats LastFrameStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
