// A SQLite VFS for tests, layered over the system's, that knows what a disk would still hold after
// a power cut: a file's bytes as of its last sync, a file deleted only once its folder was synced.
// At every sync it records two pictures of the files it saw: what a power cut would leave, and what
// a kill of the process would leave (everything written so far). It also makes the Nth write or
// sync fail, as a full or failing disk does.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace vortex::test {

class PowerCutVfs {
public:
    /// Every file's content by path; no entry for a file that would not exist.
    using Picture = std::map<std::string, std::string>;
    struct Moment {
        Picture powerCut;  // synced bytes only
        Picture kill;      // every byte written
        int confirmed = 0; // what the test had confirmed before this moment
    };

    /// Registers as the default VFS for as long as it lives; files opened before keep theirs.
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    /// Clears the pictures and counters and starts recording at every sync. The files already in
    /// folder count as on the disk as they are now (open ones included).
    void StartRecording(const std::string& folder);
    void StopRecording() { recording_ = false; }
    const std::vector<Moment>& Moments() const { return moments_; }

    /// The test's count of confirmed changes, stored with every picture taken from now on.
    int confirmed = 0;
    /// One more change was confirmed: counts it and takes the pictures of this moment, the first
    /// one at which the change must survive.
    void Confirm() {
        ++confirmed;
        if (recording_) Record();
    }

    /// Makes the nth write (or sync) from now fail with code; 0 turns it off.
    void FailWriteAt(int n, int code);
    void FailSyncAt(int n, int code);
    int Writes() const { return writes_; }
    int Syncs() const { return syncs_; }

    /// Writes a picture into the files of folder as they would be found after the cut (paths
    /// are moved from their recorded folder to folder; -shm files are never kept).
    static void Restore(const Picture& picture, const std::string& fromFolder, const std::string& toFolder);

    // --- used by the VFS's own entry points ---
    void Opened(const std::string& path);
    void Synced(const std::string& path, std::string content);
    void Deleted(const std::string& path, bool folderSynced);
    bool FailThisWrite(int& code);
    bool FailThisSync(int& code);
    sqlite3_vfs* Base() const { return base_; }

private:
    void Record();

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs* self_ = nullptr;
    bool recording_ = false;
    std::map<std::string, std::optional<std::string>> durable_;  // nullopt: would not exist
    std::vector<Moment> moments_;
    int writes_ = 0, syncs_ = 0;
    int failWriteAt_ = 0, failWriteCode_ = 0, failSyncAt_ = 0, failSyncCode_ = 0;
};

}  // namespace vortex::test
