// Builds the sound of a scene: the level's sound effects (level scenes only), the interface sounds
// and the music player (every scene).
#include "scenes/AudioBuilder.h"

#include "audio/DangerWarning.h"
#include "audio/GameSoundManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundGroupName.h"
#include "audio/UISoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <string>

namespace vortex {

void BuildAudio(Scene& scene, int world) {
    GameObject& audio = scene.CreateObject("Audio");
    if (scene.BuildIndex() > 0) {
        audio.AddComponent<GameSoundManager>();
        audio.AddComponent<DangerWarning>();
    }
    UISoundManager& ui = audio.AddComponent<UISoundManager>();
    ui.buttonSound = std::string(SoundGroupName::ButtonClick);
    ui.chaChingSound = std::string(SoundGroupName::ChaChing);
    // Its controller is the engine's mixer, taken when the scene starts.
    audio.AddComponent<MusicManager>().world = world;
}

}  // namespace vortex
