/*
 * Finds which flat shapes overlap in a frame, tells both objects of each new contact, and answers
 * ray, swept-circle and area queries. Colliders register first and are then enabled, which gives
 * them a slot shared by two parallel lists, enabled_ and bodies_; a body caches the world shape
 * and grid cells. Step copies the bodies into participants_, pairs them through a grid, compares
 * the pairs with last step's contacts_, delivers the new ones and stores the rest for next time.
 * Handlers may disable, remove or clear colliders meanwhile, which epochs, nulled pointers and the
 * clears_ counter reveal. Queries bypass the grid and read live transforms.
 */
#include "platform/physics/TriggerWorld.h"

#include "platform/core/Check.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vortex {

namespace {

using Kind = ColliderShape::Kind;

// Grid coordinates are clamped so far-off or huge shapes cannot overflow the cell arithmetic.
constexpr float kCellLimit = 1073741824.0f;  // 2^30

int CellOf(float coordinate, float cellsPerUnit) {
    const float scaled = coordinate * cellsPerUnit;
    if (scaled > -kCellLimit && scaled < kCellLimit) {
        // floor without a library call (every moved ball needs four): truncate, then step down
        // below a negative fraction. The comparison is exact: above 2^24 every float is whole.
        const int truncated = static_cast<int>(scaled);
        return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
    }
    // Far-off values take the slow path, because converting a float outside the range of int is
    // undefined. Clamping to 2^30 first keeps the cast defined, even when the multiplication
    // overflowed to infinity.
    const float cell = std::floor(scaled);
    return static_cast<int>(std::clamp(cell, -kCellLimit, kCellLimit));
}

std::uint64_t CellKey(int x, int z) {
    // Both halves go through uint32 first; otherwise a negative z would sign-extend and overwrite
    // the x half. Cell (1, -1) becomes 0x00000001ffffffff.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

std::uint32_t CellHash(int x, int z) {
    // The products are unsigned, so they wrap for large or negative cells instead of overflowing a
    // signed int.
    return (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(z) * 19349663u);
}

// The circle's centre in the box's own frame.
void ToBoxFrame(const ColliderShape& box, float x, float z, float& localX, float& localZ) {
    const float dx = x - box.centreX;
    const float dz = z - box.centreZ;
    // Dot products with the box's unit axes undo its turn, so the callers can treat the box as
    // axis-aligned around the origin.
    localX = dx * box.axisXx + dz * box.axisXz;
    localZ = dx * box.axisZx + dz * box.axisZz;
}

bool CircleOverlapsBox(const ColliderShape& circle, const ColliderShape& box) {
    float lx;
    float lz;
    ToBoxFrame(box, circle.centreX, circle.centreZ, lx, lz);
    // This case must come first: inside the box both gaps are 0, and 0 < 0 would make a circle of
    // radius 0 miss the box it lies in.
    if (std::fabs(lx) < box.halfX && std::fabs(lz) < box.halfZ) return true;  // centre inside
    // The gap runs from the nearest point of the box to the circle's centre. With half sizes of 1,
    // a centre at (1.5, 0) and a radius of 0.5, the gap is 0.5 and 0.25 < 0.25 fails, so mere
    // touching is no overlap.
    const float gapX = lx - std::clamp(lx, -box.halfX, box.halfX);
    const float gapZ = lz - std::clamp(lz, -box.halfZ, box.halfZ);
    return gapX * gapX + gapZ * gapZ < circle.radius * circle.radius;
}

// Half the box's extent along a unit axis.
float ProjectBox(const ColliderShape& box, float axisX, float axisZ) {
    // Each half size contributes by how far its axis leans along the given one. A square with half
    // sizes of 0.5, turned by 45 degrees, reaches 0.5 * 0.707 twice, about 0.707.
    return box.halfX * std::fabs(box.axisXx * axisX + box.axisXz * axisZ) +
           box.halfZ * std::fabs(box.axisZx * axisX + box.axisZz * axisZ);
}

bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    // Two rectangles are apart exactly when one of their four edge directions separates them.
    const float dx = b.centreX - a.centreX;
    const float dz = b.centreZ - a.centreZ;
    const float axes[4][2] = {{a.axisXx, a.axisXz}, {a.axisZx, a.axisZz}, {b.axisXx, b.axisXz}, {b.axisZx, b.axisZz}};
    for (const auto& axis : axes) {
        const float distance = std::fabs(dx * axis[0] + dz * axis[1]);
        // Equality counts as separated, which keeps boxes that share only an edge from touching.
        if (distance >= ProjectBox(a, axis[0], axis[1]) + ProjectBox(b, axis[0], axis[1])) return false;
    }
    return true;
}

// Touching edges do not count: balls of a chain sit exactly one diameter apart.
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        const float dx = a.centreX - b.centreX;
        const float dz = a.centreZ - b.centreZ;
        const float reach = a.radius + b.radius;
        // Comparing squares gives the same answer as comparing distances and saves the square
        // root.
        return dx * dx + dz * dz < reach * reach;
    }
    if (a.kind == Kind::Circle) return CircleOverlapsBox(a, b);
    if (b.kind == Kind::Circle) return CircleOverlapsBox(b, a);
    return BoxesOverlap(a, b);
}

bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b) {
    // This is a coarse filter before the exact test. It lets equal edges through, and
    // ShapesOverlap then rejects shapes that merely touch.
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ && b.minZ <= a.maxZ;
}

// Distance along a unit ray to where it enters the shape; false when it misses within maxDistance
// or starts inside.
bool RayEnters(const ColliderShape& shape, float ox, float oz, float dx, float dz, float maxDistance, float& t) {
    if (shape.kind == Kind::Circle) {
        const float mx = ox - shape.centreX;
        const float mz = oz - shape.centreZ;
        // With a unit direction, the entry solves t^2 + 2bt + c = 0. An origin 5 units in front of
        // the centre of a circle of radius 1 gives b = -5, c = 24 and a discriminant of 1, so t =
        // 5 - 1 = 4.
        const float c = mx * mx + mz * mz - shape.radius * shape.radius;
        if (c <= 0.0f) return false;
        const float b = mx * dx + mz * dz;
        if (b > 0.0f) return false;  // outside and heading away
        const float discriminant = b * b - c;
        if (discriminant < 0.0f) return false;
        t = -b - std::sqrt(discriminant);
    } else {
        float lx;
        float lz;
        ToBoxFrame(shape, ox, oz, lx, lz);
        if (std::fabs(lx) < shape.halfX && std::fabs(lz) < shape.halfZ) return false;
        const float localD[2] = {dx * shape.axisXx + dz * shape.axisXz, dx * shape.axisZx + dz * shape.axisZz};
        const float localO[2] = {lx, lz};
        const float half[2] = {shape.halfX, shape.halfZ};
        // The ray is inside the box while it is between both pairs of opposite edges. enter is the
        // latest entry and leave the earliest exit, so the ray misses once enter passes leave.
        // Starting 5 units before the centre of a box with a half size of 1, heading straight at
        // it, gives 4 and 6.
        float enter = 0.0f;
        float leave = maxDistance;
        for (int i = 0; i < 2; ++i) {
            // A ray parallel to these edges never crosses them, and dividing by its near-zero
            // component would be meaningless. It either stays between them for its whole length or
            // misses.
            if (std::fabs(localD[i]) < 1e-9f) {
                if (std::fabs(localO[i]) > half[i]) return false;
                continue;
            }
            float t1 = (-half[i] - localO[i]) / localD[i];
            float t2 = (half[i] - localO[i]) / localD[i];
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
            if (enter > leave) return false;
        }
        t = enter;
    }
    return t >= 0.0f && t <= maxDistance;
}

// The same for a circle of radius r swept along the ray. A circle grows by r; a box grows into a
// rounded box, which is two boxes (one widened by r on each axis) and a circle of radius r on each
// corner, so its entry is the nearest entry into any of the six.
bool CircleEnters(const ColliderShape& shape, float r, float ox, float oz, float dx, float dz, float maxDistance,
                  float& t) {
    if (r <= 0.0f) return RayEnters(shape, ox, oz, dx, dz, maxDistance, t);
    if (shape.kind == Kind::Circle) {
        // Only the radius grows. The copied bounds go out of date, but RayEnters does not read
        // them.
        ColliderShape grown = shape;
        grown.radius += r;
        return RayEnters(grown, ox, oz, dx, dz, maxDistance, t);
    }
    ColliderShape start;
    start.centreX = ox;
    start.centreZ = oz;
    start.radius = r;
    // Starting in contact is a miss, as for a plain ray. The parts below cannot decide this alone:
    // an origin inside one widened box may still enter the other one further along and report a
    // false hit.
    if (CircleOverlapsBox(start, shape)) return false;
    bool entered = false;
    auto tryPart = [&](const ColliderShape& part) {
        float partT = 0.0f;
        // The parts overlap each other, so the smallest distance is where the rounded outline
        // begins. t is written only on a hit.
        if (RayEnters(part, ox, oz, dx, dz, maxDistance, partT) && (!entered || partT < t)) {
            t = partT;
            entered = true;
        }
    };
    ColliderShape wide = shape;
    wide.halfX += r;
    tryPart(wide);
    ColliderShape deep = shape;
    deep.halfZ += r;
    tryPart(deep);
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) {
            ColliderShape corner;
            // The corner is reached from the box's centre along its own axes, so it follows the
            // box's turn. The new shape is a circle by default.
            corner.centreX = shape.centreX + sx * shape.halfX * shape.axisXx + sz * shape.halfZ * shape.axisZx;
            corner.centreZ = shape.centreZ + sx * shape.halfX * shape.axisXz + sz * shape.halfZ * shape.axisZz;
            corner.radius = r;
            tryPart(corner);
        }
    }
    return entered;
}

}  // namespace

// Colliders may outlive the world. Clearing their back pointers keeps their destructors and
// transform callbacks from calling into it. Registry entries can be null where a collider was
// unregistered.
TriggerWorld::~TriggerWorld() {
    for (Collider* c : colliders_) {
        if (c) c->world_ = nullptr;
    }
    for (Collider* c : enabled_) c->enabledSlot_ = Collider::kNotEnabled;
}

// Registering twice changes nothing. It only makes the collider known; Enable is what puts it into
// steps and queries. Clear does not restart nextSerial_, so a collider registered afterwards does
// not take over an earlier one's serial.
void TriggerWorld::Register(Collider& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    collider.index_ = static_cast<std::uint32_t>(colliders_.size());
    collider.serial_ = nextSerial_++;
    colliders_.push_back(&collider);
}

void TriggerWorld::Enable(Collider& collider) {
    if (collider.enabledSlot_ != Collider::kNotEnabled) return;
    collider.enabledSlot_ = static_cast<std::uint32_t>(enabled_.size());
    enabled_.push_back(&collider);
    // The body must land in the same slot as the collider in enabled_. It is only marked stale
    // here; Rebuild fills it at the next change, move or step, and nothing may use its form or
    // shape before that.
    Body& body = bodies_.emplace_back();
    body.stale = true;
}

void TriggerWorld::Disable(Collider& collider) {
    const std::uint32_t slot = collider.enabledSlot_;
    if (slot == Collider::kNotEnabled) return;
    if (slot < enabled_.size() && enabled_[slot] == &collider) {
        // The last entry fills the gap, so removal costs the same however long the list is. With
        // A, B and C in slots 0, 1 and 2, disabling A moves C to slot 0 and leaves B alone. Slot
        // order therefore changes over time, and results that need a stable order sort by serial.
        enabled_[slot] = enabled_.back();
        enabled_[slot]->enabledSlot_ = slot;
        enabled_.pop_back();
        bodies_[slot] = bodies_.back();
        bodies_.pop_back();
    }
    // This must follow the swap: when the collider is itself the last entry, the swap writes its
    // old slot back into it.
    collider.enabledSlot_ = Collider::kNotEnabled;
}

void TriggerWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) return;
    Disable(collider);
    collider.world_ = nullptr;
    if (collider.index_ < colliders_.size() && colliders_[collider.index_] == &collider) {
        // A hole is left instead of erasing, because erasing would shift the index_ of the
        // colliders behind it. The next GatherParticipants closes the holes.
        colliders_[collider.index_] = nullptr;
        hasHoles_ = true;
    }
    // A collider can only vanish mid-step if a handler tore its scene down; forget it for the rest.
    if (stepping_) {
        for (Participant& p : participants_) {
            if (p.collider == &collider) p.collider = nullptr;
        }
    }
}

void TriggerWorld::CompactRegistry() {
    std::size_t kept = 0;
    // Compacts in place and keeps the order. The write position never passes the read position, so
    // no unread entry is overwritten.
    for (Collider* c : colliders_) {
        if (!c) continue;
        c->index_ = static_cast<std::uint32_t>(kept);
        colliders_[kept++] = c;
    }
    colliders_.resize(kept);
    hasHoles_ = false;
}

// Forgets the colliders without destroying them, and keeps the cell size. It may run inside a
// handler while a step is under way.
void TriggerWorld::Clear() {
    for (Collider* c : colliders_) {
        if (c) c->world_ = nullptr;
    }
    for (Collider* c : enabled_) c->enabledSlot_ = Collider::kNotEnabled;
    enabled_.clear();
    bodies_.clear();
    colliders_.clear();
    hasHoles_ = false;
    contacts_.clear();
    nextContacts_.clear();
    participants_.clear();
    cells_.clear();
    oversized_.clear();
    pairs_.clear();
    deliveryOrder_.clear();
    // DeliverTo and Step compare this counter with the value they started from; that is how they
    // learn that the lists they were using have been emptied.
    ++clears_;
}

// Counts registered colliders, enabled or not, and skips the holes left by Unregister.
int TriggerWorld::ColliderCount() const {
    int n = 0;
    for (const Collider* c : colliders_) n += c ? 1 : 0;
    return n;
}

void TriggerWorld::SetCellSize(float worldUnits) {
    if (!std::isfinite(worldUnits) || worldUnits <= 0.0f) {
        log_->Write(
            LogSeverity::Warning, "TriggerWorld",
            "trigger grid cell size " + std::to_string(worldUnits) + " refused; keeping " + std::to_string(cellSize_));
        return;
    }
    cellSize_ = worldUnits;
    for (Body& body : bodies_) body.stale = true;  // their grid cells change
}

// Queries build the shape from the transform as it is now rather than from the cached body, which
// may still be stale.
bool TriggerWorld::ShapeOf(Collider& collider, ColliderShape& shape) {
    collider.FillWorldShape(shape);
    if (shape.IsFinite()) return true;
    ReportBadShape(collider);
    return false;
}

void TriggerWorld::ReportBadShape(Collider& collider) {
    // The flag limits this to one log line per collider; otherwise a broken transform would log
    // again in every step.
    if (collider.reportedBadShape_) return;
    collider.reportedBadShape_ = true;
    log_->Write(LogSeverity::Warning, "TriggerWorld",
                std::string(collider.KindName()) + " collider on " + collider.gameObject().Name() +
                    " has a non-finite position, scale or size; it touches nothing until that is fixed");
}

