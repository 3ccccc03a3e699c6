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

/// Why progress is not being kept.
enum class SaveTrouble {
    None,
    CannotWrite,   ///< a save failed: the disk is full or read-only, the folder is gone
    NewerVersion,  ///< the file is from a newer version of the game and is not written
};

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

    /// Starts a group of saves that reach the file together or not at all (everything a won
    /// level changes). Groups nest; only the end of the outermost one commits. Loads inside a
    /// group see its saves. Prefer SaveGroup, which ends the group on every way out.
    virtual void BeginGroup() {}
    /// Ends the group begun last. False when the outermost group could not be kept: then none of
    /// its saves is in the file.
    virtual bool EndGroup() { return true; }

    /// Whether progress is being kept this run: a save failed (a full or read-only disk), or the
    /// file is a newer version's and is left alone. The first trouble stays.
    SaveTrouble Trouble() const { return trouble_; }
    /// The first trouble's details, for the log.
    const std::string& TroubleDetail() const { return troubleDetail_; }
    void ReportTrouble(SaveTrouble trouble, std::string detail) {
        if (trouble_ != SaveTrouble::None || trouble == SaveTrouble::None) return;
        trouble_ = trouble;
        troubleDetail_ = std::move(detail);
    }
    /// The trouble to tell the player, given once per run: None when there is none or it was
    /// already taken.
    SaveTrouble TakeTroubleNotice() {
        if (troubleTaken_) return SaveTrouble::None;
        troubleTaken_ = trouble_ != SaveTrouble::None;
        return trouble_;
    }

private:
    SaveTrouble trouble_ = SaveTrouble::None;
    std::string troubleDetail_;
    bool troubleTaken_ = false;
};

/// A group of saves for the length of a scope (see SaveFile::BeginGroup).
class SaveGroup {
public:
    explicit SaveGroup(SaveFile& file) : file_(file) { file_.BeginGroup(); }
    ~SaveGroup() {
        if (!ended_) file_.EndGroup();
    }
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    /// Ends the group now; false when its saves could not be kept.
    bool End() {
        ended_ = true;
        return file_.EndGroup();
    }

private:
    SaveFile& file_;
    bool ended_ = false;
};

}  // namespace vortex
