/*
 * Turns a short JSON level description into the fuller level JSON that the game loads, filling in
 * defaults and working out geometry on the way. GenerateLevelFile reads the text, GenerateLevel
 * parses it, and Generator::Build assembles the result from top to bottom. Build's order matters:
 * the tracks are sampled first, the cannon is then fitted around them, and hazards, enemies and
 * bosses come after both because they can be placed by track share or by direction to the cannon.
 * Bad input travels as a BadItem exception up to GenerateLevel, which turns it into an error text.
 * The finished JSON must also pass the game's own loader before it is handed back.
 */
#include "LevelGenerator.h"

#include "PlayfieldLayout.h"
#include "ShapeSampler.h"

#include "platform/files/BoundedFile.h"
#include "platform/math/Mathf.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelItemReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace vortex::levels {

namespace {

// The name is matched exactly, capitals included, against the names in a description, and
// "Material" is appended to it for the level file. The entry's index in the table becomes the
// colour's symbol number, so reordering the table changes the symbols of newly generated levels.
struct PaletteColour {
    const char* name;
    const char* hex;
};

// Hues far apart, and each colour has its own symbol, so the first colours of a level are always
// easy to tell apart.
constexpr std::array<PaletteColour, 8> kPalette{{{"Blue", "#2f7df6"},
                                                 {"Red", "#e8453c"},
                                                 {"Yellow", "#f5c542"},
                                                 {"Green", "#3fbf5f"},
                                                 {"Purple", "#a05ce0"},
                                                 {"Orange", "#f28a2e"},
                                                 {"Cyan", "#35c9d6"},
                                                 {"Pink", "#f06bb3"}}};

// Entry i here belongs to entry i of kBoosterStockKeys, so both arrays must keep the same order.
// The error text in Boosters repeats these names by hand and has to change with them.
constexpr std::array<const char*, 5> kBoosterButtons{"BombButton", "HourGlassButton", "LighteningButton",
                                                     "PaintButton", "ReverseButton"};
constexpr std::array<const char*, 5> kBoosterStockKeys{"BombAmountText", "HourGlassAmountText",
                                                       "LighteningAmountText", "PaintAmountText",
                                                       "ReverseAmountText"};

// The cannon wants this much open field around it; less than the minimum is refused.
constexpr float kCannonClearanceWanted = 4.5f;
constexpr float kCannonClearanceMinimum = 2.5f;

// Level files hold ground positions as [x, z], so the y of the vector is dropped. Rounding happens
// here, at writing, while the geometry in memory keeps its full precision.
Json Pt(Vector3 p) { return Json::array({RoundCoordinate(p.x), RoundCoordinate(p.z)}); }

// The length must equal the summed steps between neighbouring points, because At measures shares
// against it. No step from the last point back to the first is added for a closed track, so shares
// run from the first listed point to the last.
struct Track {
    std::vector<Vector3> points;
    bool closed = false;
    float length = 0.0f;

    // Walks the points until the running length reaches the wanted one, then interpolates inside
    // that step. With points at x = 0, 4 and 10 and share 0.5, the wanted length is 5: the first
    // step ends at 4, so the result lies 1/6 into the second step, at x = 5. Shares outside 0 to 1
    // are clamped, and steps of zero length are passed over to avoid dividing by zero.
    Vector3 At(float share) const {
        const float want = std::clamp(share, 0.0f, 1.0f) * length;
        float run = 0.0f;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const float step = Distance(points[i - 1], points[i]);
            if (run + step >= want && step > 0.0f) return Lerp(points[i - 1], points[i], (want - run) / step);
            run += step;
        }
        // Reached when no step has a length, as with a single point or points that all coincide.
        // The list must hold at least one point.
        return points.back();
    }
};

// Serves one Build call: tracks_ is appended to and never cleared, so a second call would measure
// and number against the first call's tracks too. The description is held by reference and must
// outlive the object.
class Generator {
public:
    explicit Generator(const ItemJson& d) : d_(d) {}

    Json Build() {
        const LevelItemReader r(d_, "$",
                                {"level", "name", "world", "camera", "palette", "tracks", "cannon", "cannonLength",
                                 "health", "par", "boosters", "boosterStock", "fieldPowerUps", "powerUpWait",
                                 "relocation", "moveAndShoot", "hazards", "enemies", "bosses", "override"},
                                "a level description object");
        Json level;
        level["format"] = 1;
        level["level"] = r.Int("level", 0, 1, 80);
        // The default of 0 passed above lies outside the allowed range and merely stands for a
        // missing key; this check turns a missing level number into an error.
        if (!r.Find("level")) FailItem("$.level", "the level number, 1 to 80", "nothing");
        if (const ItemJson* v = r.Find("name")) level["name"] = *v;
        const int number = level["level"].get<int>();
        // Without an explicit world, each block of twenty levels is one world: level 20 gives 19 /
        // 20 + 1 = 1, level 21 gives 2 and level 80 gives 4.
        level["world"] = r.Int("world", (number - 1) / 20 + 1, 1, 4);
        LevelCameraData camera;
        if (const ItemJson* v = r.Find("camera")) {
            // The camera object is copied to the level as written, then read a second time into
            // the struct that PlayfieldLayout uses. The default height of 18 has to match the one
            // in the branch below.
            level["camera"] = *v;
            const LevelItemReader c(*v, "$.camera", {"center", "viewHeight"}, "a camera object");
            if (c.Find("center")) camera.center = c.RequiredPoint("center");
            camera.viewHeight = c.Float("viewHeight", 18.0f, 1.0, 200.0);
        } else {
            // The layout works from the untouched LevelCameraData here, so that struct's own
            // defaults must describe the same view as these values.
            level["camera"] = Json{{"center", Json::array({0, 0})}, {"viewHeight", 18}};
        }
        level["materials"] = Palette(r);
        level["blackBall"] = Json{{"color", "#2b0f0a"}};

        const ItemJson& tracks = r.Required("tracks", "1 or 2 tracks");
        if (!tracks.is_array() || tracks.empty() || tracks.size() > 2) {
            FailItem("$.tracks", "1 or 2 tracks", DescribeItemValue(&tracks));
        }
        level["tracks"] = Json::array();
        int totalBalls = 0;
        float speeds = 0.0f;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            level["tracks"].push_back(TrackFile(tracks[i], ItemIndexPath("$.tracks", i), static_cast<int>(i) + 1));
            // Ball count and speed are read back from the finished track, so defaults and rounding
            // are already in the numbers used for the par time.
            totalBalls += level["tracks"].back()["BallManager"]["ballsToSpawn"].get<int>();
            speeds += level["tracks"].back()["BallManager"]["refSpeed"].get<float>();
        }

        // Built ahead of the layout, which needs to know whether there are any booster buttons to
        // keep clear of.
        const Json boosters = Boosters(r);
        const PlayfieldLayout layout(camera, !boosters["possibleBoughtPowerUps"].empty());
        Vector3 cannon;
        if (r.Find("cannon")) {
            cannon = r.RequiredPoint("cannon");
        } else if (!PlaceCannon(layout, cannon)) {
            FailItem("$.cannon", "room for the cannon at least 2.5 units from every track (give \"cannon\" [x, z])",
                     "no such place");
        }
        // Must be set before Items runs, since Place and the "acrossShot" walls take their
        // direction from it.
        cannon_ = cannon;

