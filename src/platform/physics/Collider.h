// Base of the trigger colliders that make things on the playfield touch: shots and chain balls,
// pick-ups, walls, mines, enemies and the cannon. A collider is a flat shape in the world x/z plane
// (height is ignored); while it is active and enabled it takes part in the frame's contact step and
// in ray and area queries. Every collider is a trigger: touching reports a contact and moves nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <cmath>
#include <cstdint>

namespace vortex {

class TriggerWorld;

/// A collider's shape in the world at one moment, in the x/z plane.
struct ColliderShape {
    enum class Kind : std::uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    float centreX = 0.0f;
    float centreZ = 0.0f;
    float radius = 0.0f;    // circles: world units
    float halfX = 0.0f;     // boxes: half the size along the box's own x axis, world units
    float halfZ = 0.0f;     // boxes: half the size along the box's own z axis, world units
    float axisXx = 1.0f;    // boxes: the box's own x axis in the world (unit, x/z)
    float axisXz = 0.0f;
    float axisZx = 0.0f;    // boxes: the box's own z axis in the world (unit, x/z)
    float axisZz = 1.0f;
    float minX = 0.0f;      // bounds in the world
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;

    /// True when every number is finite (a NaN or infinite transform makes a shape unusable).
    bool IsFinite() const {
        // Inline: the contact step checks every collider's shape every frame.
        return std::isfinite(centreX) && std::isfinite(centreZ) && std::isfinite(radius) && std::isfinite(halfX) &&
               std::isfinite(halfZ) && std::isfinite(axisXx) && std::isfinite(axisXz) && std::isfinite(axisZx) &&
               std::isfinite(axisZz) && std::isfinite(minX) && std::isfinite(minZ) && std::isfinite(maxX) &&
               std::isfinite(maxZ);
    }
};

/// What a collider's world shape is made of besides its object's placement.
struct ColliderForm {
    ColliderShape::Kind kind = ColliderShape::Kind::Circle;
    float sizeX = 0.0f;  // circles: the radius; boxes: the full size along the box's own x axis
    float sizeZ = 0.0f;  // boxes: the full size along the box's own z axis
    Vector3 center;      // offset in the object's own frame, before scaling
};

/// The shape a form takes on an object placed by t: offset, size and turn follow the object's
/// world position, lossy scale and rotation about y.
void PlaceShape(const ColliderForm& form, const Transform& t, ColliderShape& shape);

class Collider : public Component, private TransformListener {
public:
    Collider() { SkipUpdates(); }
    explicit Collider(Vector3 center) : center_(center) { SkipUpdates(); }
    ~Collider() override;

    /// Registers with the engine's trigger world.
    void Awake() final;
    /// Joins the world's list of colliders that take part in the contact step and queries.
    void OnEnable() final;
    /// Every switch-off ends the collider's contacts: touching again later is a new contact.
    void OnDisable() final;

    /// Colliders of one non-zero group are never tested against each other: the balls of one
    /// chain sit a diameter apart and cannot touch, and a long chain would otherwise make most
    /// of the contact step's pairs. 0 (the default) is no group.
    void SetContactGroup(std::uint32_t group) {
        contactGroup_ = group;
        ShapeChanged();
    }
    std::uint32_t ContactGroup() const { return contactGroup_; }

    /// Offset of the shape's centre in the object's own x/z frame (world units before scaling; y is ignored).
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) {
        center_ = center;
        ShapeChanged();
    }

    /// Active, enabled and not destroyed: the collider touches things and is found by queries.
    bool Participates() const;

    /// The shape where the object stands now: offset, size and turn follow the object's world
    /// position, lossy scale and rotation about y.
    ColliderShape WorldShape() const;
    /// The same, written over shape.
    void FillWorldShape(ColliderShape& shape) const;

protected:
    /// The kind, size and offset, in the object's own units.
    virtual ColliderForm Form() const = 0;
    /// Replaces a negative or non-finite size by 0; false when something had to be replaced.
    virtual bool SanitizeSize() = 0;
    /// Names the kind in log lines ("circle", "box").
    virtual const char* KindName() const = 0;
    /// Logs a refused size value once the collider is woken (before that, Awake reports it).
    void ReportBadSize(const char* what) const;
    /// Tells the world that the shape's size, offset or group changed (it keeps the world shape).
    void ShapeChanged();

private:
    friend class TriggerWorld;

    void OnPlacementChanged(bool rotationOnly) override;

    static constexpr std::uint32_t kNotEnabled = 0xffffffffu;
    // A move reads only these two, beside the listener's own fields: the world keeps the rest.
    TriggerWorld* world_ = nullptr;  // set while registered; the world clears it when it forgets us
    std::uint32_t enabledSlot_ = kNotEnabled;  // slot in the world's list of enabled colliders
    std::uint32_t index_ = 0;        // slot in the world's registry
    std::uint32_t serial_ = 0;       // registration order, unique within the world
    std::uint32_t epoch_ = 0;        // bumped on every switch-off
    std::uint32_t contactGroup_ = 0;
    Vector3 center_;
    bool woken_ = false;
    bool listening_ = false;  // registered as a listener of the object's transform
    bool reportedBadShape_ = false;
};

}  // namespace vortex
