/*
 * Stands between SQLite and the system's VFS: the calls are passed down to the real files, and on
 * the way it tracks which bytes a sync has made durable. Opens, syncs and deletions update one map
 * from path to durable content, and a successful sync or deletion then stores a pair of pictures
 * built from that map and from the files as they are. Writes and syncs are counted too, so that a
 * chosen one can return an error instead of reaching the real file. Construct the object before
 * opening the databases to be watched, call StartRecording before the work to be pictured, and
 * close those databases before the object goes.
 */
#include "support/PowerCutVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace vortex::test {

namespace {

// SQLite hands the file methods only a sqlite3_file, so Write and Sync find the VFS object through
// this pointer. It holds the object constructed last, and null makes both pass straight through.
PowerCutVfs* active = nullptr;

// SQLite allocates szOsFile raw bytes and treats them as a sqlite3_file, so base must stay the
// first member. No constructor or destructor runs on that memory, which is why path is a pointer
// that Open creates and Close deletes.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// The -shm file is the index SQLite rebuilds from the write-ahead log, so it has no place in a
// picture of durable bytes.
bool IsShm(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, "-shm") == 0; }

// Gives nullopt for a file that cannot be opened and an empty string for an empty one. The read
// sees bytes that were written but not yet synced.
std::optional<std::string> ReadDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The wrapped file is closed before its memory is freed; SQLite frees the shim itself.
int Close(sqlite3_file* f) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    const int rc = shim->real->pMethods ? shim->real->pMethods->xClose(shim->real) : SQLITE_OK;
    sqlite3_free(shim->real);
    delete shim->path;
    return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
// A write chosen to fail returns before the real xWrite, so none of its bytes reach the file.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    int code = 0;
    if (active && active->FailThisWrite(code)) return code;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