void TriggerWorld::Step() {
    // Only the frame steps the triggers; a handler that steps them again would walk a moving list.
    if (!VORTEX_CHECK(!stepping_)) return;
    stepping_ = true;
    // The phases hand over indices: pairs_ points into participants_ and deliveryOrder_ into
    // pairs_. Their order is therefore fixed, and participants_ must keep its size and order until
    // the contacts are stored.
    const std::uint64_t clearsAtStart = clears_;
    GatherParticipants();
    FindPairs();
    MarkNewPairs();
    DeliverNewPairs();
    // A handler that unloaded the scene has already emptied everything.
    if (clears_ == clearsAtStart) KeepContacts();
    stepping_ = false;
}

void TriggerWorld::Refresh(Collider& collider) {
    const std::uint32_t slot = collider.enabledSlot_;
    // The size check also turns away a collider that is not enabled, since kNotEnabled is larger
    // than any slot in use. Such a collider needs no refresh, as enabling it creates a stale body.
    if (collider.world_ != this || slot >= bodies_.size()) return;
    Rebuild(bodies_[slot], collider);
}

void TriggerWorld::Move(Collider& collider, bool rotationOnly) {
    const std::uint32_t slot = collider.enabledSlot_;
    if (collider.world_ != this || slot >= bodies_.size()) return;
    Body& body = bodies_[slot];
    // A stale body has no usable form yet, or cells of an old size, so placing it is not enough.
    // Otherwise a move keeps the cached form and only recomputes the shape and cells.
    if (body.stale) {
        Rebuild(body, collider);
        return;
    }
    // A centred circle looks the same however it is turned.
    if (rotationOnly && body.form.kind == Kind::Circle && body.form.center.x == 0.0f && body.form.center.z == 0.0f) return;
    Place(body, collider.gameObject());
}

// Copies everything the step needs from the collider, so that later moves and the step itself need
// not ask it again. A size, offset or group change has to come through here to take effect in the
// step.
void TriggerWorld::Rebuild(Body& body, Collider& collider) const {
    body.stale = false;
    body.form = collider.Form();
    body.enabled = collider.Enabled();
    Participant& p = body.participant;
    p.collider = &collider;
    p.serial = collider.serial_;
    // OnDisable raises the collider's epoch, so a copy taken earlier can be recognised as
    // belonging to a past activation.
    p.epoch = collider.epoch_;
    p.objectId = collider.gameObject().Id();
    p.group = collider.contactGroup_;
    Place(body, collider.gameObject());
}

void TriggerWorld::Place(Body& body, const GameObject& object) const {
    // The same as the collider's own Participates(), from what the body keeps.
    body.participates = body.enabled && object.ActiveInHierarchy() && !object.IsDestroyed();
    Participant& p = body.participant;
    PlaceShape(body.form, object.transform(), p.shape);
    body.finite = p.shape.IsFinite();
    // Cells cannot be computed from NaN, so they and the oversized flag keep their old values.
    // GatherParticipants skips such a body before either is used.
    if (!body.finite) return;
    const float cellsPerUnit = 1.0f / cellSize_;
    // Both ends are inclusive. With a cell size of 1, bounds of 0.2 to 2.5 in x and -0.5 to 0.5 in
    // z cover cells 0 to 2 and -1 to 0, which makes 3 * 2 = 6 cells.
    p.cellMinX = CellOf(p.shape.minX, cellsPerUnit);
    p.cellMinZ = CellOf(p.shape.minZ, cellsPerUnit);
    p.cellMaxX = CellOf(p.shape.maxX, cellsPerUnit);
    p.cellMaxZ = CellOf(p.shape.maxZ, cellsPerUnit);
    // The count needs 64 bits: a clamped shape can span 2^31 + 1 cells per axis, too many for an
    // int, while the product of two such spans, about 4.6e18, still fits a long long.
    const long long cellCount = (static_cast<long long>(p.cellMaxX) - p.cellMinX + 1) *
                                (static_cast<long long>(p.cellMaxZ) - p.cellMinZ + 1);
    // Entering a huge shape into each of its cells would swamp the grid, so FindPairs tests it
    // directly against the other participants.
    p.oversized = cellCount > kMaxCellsPerCollider;
}

void TriggerWorld::GatherParticipants() {
    if (hasHoles_) CompactRegistry();
    participants_.clear();
    for (std::size_t slot = 0; slot < bodies_.size(); ++slot) {
        Body& body = bodies_[slot];
        // Catches bodies that were enabled, or hit by a cell size change, and have not been
        // rebuilt since.
        if (body.stale) Rebuild(body, *enabled_[slot]);
        if (!body.participates) continue;
        if (!body.finite) {
            ReportBadShape(*enabled_[slot]);
            continue;
        }
        // Participants are copies, so a handler that enables or disables colliders can reorder
        // bodies_ without disturbing the pairs being delivered.
        participants_.push_back(body.participant);
    }
}