        level["GameManager"] = Json{{"calculateStarSetting", true}};
        level["PlayerHealth"] = Json{{"maxHealth", r.Int("health", 3, 1, 99)}};
        level["TimeKeeper"] = Json{{"timeToWaitForTimeTicker", 1}};
        const float meanSpeed = speeds / static_cast<float>(tracks.size());
        // Twenty seconds plus 1.5 seconds per ball, divided by the mean track speed and rounded to
        // the nearest five. For example, 50 balls at speed 2 give 20 + 37.5 = 57.5, which is 11.5
        // fives, rounded up to 12, so 60 seconds. An explicit "par" replaces it.
        const int defaultPar = 5 * static_cast<int>(std::lround((20.0f + 1.5f * totalBalls / meanSpeed) / 5.0f));
        level["ScoreManager"] = Json{{"expectedSecondsToCompleteThisLevel", r.Int("par", defaultPar, 0, 86400)}};
        level["Cannon"] = Json{{"cannonPosition", Pt(cannon)},
                               {"cannonLength", RoundCoordinate(r.Float("cannonLength", 1.2f, 0.0, 10.0, true))},
                               {"poolName", "Djule"}};
        Json validity{{"canCannonMove", false}, {"cannonMoveLocations", Json::array()}};
        if (const ItemJson* spots = r.Find("relocation")) {
            if (!spots->is_array() || spots->size() < 2 || spots->size() > 8) {
                FailItem("$.relocation", "2 to 8 relocation spots [x, z]", DescribeItemValue(spots));
            }
            for (std::size_t i = 0; i < spots->size(); ++i) {
                validity["cannonMoveLocations"].push_back(
                    Pt(LevelItemReader::ReadPoint((*spots)[i], ItemIndexPath("$.relocation", i))));
            }
            validity["canCannonMove"] = true;
        }
        level["CannonTargetValidity"] = validity;
        level["CannonMoveAndShoot"] = Json{{"moveAndShootActive", r.Bool("moveAndShoot", false)}};
        level["SidePowerUpManager"] = boosters;
        level["PowerSpawner"] = FieldPowerUps(r);
        level["hazards"] = Items(r, "hazards");
        level["enemies"] = Items(r, "enemies");
        level["bosses"] = Items(r, "bosses");
        if (const ItemJson* extra = r.Find("override")) {
            if (!extra->is_object()) FailItem("$.override", "an object of level-file keys", DescribeItemValue(extra));
            // Applied last so that it can replace anything built above. By merge patch rules,
            // objects merge key by key, a null removes its key, and an array replaces the old
            // array whole, so changing one track this way means giving the full "tracks" list.
            level.merge_patch(*extra);
        }
        return level;
    }