// Neither counted nor pictured: the new size shows in powerCut content only after the file's next
// sync, but in the next kill picture whatever triggers it.
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
// A failed sync, forced or real, leaves the durable content as it was and takes no picture.
int Sync(sqlite3_file* f, int flags) {
    int code = 0;
    if (active && active->FailThisSync(code)) return code;
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    if (rc == SQLITE_OK && active) {
        const std::string& path = *reinterpret_cast<ShimFile*>(f)->path;
        // The whole file is read back, so everything written or truncated since its last sync
        // becomes durable together.
        active->Synced(path, ReadDisk(path).value_or(std::string()));
    }
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// No memory-mapped reads: every read goes through xRead, the same bytes the pictures hold.
const sqlite3_io_methods kMethods = {
    2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr};

// SQLite provides only the shim's memory; the real file object is allocated here with the size the
// system VFS asks for.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<PowerCutVfs*>(vfs->pAppData);
    sqlite3_vfs* base = self->Base();
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->base.pMethods = nullptr;
    shim->real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!shim->real) return SQLITE_NOMEM;
    std::memset(shim->real, 0, static_cast<std::size_t>(base->szOsFile));
    shim->path = new std::string(name ? name : "");
    // Must come before the real xOpen, which may create the file: a new file is then noted as
    // absent, and a power cut before its first sync leaves no trace of it.
    if (name) self->Opened(name);
    const int rc = base->xOpen(base, name, shim->real, flags, outFlags);
    // With pMethods still null SQLite does not call Close, so a failed open has to free both
    // allocations itself.
    if (rc != SQLITE_OK) {
        sqlite3_free(shim->real);
        delete shim->path;
        return rc;
    }
    shim->base.pMethods = &kMethods;
    return SQLITE_OK;
}
// The deletion is noted only once it has succeeded; a nonzero syncDir means the folder was synced
// with it.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* self = static_cast<PowerCutVfs*>(vfs->pAppData);
    const int rc = self->Base()->xDelete(self->Base(), name, syncDir);
    if (rc == SQLITE_OK) self->Deleted(name, syncDir != 0);
    return rc;
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xAccess(base, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xFullPathname(base, name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xDlOpen(base, name);
}
void DlError(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    base->xDlError(base, n, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xDlSym(base, handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    base->xDlClose(base, handle);
}
int Randomness(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xRandomness(base, n, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xSleep(base, micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xCurrentTime(base, out);
}
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xGetLastError ? base->xGetLastError(base, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* base = static_cast<PowerCutVfs*>(vfs->pAppData)->Base();
    return base->xCurrentTimeInt64(base, out);
}

}  // namespace

// The system's default VFS is looked up before this one is registered, otherwise base_ would point
// back to this object. Version 2 covers the methods up to xCurrentTimeInt64, and szOsFile counts
// the shim alone because Open allocates the real file.
PowerCutVfs::PowerCutVfs() {
    sqlite3_initialize();
    base_ = sqlite3_vfs_find(nullptr);
    self_ = new sqlite3_vfs{};
    self_->iVersion = 2;
    self_->szOsFile = static_cast<int>(sizeof(ShimFile));
    self_->mxPathname = base_->mxPathname;
    self_->zName = "powercut";
    self_->pAppData = this;
    self_->xOpen = Open;
    self_->xDelete = Delete;
    self_->xAccess = Access;
    self_->xFullPathname = FullPathname;
    self_->xDlOpen = DlOpen;
    self_->xDlError = DlError;
    self_->xDlSym = DlSym;
    self_->xDlClose = DlClose;
    self_->xRandomness = Randomness;
    self_->xSleep = Sleep;
    self_->xCurrentTime = CurrentTime;
    self_->xGetLastError = GetLastError;
    self_->xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(self_, 1);
    active = this;
}

// Unregisters before deleting self_ and makes the system VFS the default again. A connection still
// open through this VFS would keep a dangling pointer to it.
PowerCutVfs::~PowerCutVfs() {
    active = nullptr;
    sqlite3_vfs_unregister(self_);
    sqlite3_vfs_register(base_, 1);
    delete self_;
}

// Paths are compared as plain strings, so folder must be spelled as SQLite's full path names are,
// or one file gets two entries. Subfolders are not searched, and confirmed keeps its value.
void PowerCutVfs::StartRecording(const std::string& folder) {
    moments_.clear();
    durable_.clear();
    writes_ = syncs_ = 0;
    recording_ = true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && !IsShm(path)) durable_[path] = ReadDisk(path);
    }
}

// The target is an absolute count: after 7 writes, n = 2 sets it to 9, so the ninth write fails
// and the tenth goes through. As StartRecording sets the count back to zero, call this after it.
void PowerCutVfs::FailWriteAt(int n, int code) {
    failWriteAt_ = n > 0 ? writes_ + n : 0;
    failWriteCode_ = code;
}

// Works like FailWriteAt, with a count of its own, so a write failure and a sync failure can be
// set at the same time.
void PowerCutVfs::FailSyncAt(int n, int code) {
    failSyncAt_ = n > 0 ? syncs_ + n : 0;
    failSyncCode_ = code;
}

// Counts failed writes as well, and goes on counting while nothing is being recorded.
bool PowerCutVfs::FailThisWrite(int& code) {
    ++writes_;
    if (failWriteAt_ == 0 || writes_ != failWriteAt_) return false;
    code = failWriteCode_;
    return true;
}

bool PowerCutVfs::FailThisSync(int& code) {
    ++syncs_;
    if (failSyncAt_ == 0 || syncs_ != failSyncAt_) return false;
    code = failSyncCode_;
    return true;
}

// A path already known is left alone: reading it again on a reopen would count unsynced bytes as
// durable.
void PowerCutVfs::Opened(const std::string& path) {
    // A file first seen now is on the disk as it is (it was there before the recording).
    if (!recording_ || IsShm(path) || durable_.count(path)) return;
    durable_[path] = ReadDisk(path);
}

// A sync makes the file's existence durable along with its content, even if it was noted as absent
// when opened.
void PowerCutVfs::Synced(const std::string& path, std::string content) {
    if (!recording_ || IsShm(path)) return;
    durable_[path] = std::move(content);
    Record();
}

void PowerCutVfs::Deleted(const std::string& path, bool folderSynced) {
    if (!recording_ || IsShm(path)) return;
    // A file not seen before is already gone, so there is no content left that could come back.
    if (!durable_.count(path)) durable_[path] = std::nullopt;
    // Without a sync of its folder the deletion may not survive the cut: the file comes back.
    if (folderSynced) durable_[path] = std::nullopt;
    Record();
}

// For a file synced at 4096 bytes and since grown to 8192, powerCut gets the 4096 and kill the
// 8192. A file deleted without a folder sync is in powerCut but not in kill. Only paths in
// durable_ are looked at.
void PowerCutVfs::Record() {
    Moment moment;
    moment.confirmed = confirmed;
    for (const auto& [path, content] : durable_) {
        if (content) moment.powerCut[path] = *content;
        if (std::optional<std::string> now = ReadDisk(path)) moment.kill[path] = std::move(*now);
    }
    moments_.push_back(std::move(moment));
}

// With fromFolder /a and toFolder /b, the content of /a/x.db goes to /b/x.db. Files already in
// toFolder but not in the picture stay there, so start from an empty folder, or SQLite may find an
// old journal beside the database.
void PowerCutVfs::Restore(const Picture& picture, const std::string& fromFolder, const std::string& toFolder) {
    namespace fs = std::filesystem;
    fs::create_directories(toFolder);
    for (const auto& [path, content] : picture) {
        const fs::path relative = fs::path(path).lexically_relative(fromFolder);
        std::ofstream out(fs::path(toFolder) / relative, std::ios::binary | std::ios::trunc);
        out << content;
    }
}

}  // namespace vortex::test
