/*
 * Wires one engine to the scene catalog, the event observer, the end watch and the optional
 * recorder. The constructor installs the callbacks, Load starts the recording and builds the
 * level, and RunFrame closes the recording once the end watch reports the run over.
 */
#include "replay/HeadlessLevel.h"

#include "platform/core/Scene.h"
#include "platform/files/BoundedFile.h"
#include "replay/Sha256.h"
#include "scoring/ScoreManager.h"

namespace vortex {

namespace {

// Level files are far smaller; the level reader refuses anything larger anyway.
constexpr std::size_t kMaxLevelFileBytes = 4u * 1024u * 1024u;

}  // namespace

// An empty result only means a failed read, since an empty file still hashes to 64 digits.
std::string HashLevelFile(const std::string& path, std::string& error) {
    BoundedFileResult file = ReadBoundedFile(path, kMaxLevelFileBytes);
    if (!file.Ok()) {
        error = file.error;
        return {};
    }
    return Sha256Hex(file.text);
}

HeadlessLevel::HeadlessLevel(SceneCatalog catalog, std::uint64_t seed)
    : catalog_(std::move(catalog)), seed_(seed), engine_(seed) {
    // The observer runs before the end watch, so during the deciding event it still sees the run
    // as not over.
    engine_.events.SetEmitObserver([this](std::string_view name, const Payload* payload) {
        if (observer_) observer_(engine_, name, payload);
        end_.OnEvent(name);
    });
    engine_.scenes.SetBuilder([this](Scene& scene, std::string& error) {
        // Leaving the level (a restart, the main menu) ends its run where it stands.
        if (loads_++ > 0) EndRecording();
        return catalog_.Build(scene, error);
    });
    engine_.scenes.SetSceneExists([this](int index) { return catalog_.SceneExists(index); });
    engine_.SetLatchObserver([this](const Input& input) {
        if (recorder_) recorder_->RecordFrame(input.Latched());
    });
}

bool HeadlessLevel::Load(int buildIndex, std::string& error) {
    if (recorder_) {
        const std::string hash = HashLevelFile(catalog_.LevelPath(buildIndex), error);
        if (hash.empty()) return false;
        // Begins before the scene is built, so the recorder is handed the save file before this
        // load's scene code can change it.
        recorder_->Begin(engine_.Save(), buildIndex, hash, seed_);
    }
    // Seeds again so that numbers drawn since construction do not shift the level's sequence.
    engine_.random.Seed(seed_);
    return engine_.scenes.LoadNow(buildIndex, &error);
}

void HeadlessLevel::RunFrame(float step) {
    engine_.RunFrame(step);
    ++frames_;
    if (Over() && recorder_ && recorder_->Recording()) recorder_->End(Result(), Score());
}

int HeadlessLevel::Score() const { return ScoreManager::instance ? ScoreManager::instance->currentScore : 0; }

void HeadlessLevel::EndRecording() {
    if (recorder_ && recorder_->Recording()) recorder_->End(Result(), Score());
}

}  // namespace vortex