void TriggerWorld::FindPairs() {
    oversized_.clear();
    pairs_.clear();
    gridded_.clear();
    grouped_.clear();
    // Chains are most of the field and never touch themselves. The largest contact group (the
    // longest chain) stays out of the grid: each of its colliders looks up the cells it covers,
    // so its balls are never paired with each other, not even as candidates.
    groupSizes_.clear();
    for (const Participant& p : participants_) {
        if (p.oversized || p.group == 0) continue;
        auto known = std::find_if(groupSizes_.begin(), groupSizes_.end(),
                                  [&p](const std::pair<std::uint32_t, std::uint32_t>& g) { return g.first == p.group; });
        if (known == groupSizes_.end()) {
            groupSizes_.emplace_back(p.group, 1);
        } else {
            ++known->second;
        }
    }
    std::uint32_t probing = 0;
    std::uint32_t largest = 0;
    for (const auto& [group, size] : groupSizes_) {
        // On a tie the group met first wins. With 40 balls in group 7, 25 in group 9 and 30
        // ungrouped colliders, group 7 probes a grid that holds the other 55.
        if (size > largest) {
            largest = size;
            probing = group;
        }
    }
    // Each participant goes into exactly one list. Testing probing against 0 matters when there
    // are no groups, because ungrouped colliders would otherwise match it and leave the grid
    // empty.
    for (std::uint32_t i = 0; i < participants_.size(); ++i) {
        const Participant& p = participants_[i];
        if (p.oversized) {
            oversized_.push_back(i);
        } else if (probing != 0 && p.group == probing) {
            grouped_.push_back(i);
        } else {
            gridded_.push_back(i);
        }
    }
    BuildGrid();
    PairsWithinGrid();
    if (!cells_.empty()) {
        // Only a collider within the grid's overall bounds can touch anything in it.
        for (std::uint32_t g : grouped_) {
            if (BoundsOverlap(participants_[g].shape, gridBounds_)) PairsWithGrid(g);
        }
    }
    for (std::uint32_t big : oversized_) {
        for (std::uint32_t j = 0; j < participants_.size(); ++j) {
            // Two oversized shapes would meet twice, once from each side. If 2 and 5 are both
            // oversized, the pair is tested when big is 2 and skipped when big is 5.
            if (j == big || (participants_[j].oversized && j < big)) continue;
            TestPair(big, j);
        }
    }
}

std::uint32_t TriggerWorld::BucketOf(int x, int z) const {
    // The mask works as a remainder only because the hashed bucket count is a power of two.
    // Different cells may land in one bucket, so readers must compare cell keys as well.
    if (!dense_) return CellHash(x, z) & bucketMask_;
    // Rows of x cells follow each other along z. With the rectangle starting at (-2, 1) and 5
    // cells wide, cell (0, 3) is bucket 2 * 5 + 2 = 12. Cells outside the rectangle must not be
    // passed in.
    return static_cast<std::uint32_t>((static_cast<long long>(z) - gridZ0_) * gridWidth_ + (x - gridX0_));
}

void TriggerWorld::BuildGrid() {
    cells_.clear();
    // Counting sort of (cell, collider) entries into buckets: linear in the number of entries,
    // and each bucket lists its colliders in the order they were gathered. A playfield is
    // compact, so the buckets are mostly the cells of the rectangle the grid covers; far-flung
    // shapes fall back to hashed buckets.
    std::size_t total = 0;
    gridBounds_ = ColliderShape{};
    for (std::size_t k = 0; k < gridded_.size(); ++k) {
        const Participant& p = participants_[gridded_[k]];
        // Oversized shapes were sorted out earlier, so the int spans here stay small.
        total += static_cast<std::size_t>(p.cellMaxX - p.cellMinX + 1) * static_cast<std::size_t>(p.cellMaxZ - p.cellMinZ + 1);
        gridBounds_.minX = k == 0 ? p.shape.minX : std::min(gridBounds_.minX, p.shape.minX);
        gridBounds_.minZ = k == 0 ? p.shape.minZ : std::min(gridBounds_.minZ, p.shape.minZ);
        gridBounds_.maxX = k == 0 ? p.shape.maxX : std::max(gridBounds_.maxX, p.shape.maxX);
        gridBounds_.maxZ = k == 0 ? p.shape.maxZ : std::max(gridBounds_.maxZ, p.shape.maxZ);
        gridX0_ = k == 0 ? p.cellMinX : std::min(gridX0_, p.cellMinX);
        gridZ0_ = k == 0 ? p.cellMinZ : std::min(gridZ0_, p.cellMinZ);
        gridX1_ = k == 0 ? p.cellMaxX : std::max(gridX1_, p.cellMaxX);
        gridZ1_ = k == 0 ? p.cellMaxZ : std::max(gridZ1_, p.cellMaxZ);
    }
    const long long area = gridded_.empty() ? 0 : (static_cast<long long>(gridX1_) - gridX0_ + 1) *
                                                      (static_cast<long long>(gridZ1_) - gridZ0_ + 1);
    // The rectangle may have up to four cells per entry, or 64 if that is more. With 100 entries,
    // a 20 by 20 area is dense, while 30 by 20 exceeds 400 cells and is hashed.
    dense_ = !gridded_.empty() && area <= std::max<long long>(64, 4 * static_cast<long long>(total));
    std::size_t bucketCount = 64;
    if (dense_) {
        gridWidth_ = gridX1_ - gridX0_ + 1;
        bucketCount = static_cast<std::size_t>(area);
    } else {
        while (bucketCount < 2 * total) bucketCount <<= 1;
        // Doubling from 64 keeps the count a power of two, as the mask requires: 100 entries give
        // 256 buckets and a mask of 255.
        bucketMask_ = static_cast<std::uint32_t>(bucketCount - 1);
    }
    // Counts go one place to the right, so the running sum turns them into starting positions.
    // Bucket counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and add up to 0, 2, 2, 5.
    bucketStart_.assign(bucketCount + 1, 0);
    for (std::uint32_t i : gridded_) {
        const Participant& p = participants_[i];
        for (int x = p.cellMinX; x <= p.cellMaxX; ++x) {
            for (int z = p.cellMinZ; z <= p.cellMaxZ; ++z) ++bucketStart_[BucketOf(x, z) + 1];
        }
    }
    for (std::size_t b = 1; b <= bucketCount; ++b) bucketStart_[b] += bucketStart_[b - 1];
    cells_.resize(total);
    for (std::uint32_t i : gridded_) {
        const Participant& p = participants_[i];
        for (int x = p.cellMinX; x <= p.cellMaxX; ++x) {
            for (int z = p.cellMinZ; z <= p.cellMaxZ; ++z) {
                const std::uint32_t bucket = BucketOf(x, z);
                cells_[bucketStart_[bucket]++] = {CellKey(x, z), i, bucket};
            }
        }
    }
    // bucketStart_[b] is now where bucket b ends, and so where bucket b + 1 begins.
}

