/*
 * When the component starts, loads the scene its field names; with an empty name it logs an error
 * and loads nothing.
 */
#include "engine/platform/SceneForward.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_COMPONENT(SceneForward, sceneName);

void SceneForward::Start() {
    if (sceneName.empty()) {
        Log::Error("SceneForward on '" + name() + "' has no scene to go on to");
        return;
    }
    SceneManager::LoadScene(sceneName);
}

}  // namespace engine
