/*
 * Loads SDL2_mixer at run time and fills a table of its functions. The first Get runs LoadOnce,
 * which opens the library and looks up each symbol by name; the outcome, success or failure, is
 * kept in a static, so later calls give the same table or the same error without trying again.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

struct Loaded {
    MixerLibrary api;
    std::string error;
    bool ok = false;
};

template <typename Fn>
bool Find(void* handle, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(::dlsym(handle, name));
    if (!out) error = std::string("SDL2_mixer has no ") + name;
    return out != nullptr;
}

Loaded LoadOnce() {
    Loaded loaded;
    void* handle = nullptr;
    // the run-time name of SDL2_mixer 2.x, then the development link
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}) {
        handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
    }
    if (!handle) {
        // dlerror describes the latest failure, so the text is about the second name tried.
        const char* why = ::dlerror();
        loaded.error = std::string("cannot load SDL2_mixer: ") + (why ? why : "not found");
        return loaded;
    }
    MixerLibrary& m = loaded.api;
    std::string& e = loaded.error;
    // The chain stops at the first missing symbol, so the error names that one; the pointers after
    // it stay null, and Get then withholds the whole table.
    loaded.ok = Find(handle, "Mix_OpenAudio", m.OpenAudio, e) && Find(handle, "Mix_CloseAudio", m.CloseAudio, e) &&
                Find(handle, "Mix_Init", m.Init, e) && Find(handle, "Mix_Quit", m.Quit, e) &&
                Find(handle, "Mix_AllocateChannels", m.AllocateChannels, e) &&
                Find(handle, "Mix_LoadWAV_RW", m.LoadWAV_RW, e) && Find(handle, "Mix_FreeChunk", m.FreeChunk, e) &&
                Find(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, e) &&
                Find(handle, "Mix_HaltChannel", m.HaltChannel, e) && Find(handle, "Mix_Pause", m.Pause, e) &&
                Find(handle, "Mix_Resume", m.Resume, e) && Find(handle, "Mix_Paused", m.Paused, e) &&
                Find(handle, "Mix_Playing", m.Playing, e) && Find(handle, "Mix_Volume", m.Volume, e);
    // the handle stays open for the process: chunks and channels live in it
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static const Loaded loaded = LoadOnce();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine
