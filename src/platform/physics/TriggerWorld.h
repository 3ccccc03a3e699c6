// The playfield's trigger contacts and ray queries. Every frame's contact step finds the pairs of
// colliders that overlap in the x/z plane and tells both sides once, when they start touching
// (a shot reaching a chain ball, a ball picking up a power-up, a projectile reaching the cannon).
// A uniform grid keeps the step cheap with hundreds of balls on the field; ray and area queries
// serve the beams and explosions.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayHit.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vortex {

class GameObject;
class Log;

class TriggerWorld {
public:
    explicit TriggerWorld(Log& log) : log_(&log) {}
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    /// The frame's trigger step: finds the overlapping pairs and delivers each pair that started
    /// touching since the last step, once, to every active component of both objects (the object
    /// with the lower id first). A handler may despawn, switch off or spawn things; a pair whose
    /// side stopped taking part before its turn is skipped, and colliders that appear during the
    /// step take part from the next one. Shapes that only touch at their edges do not overlap.
    /// Each pair of colliders is its own contact: an object with two colliders can hear two.
    void Step();

    /// Forgets every collider and contact (the scene is being unloaded).
    void Clear();

    /// Colliders hit by a ray in the x/z plane (the direction's y is ignored), nearest first, at
    /// most hits.size() of them, within maxDistance world units of origin. A collider the ray
    /// starts inside is not hit; an object with several colliders is hit once per collider. With
    /// a tag filter only objects carrying that tag count. Queries see where things stand now, not
    /// as of the last step. Returns the number of hits written.
    int Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::span<RayHit> hits,
                std::string_view tagFilter = {});

    /// The same for a circle of that radius (world units) swept along the ray: what a ball of that
    /// size would touch on its way, with distance the centre's travel to the first touch and point
    /// the centre there. A collider the circle overlaps at the origin is not hit. Radius 0 is a ray.
    int CircleCast(Vector3 origin, Vector3 direction, float radius, float maxDistance, std::span<RayHit> hits,
                   std::string_view tagFilter = {});

    /// Objects whose colliders overlap the circle (centre in the x/z plane, radius in world units),
    /// each object once, nearest collider centre first, at most out.size(); with a tag filter only
    /// objects carrying that tag. Returns the number written.
    int OverlapCircle(Vector3 centre, float radius, std::span<GameObject*> out,
                      std::string_view tagFilter = {});

    /// Side of a broad-phase grid cell in world units (default 2: two balls). Non-positive or
    /// non-finite values are refused with a log line.
    void SetCellSize(float worldUnits);
    float CellSize() const { return cellSize_; }

    /// Colliders registered (taking part or not).
    int ColliderCount() const;
    /// Pairs found touching by the last step (new and continuing, minus those skipped).
    int ContactCount() const { return static_cast<int>(contacts_.size()); }

    /// A collider whose shape covers more grid cells than this is tested against all others
    /// instead of being put in the grid (a very long wall would otherwise fill the grid).
    static constexpr int kMaxCellsPerCollider = 64;

private:
    friend class Collider;

    // A collider taking part in this step, with the shape it had at the step's start.
    struct Participant {
        Collider* collider;  // nullptr once the collider went away during the step
        ColliderShape shape;
        std::uint32_t serial;
        std::uint32_t epoch;
        std::uint32_t objectId;
        std::uint32_t group;
        int cellMinX, cellMinZ, cellMaxX, cellMaxZ;
        bool oversized;
    };
    // A switched-on collider as the step will see it, kept up to date as it changes (the
    // transform tells its colliders of every move), so a step reads one flat array.
    struct Body {
        Participant participant;
        ColliderForm form;  // the collider's own part of its shape, so a move needs only the transform
        bool enabled;       // the collider's own switch
        bool participates;  // enabled, active and not destroyed
        bool finite;        // the shape is usable
        bool stale;         // not worked out since the collider was switched on
    };
    struct CellEntry {
        std::uint64_t cell;
        std::uint32_t participant;
        std::uint32_t bucket;
    };
    // An overlapping pair of this step; first and second index participants, first has the lower serial.
    struct Pair {
        std::uint32_t first;
        std::uint32_t second;
        bool isNew;
        bool dropped;
    };
    // A contact kept from one step to the next: who touched, and in which activation of each.
    struct Contact {
        std::uint32_t firstSerial;
        std::uint32_t secondSerial;
        std::uint32_t firstEpoch;
        std::uint32_t secondEpoch;
    };
    struct QueryHit {
        Collider* collider;
        float distance;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Enable(Collider& collider);
    void Disable(Collider& collider);
    // Works the body of a switched-on collider out again after a change of the collider itself,
    // or after a move (a no-op for colliders that are switched off).
    void Refresh(Collider& collider);
    void Move(Collider& collider, bool rotationOnly);
    void Rebuild(Body& body, Collider& collider) const;
    void Place(Body& body, const GameObject& object) const;
    void CompactRegistry();
    void GatherParticipants();
    void FindPairs();
    // The grid of the gridded_ participants, the pairs inside it, and one participant's pairs with it.
    void BuildGrid();
    std::uint32_t BucketOf(int x, int z) const;
    void PairsWithinGrid();
    void PairsWithGrid(std::uint32_t participant);
    void TestPair(std::uint32_t a, std::uint32_t b);
    void MarkNewPairs();
    void DeliverNewPairs();
    bool StillTakesPart(std::uint32_t participant) const;
    // Calls OnTriggerEnter(other) on the object's active components; false if the world was cleared meanwhile.
    bool DeliverTo(GameObject& object, GameObject& other);
    void KeepContacts();
    bool ShapeOf(Collider& collider, ColliderShape& shape);
    int Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance, std::span<RayHit> hits,
             std::string_view tagFilter);
    // Logs a collider whose shape is not finite, once in its life.
    void ReportBadShape(Collider& collider);

    Log* log_;
    float cellSize_ = 2.0f;
    std::vector<Collider*> colliders_;  // registration order; holes are nullptr until compacted
    bool hasHoles_ = false;
    // The colliders switched on, in no particular order (every result is sorted by a full key):
    // the step and the queries walk these instead of every pooled collider.
    std::vector<Collider*> enabled_;
    std::vector<Body> bodies_;  // one for each of enabled_, in the same slots
    std::uint32_t nextSerial_ = 1;
    bool stepping_ = false;
    std::uint64_t clears_ = 0;

    // Reused from step to step so a steady frame allocates nothing.
    std::vector<Participant> participants_;
    std::vector<CellEntry> cells_;             // grouped by hash bucket
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> oversized_;
    std::vector<std::uint32_t> gridded_;   // participants in the grid
    std::vector<std::uint32_t> grouped_;   // participants of the largest contact group, tested against the grid
    std::vector<std::pair<std::uint32_t, std::uint32_t>> groupSizes_;  // (group, participants)
    std::uint32_t bucketMask_ = 0;       // hashed buckets
    bool dense_ = false;                 // one bucket per cell of the grid's rectangle
    int gridX0_ = 0, gridZ0_ = 0, gridX1_ = 0, gridZ1_ = 0;  // the rectangle, in cells
    long long gridWidth_ = 0;
    ColliderShape gridBounds_;           // bounds of everything in the grid (only its min/max are used)
    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> deliveryOrder_;
    std::vector<Contact> contacts_;      // sorted by (firstSerial, secondSerial)
    std::vector<Contact> nextContacts_;
    std::vector<QueryHit> queryHits_;
};

}  // namespace vortex
