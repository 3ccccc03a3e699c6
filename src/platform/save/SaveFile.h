// The player's save file as the game sees it: typed values under string keys that survive the
// scene and the run. Reading an absent key gives the caller's default. Implementations: an in-memory
// one for tests and headless runs without a save folder, and the durable one on disk.
#pragma once

#include <string>
#include <string_view>

namespace vortex {

class SaveFile {
public:
    virtual ~SaveFile() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    virtual int LoadInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SaveInt(std::string_view key, int value) = 0;
    virtual float LoadFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void SaveFloat(std::string_view key, float value) = 0;
    virtual bool LoadBool(std::string_view key, bool defaultValue = false) const = 0;
    virtual void SaveBool(std::string_view key, bool value) = 0;
    virtual std::string LoadString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SaveString(std::string_view key, std::string_view value) = 0;
};

}  // namespace vortex