void TriggerWorld::PairsWithinGrid() {
    // Entries of one bucket lie next to each other after the counting sort, so each run from begin
    // to end is one bucket.
    for (std::size_t begin = 0; begin < cells_.size();) {
        std::size_t end = begin + 1;
        while (end < cells_.size() && cells_[end].bucket == cells_[begin].bucket) ++end;
        for (std::size_t i = begin; i < end; ++i) {
            const Participant& a = participants_[cells_[i].participant];
            for (std::size_t j = i + 1; j < end; ++j) {
                // Different cells can share a bucket.
                if (cells_[j].cell != cells_[i].cell) continue;
                const Participant& b = participants_[cells_[j].participant];
                if (a.group != 0 && a.group == b.group) continue;
                // Two shapes share every cell of their common range; test them in its first one only.
                const int homeX = std::max(a.cellMinX, b.cellMinX);
                const int homeZ = std::max(a.cellMinZ, b.cellMinZ);
                // If a covers x cells 0 to 2 and b covers 1 to 3 in the same row, they meet in
                // cells 1 and 2. Their first common cell is 1, so the meeting in 2 is skipped and
                // the pair is recorded once.
                if (CellKey(homeX, homeZ) != cells_[i].cell) continue;
                TestPair(cells_[i].participant, cells_[j].participant);
            }
        }
        begin = end;
    }
}

void TriggerWorld::PairsWithGrid(std::uint32_t index) {
    const Participant& a = participants_[index];
    // A dense grid has no buckets beyond its rectangle.
    const int fromX = dense_ ? std::max(a.cellMinX, gridX0_) : a.cellMinX;
    const int toX = dense_ ? std::min(a.cellMaxX, gridX1_) : a.cellMaxX;
    const int fromZ = dense_ ? std::max(a.cellMinZ, gridZ0_) : a.cellMinZ;
    const int toZ = dense_ ? std::min(a.cellMaxZ, gridZ1_) : a.cellMaxZ;
    for (int x = fromX; x <= toX; ++x) {
        for (int z = fromZ; z <= toZ; ++z) {
            const std::uint64_t key = CellKey(x, z);
            const std::uint32_t bucket = BucketOf(x, z);
            const std::uint32_t end = bucketStart_[bucket];
            // Filling the buckets moved each start to its bucket's end, so a bucket begins where
            // the one before it ends, and the first begins at 0.
            for (std::uint32_t k = bucket == 0 ? 0 : bucketStart_[bucket - 1]; k < end; ++k) {
                if (cells_[k].cell != key) continue;
                const Participant& b = participants_[cells_[k].participant];
                // The same once-only rule as within the grid. Clamping the range cannot lose the
                // first common cell, because b lies wholly inside the grid's rectangle.
                if (CellKey(std::max(a.cellMinX, b.cellMinX), std::max(a.cellMinZ, b.cellMinZ)) != key) continue;
                TestPair(index, cells_[k].participant);
            }
        }
    }
}

void TriggerWorld::TestPair(std::uint32_t a, std::uint32_t b) {
    const Participant& pa = participants_[a];
    const Participant& pb = participants_[b];
    // Colliders of one object do not touch each other. The group test is repeated here because
    // oversized shapes arrive without passing the grid's own check.
    if (pa.objectId == pb.objectId || (pa.group != 0 && pa.group == pb.group)) return;
    if (!BoundsOverlap(pa.shape, pb.shape) || !ShapesOverlap(pa.shape, pb.shape)) return;
    // The lower serial goes first, whichever way the pair was found, so it matches the key under
    // which contacts_ stores it.
    if (pa.serial < pb.serial) {
        pairs_.push_back({a, b, false, false});
    } else {
        pairs_.push_back({b, a, false, false});
    }
}

