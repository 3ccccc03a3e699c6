// The player's save file on disk: one SQLite database holding one table of typed values. Every save
// is its own committed transaction (or one of a group that commits as one), so a value is durable
// the moment the call returns and a crash, a kill or a power cut never leaves a half-written value.
// A file that cannot be read (damaged, not a database, another program's database) is moved aside
// with a timestamp and a fresh one is started, so the game always has a working save file. A save
// of a newer version of the game is read but left exactly as it is.
#pragma once

#include "platform/core/Log.h"
#include "platform/save/SaveFile.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

// The database handles stay opaque here: only SqliteSaveFile.cpp sees the SQLite header.
struct sqlite3;
struct sqlite3_stmt;

namespace vortex {

class SqliteSaveFile;

/// The outcome of opening a save file: the file, or the reason there is none.
struct SaveFileOpenResult {
    std::unique_ptr<SqliteSaveFile> file;
    std::string error;  // set when file is empty

    bool Ok() const { return file != nullptr; }
};

class SqliteSaveFile : public SaveFile {
public:
    /// Name of the save file inside the player's data folder.
    static constexpr std::string_view kFileName = "save.db";

    /// Opens the database at path, creating it when missing. A file that cannot be read is moved
    /// aside as "<path>.corrupt-<timestamp>" (one log line) and a fresh one is started. Fails, with
    /// a reason and nothing moved, when the file cannot be opened at all (no permission, locked,
    /// disk full).
    static SaveFileOpenResult Open(const std::filesystem::path& path, Log& log);

    ~SqliteSaveFile() override;
    SqliteSaveFile(const SqliteSaveFile&) = delete;
    SqliteSaveFile& operator=(const SqliteSaveFile&) = delete;

    /// Where the database lives.
    const std::filesystem::path& Path() const { return path_; }

    bool HasKey(std::string_view key) const override;
    int LoadInt(std::string_view key, int defaultValue = 0) const override;
    void SaveInt(std::string_view key, int value) override;
    float LoadFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SaveFloat(std::string_view key, float value) override;
    bool LoadBool(std::string_view key, bool defaultValue = false) const override;
    void SaveBool(std::string_view key, bool value) override;
    std::string LoadString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SaveString(std::string_view key, std::string_view value) override;
    Vector3 LoadVector3(std::string_view key, Vector3 defaultValue = Vector3::Zero()) const override;
    void SaveVector3(std::string_view key, Vector3 value) override;
    DateTime LoadDateTime(std::string_view key, DateTime defaultValue = DateTime{}) const override;
    void SaveDateTime(std::string_view key, DateTime value) override;

    /// One transaction for the whole group: committed (and synced) at the end of the outermost
    /// group. A save that fails inside it fails the group: the rest is skipped and nothing of the
    /// group reaches the file.
    void BeginGroup() override;
    bool EndGroup() override;

    /// True when the file was written by a newer version of the game: it is read, never written
    /// and never moved aside.
    bool IsFromNewerVersion() const { return fromNewerVersion_; }

private:
    // How an attempt to open the file ended: usable, unreadable (move it aside), or blocked by the
    // environment (leave the file alone).
    enum class OpenOutcome { Opened, Unreadable, Failed };
    struct Bound;   // a value about to be written
    struct Stored;  // a value as read back

    SqliteSaveFile(std::filesystem::path path, Log& log);

    OpenOutcome Connect(std::string& reason);
    // Reopens a save of a newer version read-only, so nothing of this build can change it.
    OpenOutcome ConnectReadOnly(std::string& reason);
    // Logs a failed save (what failed, and why) and keeps the first reason for the player's notice.
    void SaveFailed(const std::string& what, const std::string& why);
    void Disconnect();
    // Closes the database, moves the unreadable file (and any journal of it) aside and opens a
    // fresh one; one log line says so.
    bool StartFresh(const std::string& reason, std::string& error);

    bool Store(std::string_view key, std::string_view type, const Bound& value);
    // True when key holds a value saved as type; a value of another type is reported once.
    bool Fetch(std::string_view key, std::string_view type, Stored& out) const;
    void ReportOnce(std::string_view key, const std::string& line) const;

    std::filesystem::path path_;
    Log* log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    mutable std::set<std::string, std::less<>> reportedKeys_;
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    bool fromNewerVersion_ = false;
};

/// Opens "save.db" inside folder, creating the folder when missing.
SaveFileOpenResult OpenSaveFileIn(const std::filesystem::path& folder, Log& log);

}  // namespace vortex
