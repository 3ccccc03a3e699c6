// The player's save file as the game sees it: typed values under case-sensitive string keys that
// survive the scene and the run. Every save replaces the key's earlier value and is durable at once;
// the game never deletes a key. Reading an absent key, or a key saved with another type, gives the
// caller's default. Implementations: an in-memory one for tests and headless runs without a save
// folder, and the durable one on disk.
#pragma once

#include "platform/math/Vector3.h"

#include <chrono>
#include <string>
#include <string_view>

namespace vortex {

class SaveFile {
public:
    /// A wall-clock moment (ad pacing keeps one); kept to the nanosecond.
    using DateTime = std::chrono::system_clock::time_point;

    virtual ~SaveFile() = default;

    /// True when the key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;

    virtual int LoadInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SaveInt(std::string_view key, int value) = 0;
    virtual float LoadFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void SaveFloat(std::string_view key, float value) = 0;
    virtual bool LoadBool(std::string_view key, bool defaultValue = false) const = 0;
    virtual void SaveBool(std::string_view key, bool value) = 0;
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
    virtual Vector3 LoadVector3(std::string_view key, Vector3 defaultValue = Vector3::Zero()) const = 0;
    virtual void SaveVector3(std::string_view key, Vector3 value) = 0;
    virtual DateTime LoadDateTime(std::string_view key, DateTime defaultValue = DateTime{}) const = 0;
    virtual void SaveDateTime(std::string_view key, DateTime value) = 0;
};

}  // namespace vortex