private:
    // A count takes that many colours from the start of the table; a list of names keeps the order
    // given. Either way picks holds table indices without repeats, and the materials are built
    // from those.
    Json Palette(const LevelItemReader& r) {
        const ItemJson& v = r.Required("palette", std::string("a colour count 1 to 8, or names from ") + PaletteNames());
        std::vector<std::size_t> picks;
        if (v.is_number_integer() && v.get<int>() >= 1 && v.get<int>() <= 8) {
            for (int i = 0; i < v.get<int>(); ++i) picks.push_back(static_cast<std::size_t>(i));
        } else if (v.is_array() && !v.empty() && v.size() <= 8) {
            for (std::size_t i = 0; i < v.size(); ++i) {
                // An entry that is not a string is treated like an unknown name, so both end in
                // the same error below.
                const auto* found = v[i].is_string() ? std::find_if(kPalette.begin(), kPalette.end(), [&](const PaletteColour& c) {
                    return v[i].get<std::string>() == c.name;
                }) : kPalette.end();
                const auto index = static_cast<std::size_t>(found - kPalette.begin());
                if (found == kPalette.end() || std::count(picks.begin(), picks.end(), index) > 0) {
                    FailItem(ItemIndexPath("$.palette", i), std::string("a colour not yet named, one of ") + PaletteNames(),
                             DescribeItemValue(&v[i]));
                }
                picks.push_back(index);
            }
        } else {
            FailItem("$.palette", std::string("a colour count 1 to 8, or names from ") + PaletteNames(), DescribeItemValue(&v));
        }
        Json materials = Json::array();
        for (std::size_t index : picks) {
            // A colour keeps its symbol in every level, so players learn one symbol per colour.
            materials.push_back(Json{{"name", std::string(kPalette[index].name) + "Material"},
                                     {"color", kPalette[index].hex},
                                     {"symbol", static_cast<int>(index)}});
        }
        return materials;
    }

    // Besides returning the track's JSON, this stores the sampled track in tracks_, which
    // Clearance and Place depend on. Calls must therefore follow the order of the description, so
    // that track number n sits at index n - 1.
    Json TrackFile(const ItemJson& value, const std::string& path, int number) {
        const LevelItemReader t(value, path,
                                {"shape", "reverse", "balls", "speed", "ice", "iceLevels", "blackBalls", "questionMarks",
                                 "spawner", "marker"},
                                "a track object {\"shape\": ..., \"balls\": ...}");
        SampledShape sampled = SampleShape(t.Required("shape", "a shape object"), t.At("shape"));
        // Reversed before the points are stored or written, so share 0 in item placements means
        // the start of the reversed track, the same end at which the file's anchors begin.
        if (t.Bool("reverse", false)) std::reverse(sampled.points.begin(), sampled.points.end());
        Track track{sampled.points, sampled.closed, 0.0f};
        for (std::size_t i = 1; i < track.points.size(); ++i) track.length += Distance(track.points[i - 1], track.points[i]);
        tracks_.push_back(track);

        Json anchors = Json::array();
        for (Vector3 p : sampled.points) anchors.push_back(Pt(p));
        // Zero balls is a valid value, so a missing key cannot be told from it by the number alone
        // and is refused here.
        if (!t.Find("balls")) FailItem(t.At("balls"), "the number of balls, 0 to 1000", "nothing");
        Json manager{{"ballsToSpawn", t.Int("balls", 0, 0, 1000)},
                     {"refSpeed", RoundCoordinate(t.Float("speed", 1.0f, 0.0, 50.0, true))},
                     {"chanceOfIce", t.Int("ice", 0, 0, 100)}};
        // Unless weights are given, the whole weight falls on the first ice level.
        std::array<int, 4> iceLevels{1, 0, 0, 0};
        if (const ItemJson* v = t.Find("iceLevels")) {
            if (!v->is_array() || v->size() != 4) FailItem(t.At("iceLevels"), "four weights [l1, l2, l3, l4]", DescribeItemValue(v));
            for (std::size_t i = 0; i < 4; ++i) {
                iceLevels[i] = LevelItemReader::ReadInt((*v)[i], ItemIndexPath(t.At("iceLevels"), i), 0, 1000);
            }
        }
        for (std::size_t i = 0; i < 4; ++i) manager["iceRatioLevel" + std::to_string(i + 1)] = iceLevels[i];
        manager["chanceOfBlackBall"] = t.Int("blackBalls", 0, 0, 100);
        manager["chanceOfQuestionMark"] = t.Int("questionMarks", 0, 0, 100);

        Json file{{"brojStaze", number},
                  {"poolName", "KuglaNaStazi" + std::to_string(number)},
                  {"icePoolName", "IcePool" + std::to_string(number)},
                  {"path", Json{{"anchors", anchors}, {"closed", sampled.closed}}},
                  {"BallManager", manager}};
        if (const ItemJson* v = t.Find("spawner")) file["BallSpawner"] = *v;
        file["PathMarker"] = t.Find("marker") ? Json(*t.Find("marker")) : Json{{"speed", 20}, {"distanceTravelled", 0}};
        return file;
    }

    // Measures to the stored track points, not to the lines between them, so the result is as fine
    // as the sampling.
    float Clearance(Vector3 p) const {
        float nearest = 1e9f;
        for (const Track& track : tracks_) {
            for (Vector3 q : track.points) nearest = std::min(nearest, Distance(p, q));
        }
        return nearest;
    }

    // The open spot nearest the middle of the field with the room the cannon wants; failing that,
    // the spot with the most room.
    bool PlaceCannon(const PlayfieldLayout& layout, Vector3& out) const {
        const Vector3 middle = layout.Centre() + Vector3(0.0f, 0.0f, -0.5f);
        float best = -1e9f;
        for (float x = -layout.HalfWidth(); x <= layout.HalfWidth(); x += 0.25f) {
            for (float z = -layout.HalfHeight(); z <= layout.HalfHeight(); z += 0.25f) {
                const Vector3 p = layout.Centre() + Vector3(x, 0.0f, z);
                // A non-empty answer means something occupies the spot, which rules it out however
                // far it is from the tracks.
                if (!layout.Blocker(p, 1.6f).empty()) continue;
                const float room = Clearance(p);
                if (room < kCannonClearanceMinimum) continue;
                // Room and closeness to the middle are traded against each other: a unit of room
                // counts as much as four units of distance, and room beyond 4.5 earns nothing
                // more. A spot with room 4.5 that is 6 away scores 18 - 6 = 12 and beats one with
                // room 3 that is 1 away, at 12 - 1 = 11. On a tie the spot found first stays.
                const float score = std::min(room, kCannonClearanceWanted) * 4.0f - Distance(p, middle);
                if (score > best) {
                    best = score;
                    out = Vector3(RoundCoordinate(p.x), 0.0f, RoundCoordinate(p.z));
                }
            }
        }
        // If best still has its starting value, no grid spot passed both tests; out is then
        // untouched and Build reports the failure.
        return best > -1e9f;
    }

    // Leaving out "boosters" shows all five buttons, while an empty list shows none, which also
    // tells the layout there is no booster bar.
    Json Boosters(const LevelItemReader& r) const {
        std::vector<std::string> shown(kBoosterButtons.begin(), kBoosterButtons.end());
        if (const ItemJson* v = r.Find("boosters")) {
            if (!v->is_array()) FailItem("$.boosters", "a list of booster buttons", DescribeItemValue(v));
            shown.clear();
            for (std::size_t i = 0; i < v->size(); ++i) {
                const ItemJson& name = (*v)[i];
                if (!name.is_string() ||
                    std::find(kBoosterButtons.begin(), kBoosterButtons.end(), name.get<std::string>()) == kBoosterButtons.end()) {
                    FailItem(ItemIndexPath("$.boosters", i),
                             "one of BombButton, HourGlassButton, LighteningButton, PaintButton, ReverseButton",
                             DescribeItemValue(&name));
                }
                shown.push_back(name.get<std::string>());
            }
        }
        const int stock = r.Int("boosterStock", 1, 0, 999);
        Json amounts = Json::object();
        Json buttons = Json::array();
        // Walking the fixed table rather than the description's list gives the buttons one steady
        // order and drops repeated names. Each shown button gets the same stock.
        for (std::size_t i = 0; i < kBoosterButtons.size(); ++i) {
            if (std::find(shown.begin(), shown.end(), kBoosterButtons[i]) == shown.end()) continue;
            buttons.push_back(kBoosterButtons[i]);
            amounts[kBoosterStockKeys[i]] = stock;
        }
        return Json{{"possibleBoughtPowerUps", buttons}, {"powerUpAmountObjects", amounts}};
    }

    Json FieldPowerUps(const LevelItemReader& r) const {
        // The list is passed through unread; its contents are first judged when GenerateLevel
        // loads the finished level.
        Json spawner{{"powerUpArray", r.Find("fieldPowerUps") ? Json(*r.Find("fieldPowerUps")) : Json::array()}};
        if (const ItemJson* v = r.Find("powerUpWait")) {
            if (!v->is_array() || v->size() != 2) FailItem("$.powerUpWait", "[min, max] seconds", DescribeItemValue(v));
            spawner["minWaitPowerUp"] = LevelItemReader::ReadFloat((*v)[0], "$.powerUpWait[0]", 0.0, 600.0, false);
            spawner["maxWaitPowerUp"] = LevelItemReader::ReadFloat((*v)[1], "$.powerUpWait[1]", 0.0, 600.0, false);
        }
        return spawner;
    }

    // A place given as {"track": n, "share": s, "towardsCannon": d, "offset": [dx, dz]}: the point
    // s of the way along track n, moved d units towards the cannon, then by the offset.
    Json Place(const ItemJson& v, const std::string& path) const {
        // Anything but an object, such as a ready [x, z], is returned as it is and left to the
        // loader's check.
        if (!v.is_object()) return v;
        const LevelItemReader p(v, path, {"track", "share", "towardsCannon", "offset"},
                                "[x, z] or {\"track\": n, \"share\": 0..1}");
        const int number = p.Int("track", 1, 1, static_cast<int>(tracks_.size()));
        Vector3 at = tracks_[static_cast<std::size_t>(number - 1)].At(p.Float("share", 0.5f, 0.0, 1.0));
        const float towards = p.Float("towardsCannon", 0.0f, -100.0, 100.0);
        // With the point at (0, 0), the cannon at (3, 4) and a distance of 2.5, the result is
        // (1.5, 2). A negative distance moves away from the cannon, and one larger than the gap
        // carries past it. A point exactly on the cannon has no direction to follow, so it stays
        // put.
        if (towards != 0.0f && Distance(at, cannon_) > 0.0f) at = at + (cannon_ - at).Normalized() * towards;
        if (p.Find("offset")) at = at + p.RequiredPoint("offset");
        return Pt(at);
    }

    // A path given as {"shape": {...}} becomes its anchors.
    Json PathOf(const ItemJson& v, const std::string& path) const {
        // A path already written as anchors needs no work and goes through unchanged.
        if (!v.is_object() || !v.contains("shape")) return v;
        const LevelItemReader p(v, path, {"shape"}, "a path {\"anchors\": ...} or {\"shape\": ...}");
        const SampledShape shape = SampleShape(p.Required("shape", "a shape object"), p.At("shape"));
        Json anchors = Json::array();
        // Unlike a track, which keeps its sampled points, an item's path is resampled at a spacing
        // of 1.5 before it is written.
        for (Vector3 q : ResampleEvenly(shape.points, 1.5f)) anchors.push_back(Pt(q));
        return Json{{"anchors", anchors}, {"closed", shape.closed}};
    }

    // Works on a copy of each item and rewrites just the shorthand in its positions, paths and
    // walls; other keys reach the level as given. A missing list gives an empty array.
    Json Items(const LevelItemReader& r, std::string_view key) const {
        Json out = Json::array();
        const ItemJson* list = r.Find(key);
        if (!list) return out;
        const std::string path = "$." + std::string(key);
        if (!list->is_array()) FailItem(path, "a list of items", DescribeItemValue(list));
        for (std::size_t i = 0; i < list->size(); ++i) {
            Json item = (*list)[i];
            const std::string at = ItemIndexPath(path, i);
            if (!item.is_object()) FailItem(at, "an item object {\"type\": ...}", DescribeItemValue(&item));
            if (item.contains("position")) {
                // A mine placed on a track acts on that track unless told otherwise.
                if (item["position"].is_object() && item["position"].contains("track") && !item.contains("track")) {
                    // Has to come before the position is resolved: the [x, z] that replaces it no
                    // longer says which track it came from.
                    item["track"] = item["position"]["track"];
                }
                item["position"] = Place(item["position"], at + ".position");
            }
            if (item.contains("path")) item["path"] = PathOf(item["path"], at + ".path");
            if (item.contains("paths") && item["paths"].is_array()) {
                for (std::size_t k = 0; k < item["paths"].size(); ++k) {
                    item["paths"][k] = PathOf(item["paths"][k], ItemIndexPath(at + ".paths", k));
                }
            }
            if (item.contains("walls") && item["walls"].is_array()) {
                for (std::size_t k = 0; k < item["walls"].size(); ++k) {
                    Json& wall = item["walls"][k];
                    const std::string wallAt = ItemIndexPath(at + ".walls", k);
                    // Walls without a position are left as they are here, for the loader to judge.
                    if (!wall.is_object() || !wall.contains("position")) continue;
                    // Resolved first because the angle below is worked out from the final [x, z].
                    wall["position"] = Place(wall["position"], wallAt + ".position");
                    if (wall.contains("angle") && wall["angle"] == "acrossShot") {
                        // Its length square to the line from the cannon: it shields what lies behind.
                        const Vector3 p(wall["position"][0].get<float>(), 0.0f, wall["position"][1].get<float>());
                        // The direction from cannon to wall in degrees, measured from the x axis
                        // towards z.
                        const float heading = std::atan2(p.z - cannon_.z, p.x - cannon_.x) / kDeg2Rad;
                        // A quarter turn makes the wall square to the shot. The heading is at most
                        // 180, so the sum is at most 270 and one subtraction brings it into range.
                        // With the cannon at (0, 0), a wall at (5, 0) has heading 0 and is written
                        // as -90; one at (-5, 0) goes from 180 to 270 to -90 and is written as 90.
                        float angle = heading + 90.0f;
                        while (angle > 180.0f) angle -= 360.0f;
                        // The game's angle turns about the vertical axis, against the screen's sense.
                        wall["angle"] = RoundCoordinate(-angle);
                    }
                }
            }
            out.push_back(item);
        }
        return out;
    }

    const ItemJson& d_;
    // Filled by TrackFile in description order, with unrounded points.
    std::vector<Track> tracks_;
    Vector3 cannon_;
};

}  // namespace

