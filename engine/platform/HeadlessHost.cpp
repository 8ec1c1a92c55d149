/*
 * Creates the engine's systems, owns them, and registers them with an engine in a fixed order. The
 * engine is handed references, so the host must outlive it.
 */
#include "engine/platform/HeadlessHost.h"

#include <initializer_list>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UI2DSystem.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

// An empty cache folder picks the NavSystem constructor without a path.
HeadlessHost::HeadlessHost(const HeadlessHostSettings& settings)
    : _physics(std::make_unique<PhysicsSystem>()),
      _nav(settings.navCache.empty() ? std::make_unique<NavSystem>() : std::make_unique<NavSystem>(settings.navCache)),
      _tweens(std::make_unique<TweenSystem>()),
      _uiEvents(std::make_unique<UIEventSystem>()),
      _ui2d(std::make_unique<UI2DSystem>()),
      _input(std::make_unique<InputSystem>()),
      _audio(std::make_unique<AudioSystem>()),
      _net(std::make_unique<net::WebRequestSystem>()) {}

// Defined here, where the systems' types are complete: the header only forward declares them, and
// unique_ptr needs the full type to delete.
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Install(Engine& engine) {
    // DesktopHost::Install sets this back to false after calling here.
    engine.SetHeadless(true);
    // The list of the header, in its order.
    for (EngineSystem* system :
         std::initializer_list<EngineSystem*>{_physics.get(), _nav.get(), _tweens.get(), _uiEvents.get(), _ui2d.get(),
                                              _input.get(), _audio.get(), _net.get()}) {
        engine.AddSystem(*system);
    }
}

}  // namespace engine
