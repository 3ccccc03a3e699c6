// The audio switches shared by every scene for the whole run of the game: whether sound effects and
// music may play (the player's settings, mirrored in the save file), whether the dramatic music has
// been started once, and whether the close-to-end heartbeat warning is on. Each thread has its own
// set, as each thread plays its own game (a service replays several runs at once).
#pragma once

namespace vortex {

class AudioStatus {
public:
    /// Sound effects may play. Loaded from "soundOn" and flipped by PlayerPrefHandler.
    static thread_local bool soundOn;
    /// Music may play. Loaded from "musicOn" and flipped by PlayerPrefHandler.
    static thread_local bool musicOn;
    /// The dramatic music has been started once in this run (set by the level HUD, never cleared).
    static thread_local bool dramaticMusicOn;
    /// A chain is near its hole; PowerSpawner turns this on and off with the level's progress.
    static thread_local bool heartBeatOn;

    /// Puts the four flags back to their values at the start of the run (sound and music on, the
    /// other two off): for tests, which share one process.
    static void Reset();
};

}  // namespace vortex