void TriggerWorld::MarkNewPairs() {
    deliveryOrder_.clear();
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        const Participant& first = participants_[pair.first];
        const Participant& second = participants_[pair.second];
        // The binary search relies on KeepContacts having sorted contacts_ by first and then
        // second serial.
        const auto found = std::lower_bound(
            contacts_.begin(), contacts_.end(), std::make_pair(first.serial, second.serial),
            [](const Contact& c, const std::pair<std::uint32_t, std::uint32_t>& key) {
                return c.firstSerial != key.first ? c.firstSerial < key.first : c.secondSerial < key.second;
            });
        // A contact from an earlier activation of either side (pooled and spawned again) is over.
        const bool continuing = found != contacts_.end() && found->firstSerial == first.serial &&
                                found->secondSerial == second.serial && found->firstEpoch == first.epoch &&
                                found->secondEpoch == second.epoch;
        pair.isNew = !continuing;
        if (pair.isNew) deliveryOrder_.push_back(i);
    }
    // Handlers run in an order that does not depend on slots or cells. Pairs of objects (3, 9),
    // (5, 4) and (3, 7) are delivered as (3, 7), (3, 9), (4, 5); the serials decide between
    // several colliders of the same two objects.
    std::sort(deliveryOrder_.begin(), deliveryOrder_.end(), [this](std::uint32_t l, std::uint32_t r) {
        const Participant& l1 = participants_[pairs_[l].first];
        const Participant& l2 = participants_[pairs_[l].second];
        const Participant& r1 = participants_[pairs_[r].first];
        const Participant& r2 = participants_[pairs_[r].second];
        const std::uint32_t lLow = std::min(l1.objectId, l2.objectId);
        const std::uint32_t rLow = std::min(r1.objectId, r2.objectId);
        if (lLow != rLow) return lLow < rLow;
        const std::uint32_t lHigh = std::max(l1.objectId, l2.objectId);
        const std::uint32_t rHigh = std::max(r1.objectId, r2.objectId);
        if (lHigh != rHigh) return lHigh < rHigh;
        if (l1.serial != r1.serial) return l1.serial < r1.serial;
        return l2.serial < r2.serial;
    });
}

bool TriggerWorld::StillTakesPart(std::uint32_t participant) const {
    const Participant& p = participants_[participant];
    // The pointer is null once the collider was unregistered during the step. The epoch catches
    // one that was switched off and on again, which Participates alone would accept.
    return p.collider && p.collider->Participates() && p.collider->epoch_ == p.epoch;
}

bool TriggerWorld::DeliverTo(GameObject& object, GameObject& other) {
    const std::uint64_t clearsAtStart = clears_;
    // Components added by a handler during this delivery did not see the contact happen.
    const std::size_t count = object.Components().size();
    // The size is read again on each pass because a handler may also remove components, which
    // would leave the first count too high.
    for (std::size_t i = 0; i < count && i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (!component.IsActiveAndEnabled()) continue;
        component.OnTriggerEnter(other);
        // The handler may have unloaded the scene: nothing of it may be touched any more.
        if (clears_ != clearsAtStart) return false;
    }
    return true;
}

void TriggerWorld::DeliverNewPairs() {
    for (std::size_t k = 0; k < deliveryOrder_.size(); ++k) {
        const std::uint32_t index = deliveryOrder_[k];
        const std::uint32_t first = pairs_[index].first;
        const std::uint32_t second = pairs_[index].second;
        // A side despawned or switched off by an earlier handler misses its remaining contacts;
        // dropping the pair lets the same (pooled) object touch this one again later.
        if (!StillTakesPart(first) || !StillTakesPart(second)) {
            pairs_[index].dropped = true;
            continue;
        }
        const bool firstIsLower = participants_[first].objectId < participants_[second].objectId;
        // The object with the lower id hears of the contact first, whichever collider registered
        // earlier.
        GameObject& lower = participants_[firstIsLower ? first : second].collider->gameObject();
        GameObject& higher = participants_[firstIsLower ? second : first].collider->gameObject();
        // False means the world was cleared, so pairs_ and participants_ are empty and the indices
        // held here no longer point to anything.
        if (!DeliverTo(lower, higher)) return;
        // The first object's handler may have removed either side, in which case the other object
        // is not told at all.
        if (!StillTakesPart(first) || !StillTakesPart(second)) {
            pairs_[index].dropped = true;
            continue;
        }
        if (!DeliverTo(higher, lower)) return;
        if (!StillTakesPart(first) || !StillTakesPart(second)) pairs_[index].dropped = true;
    }
}

// Stores the pairs that overlapped in this step, new or continuing. A pair that has come apart is
// not among them, so touching again counts as new. If a side of a continuing pair is switched off
// later, its changed epoch ends the contact.
void TriggerWorld::KeepContacts() {
    nextContacts_.clear();
    for (const Pair& pair : pairs_) {
        if (pair.dropped) continue;
        const Participant& first = participants_[pair.first];
        const Participant& second = participants_[pair.second];
        nextContacts_.push_back({first.serial, second.serial, first.epoch, second.epoch});
    }
    std::sort(nextContacts_.begin(), nextContacts_.end(), [](const Contact& a, const Contact& b) {
        return a.firstSerial != b.firstSerial ? a.firstSerial < b.firstSerial : a.secondSerial < b.secondSerial;
    });
    contacts_.swap(nextContacts_);
}

int TriggerWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::span<RayHit> hits,
                          std::string_view tagFilter) {
    // With a radius of 0, the swept test reduces to the plain ray test.
    return Cast(origin, direction, 0.0f, maxDistance, hits, tagFilter);
}

int TriggerWorld::CircleCast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                             std::span<RayHit> hits, std::string_view tagFilter) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        log_->Write(LogSeverity::Warning, "TriggerWorld", "circle cast needs a finite, non-negative radius; nothing hit");
        return 0;
    }
    return Cast(origin, direction, radius, maxDistance, hits, tagFilter);
}

int TriggerWorld::Cast(Vector3 origin, Vector3 direction, float radius, float maxDistance, std::span<RayHit> hits,
                       std::string_view tagFilter) {
    if (hits.empty()) return 0;
    // Height is ignored, so a direction straight up or down has length 0 here and is refused.
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (!std::isfinite(origin.x) || !std::isfinite(origin.z) || !std::isfinite(length) || length < 1e-6f) {
        log_->Write(LogSeverity::Warning, "TriggerWorld",
                    "raycast needs a finite origin and a direction along the playfield; nothing hit");
        return 0;
    }
    // Written as a negation so that NaN is turned away too.
    if (!(maxDistance > 0.0f)) return 0;
    // A unit direction makes the distances world units, whatever the caller's length: (3, 0, 4)
    // has length 5 and becomes 0.6 and 0.8.
    const float dx = direction.x / length;
    const float dz = direction.z / length;
    queryHits_.clear();
    for (Collider* c : enabled_) {
        if (!c->Participates()) continue;
        if (!tagFilter.empty() && !c->gameObject().CompareTag(tagFilter)) continue;
        ColliderShape shape;
        if (!ShapeOf(*c, shape)) continue;
        float t = 0.0f;
        if (CircleEnters(shape, radius, origin.x, origin.z, dx, dz, maxDistance, t)) queryHits_.push_back({c, t});
    }
    const std::size_t count = std::min(queryHits_.size(), hits.size());
    // Only the nearest hits that fit into the caller's span are put in order. Equal distances fall
    // back to the serial, so the result does not depend on slot order.
    std::partial_sort(queryHits_.begin(), queryHits_.begin() + static_cast<std::ptrdiff_t>(count), queryHits_.end(),
                      [](const QueryHit& a, const QueryHit& b) {
                          return a.distance != b.distance ? a.distance < b.distance
                                                          : a.collider->serial_ < b.collider->serial_;
                      });
    for (std::size_t i = 0; i < count; ++i) {
        const float t = queryHits_[i].distance;
        // For a circle cast, the distance and point describe the circle's centre at first contact,
        // not the spot it touches. An object with several colliders can appear more than once.
        hits[i] = RayHit{&queryHits_[i].collider->gameObject(), t, {origin.x + dx * t, origin.y, origin.z + dz * t}};
    }
    return static_cast<int>(count);
}

int TriggerWorld::OverlapCircle(Vector3 centre, float radius, std::span<GameObject*> out,
                                std::string_view tagFilter) {
    if (out.empty()) return 0;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.z) || !std::isfinite(radius) || radius < 0.0f) {
        log_->Write(LogSeverity::Warning, "TriggerWorld",
                    "area query needs a finite centre and a non-negative radius; nothing found");
        return 0;
    }
    ColliderShape area;
    area.kind = Kind::Circle;
    area.centreX = centre.x;
    area.centreZ = centre.z;
    area.radius = radius;
    // BoundsOverlap reads these, so a hand-made shape has to fill them in.
    area.minX = centre.x - radius;
    area.maxX = centre.x + radius;
    area.minZ = centre.z - radius;
    area.maxZ = centre.z + radius;
    queryHits_.clear();
    for (Collider* c : enabled_) {
        if (!c->Participates()) continue;
        if (!tagFilter.empty() && !c->gameObject().CompareTag(tagFilter)) continue;
        ColliderShape shape;
        if (!ShapeOf(*c, shape)) continue;
        if (!BoundsOverlap(area, shape) || !ShapesOverlap(area, shape)) continue;
        const float dx = shape.centreX - centre.x;
        const float dz = shape.centreZ - centre.z;
        // Holds the squared distance between centres, which is enough for sorting; this value is
        // not handed to the caller.
        queryHits_.push_back({c, dx * dx + dz * dz});
    }
    // Sorts the whole list, unlike Cast, since skipped duplicates make it unknown how many entries
    // are needed to fill out. An object takes the place of its nearest collider.
    std::sort(queryHits_.begin(), queryHits_.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial_ < b.collider->serial_;
    });
    std::size_t written = 0;
    for (const QueryHit& hit : queryHits_) {
        if (written == out.size()) break;
        GameObject* object = &hit.collider->gameObject();
        if (std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written), object) !=
            out.begin() + static_cast<std::ptrdiff_t>(written)) {
            continue;  // an object with several colliders counts once for an area effect
        }
        out[written++] = object;
    }
    return static_cast<int>(written);
}

}  // namespace vortex