// Used in error messages, and kept by hand: it must list the same names as kPalette.
const char* PaletteNames() { return "Blue, Red, Yellow, Green, Purple, Orange, Cyan, Pink"; }

// Malformed JSON and bad values come back as text in error, prefixed with sourceName, and with an
// empty level. Callers should test error before using the level.
GenerateResult GenerateLevel(std::string_view descriptionText, std::string_view sourceName) {
    GenerateResult result;
    const std::string source(sourceName);
    ItemJson description;
    try {
        description = ItemJson::parse(descriptionText);
    } catch (const ItemJson::parse_error& e) {
        result.error = source + ": $: expected valid JSON, got " + e.what();
        return result;
    }
    try {
        result.level = Generator(description).Build();
    } catch (const BadItem& bad) {
        result.level = Json();
        result.error = source + ": " + bad.path + ": expected " + bad.expected + ", got " + bad.got;
        return result;
    }
    // What the generator writes must be a level the game reads.
    const LevelLoadResult check = LoadLevelJson(result.level.dump(), source);
    // This runs after the override is merged, so it also covers values copied through unread, such
    // as hazards or spawner settings. The level is emptied on refusal, so a caller cannot store it
    // by mistake.
    if (!check.Ok()) {
        result.error = "the generated level is refused by the game: " + check.error;
        result.level = Json();
    }
    return result;
}

// The path doubles as the source name, so messages about the contents start with the file they
// concern. A failed read returns the reader's own error and an empty level.
GenerateResult GenerateLevelFile(const std::string& path) {
    // A description is a few hundred bytes; the limit only keeps devices and FIFOs out.
    constexpr std::size_t kMaxDescriptionBytes = 4 * 1024 * 1024;
    BoundedFileResult file = ReadBoundedFile(path, kMaxDescriptionBytes);
    if (!file.Ok()) return {Json(), file.error};
    return GenerateLevel(file.text, path);
}

}  // namespace vortex::levels
