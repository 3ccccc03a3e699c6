#include "StepBlend.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace vortex::app {

namespace {

// Objects keep their order in a scene (new ones are added at the end, removed ones leave a gap), so
// two lists are matched by walking them side by side. An object not found a little way ahead of
// the cursor is new; the cursor stays.
constexpr std::size_t kLookAhead = 64;

const StepBlend::Spot* Find(const std::vector<StepBlend::Spot>& spots, std::size_t& cursor, const GameObject* object) {
    const std::size_t end = std::min(spots.size(), cursor + kLookAhead);
    for (std::size_t i = cursor; i < end; ++i) {
        if (spots[i].object == object) {
            cursor = i + 1;
            return &spots[i];
        }
    }
    return nullptr;
}

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

void StepBlend::Collect(const Scene& scene, std::vector<Spot>& into) {
    for (const auto& object : scene.Objects()) {
        const Transform& t = object->transform();
        into.push_back({object.get(), object->Generation(), t.Parent(), t.LocalPosition(), t.LocalRotation(),
                        object->ActiveInHierarchy()});
    }
}

void StepBlend::Remember(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const long long frame = engine.time.SceneFrameCount();
    // A new scene (or the same one loaded again) starts with nothing to blend from.
    if (scene != scene_ || frame <= frame_) {
        now_.clear();
        scene_ = scene;
    }
    frame_ = frame;
    before_.swap(now_);
    now_.clear();
    Collect(engine.scenes.Persistent(), now_);
    if (scene) Collect(*scene, now_);
}

void StepBlend::ApplyTo(const Scene& scene, float blend, std::size_t& before, std::size_t& now) {
    for (const auto& object : scene.Objects()) {
        const Spot* last = Find(now_, now, object.get());
        if (!last) continue;
        const Spot* earlier = Find(before_, before, object.get());
        if (!earlier || !last->active || !earlier->active || last->generation != earlier->generation) continue;
        Transform& t = object->transform();
        // Anything changed since the last step was remembered (it should not have) is drawn as it is.
        if (object->Generation() != last->generation || t.Parent() != last->parent || earlier->parent != last->parent ||
            !Same(t.LocalPosition(), last->position) || !Same(t.LocalRotation(), last->rotation)) {
            continue;
        }
        const bool moved = !Same(earlier->position, last->position);
        const bool turned = !Same(earlier->rotation, last->rotation);
        if (!moved && !turned) continue;
        if (moved && Distance(earlier->position, last->position) > kLongestBlendedMove) continue;
        moved_.push_back({&t, last->position, last->rotation});
        if (moved) t.SetLocalPosition(Lerp(earlier->position, last->position, blend));
        if (turned) t.SetLocalRotation(Quaternion::Slerp(earlier->rotation, last->rotation, blend));
    }
}

int StepBlend::Apply(const Engine& engine, float blend) {
    moved_.clear();
    if (blend >= 1.0f || engine.ActiveScene() != scene_ || engine.time.SceneFrameCount() != frame_) return 0;
    std::size_t before = 0, now = 0;
    ApplyTo(engine.scenes.Persistent(), blend, before, now);
    if (const Scene* scene = engine.ActiveScene()) ApplyTo(*scene, blend, before, now);
    return static_cast<int>(moved_.size());
}

void StepBlend::Restore() {
    for (const Moved& m : moved_) {
        m.transform->SetLocalPosition(m.position);
        m.transform->SetLocalRotation(m.rotation);
    }
    moved_.clear();
}

void StepBlend::Clear() {
    scene_ = nullptr;
    frame_ = -1;
    before_.clear();
    now_.clear();
    moved_.clear();
}

}  // namespace vortex::app
