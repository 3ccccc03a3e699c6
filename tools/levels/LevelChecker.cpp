#include "LevelChecker.h"

#include "LevelJsonFormat.h"
#include "PlayfieldLayout.h"
#include "StarPlacement.h"

#include "cannon/CannonMoveAndShoot.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/files/CheckedOutput.h"
#include "platform/math/Mathf.h"
#include "scenes/LevelItemReader.h"
#include "scenes/LevelFile.h"
#include "scenes/SceneCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace vortex::levels {

namespace {

constexpr float kSampleStep = 0.25f;
// Fewer wins than this make thresholds worth a warning: one lucky game decides them.
constexpr std::size_t kFewWins = 4;
// Balls are one unit across: loops of a track and neighbouring tracks keep this far apart.
constexpr float kLoopGap = 1.5f;
// Parts of a track this far apart along it (past any bend) count as different loops.
constexpr float kAlongForLoop = 3.0f;
// Two tracks may meet only where they cross at a clear angle, never running side by side.
constexpr float kMinCrossingDegrees = 30.0f;
constexpr float kCannonClearance = 2.5f;
constexpr float kMineReach = 0.75f;
// Room around a track's start portal and hole, which are drawn larger than a ball; the hole is
// wholly on screen, a portal may be cut by the edge like a ball.
constexpr float kHoleRoom = 2.2f;
constexpr float kPortalRoom = 1.6f;

std::string Where(Vector3 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return buffer;
}

std::string Number(double v, int decimals = 1) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

struct Sampled {
    std::vector<Vector3> points;
    std::vector<Vector3> directions;
};

Sampled SampleTrack(const TrackPathData& data) {
    const BezierPath path = BuildTrackPath(data);
    Sampled s;
    for (float d = 0.0f; d < path.Length(); d += kSampleStep) {
        s.points.push_back(path.GetPointAtDistance(d, EndOfPathInstruction::Stop));
        s.directions.push_back(path.GetDirectionAtDistance(d, EndOfPathInstruction::Stop));
    }
    s.points.push_back(path.EndPoint());
    s.directions.push_back(path.GetDirectionAtDistance(path.Length(), EndOfPathInstruction::Stop));
    return s;
}

float NearestOn(const Sampled& track, Vector3 p) {
    float nearest = 1e9f;
    for (Vector3 q : track.points) nearest = std::min(nearest, Distance(p, q));
    return nearest;
}

// Where two tracks (or a track and itself) come within a loop gap of each other: how many times
// they cross at a clear angle, or the first place they run alongside instead.
struct Meeting {
    int crossings = 0;
    bool alongside = false;
    Vector3 at;
    float gap = 0.0f;
};

// With a and b the same track, only parts at least skip samples apart along it are compared.
Meeting Meet(const Sampled& a, const Sampled& b, std::size_t skip) {
    const bool same = &a == &b;
    const float cosLimit = std::cos(kMinCrossingDegrees * kDeg2Rad);
    Meeting m;
    bool inCrossing = false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        bool near = false;
        for (std::size_t j = same ? i + skip : 0; j < b.points.size(); ++j) {
            const float gap = Distance(a.points[i], b.points[j]);
            if (gap >= kLoopGap) continue;
            near = true;
            if (std::fabs(Dot(a.directions[i], b.directions[j])) > cosLimit) {
                m.alongside = true;
                m.at = a.points[i];
                m.gap = gap;
                return m;
            }
        }
        if (near && !inCrossing) ++m.crossings;
        inCrossing = near;
    }
    return m;
}

bool BoosterBarShown(const LevelDefinition& level) {
    return std::any_of(level.sidePowerUpManager.boosters.begin(), level.sidePowerUpManager.boosters.end(),
                       [](const BoosterSlotData& b) { return b.active; });
}

bool BoosterShown(const LevelDefinition& level, std::string_view button) {
    for (const BoosterSlotData& b : level.sidePowerUpManager.boosters) {
        if (b.buttonName == button) return b.active;
    }
    return false;
}

void CheckTracks(const LevelDefinition& level, const std::vector<Sampled>& tracks, LevelReport& report) {
    const PlayfieldLayout layout(level.camera, BoosterBarShown(level));
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const std::string name = "track " + std::to_string(t + 1);
        const Sampled& s = tracks[t];
        // Each kind of trouble is named once per track, at its first place.
        std::string blocked;
        for (Vector3 p : s.points) {
            const std::string what = layout.Blocker(p, 0.5f);
            if (!what.empty()) {
                blocked = name + " runs under " + what + " at " + Where(p);
                break;
            }
        }
        if (!blocked.empty()) report.errors.push_back(blocked);
        const auto skip = static_cast<std::size_t>(kAlongForLoop / kSampleStep);
        // A track may cross over itself (a figure eight, a looped line) at a clear angle; running
        // alongside an earlier part of itself leaves no room for the balls.
        const Meeting self = Meet(s, s, skip);
        if (self.alongside) {
            report.errors.push_back(name + " passes within " + Number(self.gap) + " units of itself at " + Where(self.at) +
                                    " (loops need " + Number(kLoopGap) + ", or must cross at " +
                                    Number(kMinCrossingDegrees, 0) + " degrees or more)");
        } else if (self.crossings > 0) {
            report.specials.push_back(name + " crosses itself" +
                                      (self.crossings == 1 ? std::string() : " " + std::to_string(self.crossings) + " times"));
        }
        if (level.cannonMoveAndShoot.moveAndShootActive) {
            // The cannon slides along its row under the finger: the whole row stays clear.
            const float row = layout.WorldOfPixel(0.0f, CannonMoveAndShoot::kSlideRow).z;
            float lowest = 1e9f;
            for (Vector3 p : s.points) lowest = std::min(lowest, p.z);
            if (lowest < row + kCannonClearance) {
                report.errors.push_back(name + " comes down to " + Number(lowest) + ", within " + Number(kCannonClearance) +
                                        " units of the row the cannon slides on (" + Number(row) + ")");
            }
        }
        const float toCannon = NearestOn(s, level.cannon.cannonPosition);
        if (toCannon < kCannonClearance) {
            report.errors.push_back(name + " passes " + Number(toCannon) + " units from the cannon (at least " +
                                    Number(kCannonClearance) + ")");
        }
        // The start portal and the hole are drawn larger than a ball: they need room of their own.
        const struct {
            const char* what;
            Vector3 at;
            bool start;
            float room;
            float margin;
        } ends[] = {{"start portal", s.points.front(), true, kPortalRoom, 0.5f},
                    {"hole", s.points.back(), false, kHoleRoom, 1.0f}};
        for (const auto& end : ends) {
            const std::string where = layout.Blocker(end.at, end.margin);
            if (!where.empty()) {
                report.errors.push_back(name + "'s " + end.what + " at " + Where(end.at) + " is cut by " + where);
                continue;
            }
            for (std::size_t u = 0; u < tracks.size(); ++u) {
                const Sampled& other = tracks[u];
                const std::size_t n = other.points.size();
                for (std::size_t k = 0; k < n; ++k) {
                    // Its own track near the end does not count.
                    if (u == t && (end.start ? k < skip * 2 : k + skip * 2 >= n)) continue;
                    if (Distance(end.at, other.points[k]) < end.room) {
                        report.errors.push_back(name + "'s " + end.what + " at " + Where(end.at) + " sits " +
                                                Number(Distance(end.at, other.points[k])) + " units from track " +
                                                std::to_string(u + 1) + " (it needs " + Number(end.room) + ")");
                        k = n;
                        u = tracks.size();
                    }
                }
            }
        }
        if (s.points.size() > 1 && Distance(s.points.front(), s.points.back()) < kLoopGap && !level.tracks[t].path.closed) {
            report.warnings.push_back(name + " ends where it starts: the hole sits on the start portal");
        }
    }
    if (tracks.size() == 2) {
        const Meeting meeting = Meet(tracks[0], tracks[1], 0);
        if (meeting.alongside) {
            report.errors.push_back("tracks 1 and 2 run side by side within " + Number(kLoopGap) + " units at " +
                                    Where(meeting.at) + " (tracks may only cross, at " + Number(kMinCrossingDegrees, 0) +
                                    " degrees or more)");
        } else if (meeting.crossings > 0) {
            report.specials.push_back(std::to_string(meeting.crossings) +
                                      (meeting.crossings == 1 ? " crossing" : " crossings"));
        }
    }
    const std::string cannonBlocked = layout.Blocker(level.cannon.cannonPosition, 1.0f);
    if (!cannonBlocked.empty() && !level.cannonMoveAndShoot.moveAndShootActive) {
        report.errors.push_back("the cannon stands under " + cannonBlocked);
    }
    const CannonTargetValidityData& v = level.cannonTargetValidity;
    if (v.canCannonMove) {
        if (v.cannonMoveLocations.size() < 2) report.errors.push_back("relocation is on with fewer than two spots");
        for (std::size_t i = 0; i < v.cannonMoveLocations.size() && i < 2; ++i) {
            const Vector3 spot = v.cannonMoveLocations[i];
            const std::string where = layout.Blocker(spot, 1.0f);
            if (!where.empty()) report.errors.push_back("relocation spot " + std::to_string(i + 1) + " is under " + where);
            for (std::size_t t = 0; t < tracks.size(); ++t) {
                const float gap = NearestOn(tracks[t], spot);
                if (gap < kCannonClearance) {
                    report.errors.push_back("relocation spot " + std::to_string(i + 1) + " is " + Number(gap) +
                                            " units from track " + std::to_string(t + 1));
                }
            }
        }
    }
}

Vector3 ItemPoint(const ItemJson& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return {};
    return {v[0].get<float>(), 0.0f, v[1].get<float>()};
}

// The layout of hazard, enemy and boss items that read well (their own readers check the rest).
void CheckItems(const LevelDefinition& level, const std::vector<Sampled>& tracks, LevelReport& report) {
    const PlayfieldLayout layout(level.camera, BoosterBarShown(level));
    std::map<std::string, int> kinds;
    auto trackOf = [&](const ItemJson& item) {
        const int n = item.contains("track") && item["track"].is_number_integer() ? item["track"].get<int>() : 1;
        return std::clamp(n, 1, static_cast<int>(tracks.size())) - 1;
    };
    auto onScreen = [&](const std::string& what, Vector3 p, float margin) {
        const std::string blocker = layout.Blocker(p, margin);
        if (!blocker.empty()) report.errors.push_back(what + " at " + Where(p) + " is under " + blocker);
    };
    auto each = [&](const std::vector<std::string>& items, const std::string& list) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ItemJson item = ItemJson::parse(items[i], nullptr, false);
            if (!item.is_object()) continue;
            const std::string type = item.value("type", std::string());
            const std::string what = list + "[" + std::to_string(i) + "] (" + type + ")";
            const Vector3 at = item.contains("position") ? ItemPoint(item["position"]) : Vector3();
            if (type == "prismaticMine" || type == "iceMine") {
                ++kinds[type == "iceMine" ? "ice mine" : "prismatic mine"];
                const float off = NearestOn(tracks[static_cast<std::size_t>(trackOf(item))], at);
                if (off > kMineReach) {
                    report.errors.push_back(what + " lies " + Number(off) + " units off its track; a mine acts only on it");
                }
            } else if (type == "wall") {
                ++kinds["walls"];
                if (item.contains("walls") && item["walls"].is_array()) {
                    for (const ItemJson& wall : item["walls"]) {
                        const Vector3 p = wall.contains("position") ? ItemPoint(wall["position"]) : Vector3();
                        onScreen(what + " wall", p, 0.0f);
                        if (Distance(p, level.cannon.cannonPosition) < 2.0f) {
                            report.errors.push_back(what + " has a wall over the cannon at " + Where(p));
                        }
                    }
                }
            } else if (type == "frostBomb") {
                ++kinds["frost bomb"];
                onScreen(what, at, 0.5f);
            } else if (type == "randomLights") {
                ++kinds["warning light"];
                onScreen(what, at, 0.3f);
            } else if (type == "patrol") {
                ++kinds[item.value("shoots", true) ? "shooter" : "patroller"];
                if (item.contains("path") && item["path"].contains("anchors") && item["path"]["anchors"].is_array()) {
                    for (const ItemJson& p : item["path"]["anchors"]) onScreen(what + " path", ItemPoint(p), 0.5f);
                }
            } else if (type == "iceTurret") {
                ++kinds["ice turret"];
                onScreen(what, at, 0.5f);
            } else if (type == "boss") {
                ++kinds["boss"];
                const float radius = item.value("radius", 1.5f);
                onScreen(what, at, radius * 0.5f);
                for (std::size_t t = 0; t < tracks.size(); ++t) {
                    if (NearestOn(tracks[t], at) < radius + 0.6f) {
                        report.errors.push_back(what + " stands on track " + std::to_string(t + 1));
                    }
                }
                if (Distance(at, level.cannon.cannonPosition) < radius + kCannonClearance) {
                    report.errors.push_back(what + " stands over the cannon");
                }
            }
        }
    };
    each(level.hazards, "hazards");
    each(level.enemies, "enemies");
    each(level.bosses, "bosses");
    for (const auto& [kind, count] : kinds) {
        report.hazards.push_back(count == 1 ? kind : std::to_string(count) + " " + kind + (kind.back() == 's' ? "" : "s"));
    }
}

// Each tutorial level teaches one thing; the level must offer it.
void CheckLesson(const LevelDefinition& level, LevelReport& report) {
    auto anyTrack = [&](auto test) { return std::any_of(level.tracks.begin(), level.tracks.end(), test); };
    auto hasItem = [&](const std::vector<std::string>& items, std::string_view type) {
        return std::any_of(items.begin(), items.end(), [&](const std::string& text) {
            const ItemJson item = ItemJson::parse(text, nullptr, false);
            return item.is_object() && item.value("type", std::string()) == type && item.value("shoots", true);
        });
    };
    const bool relocation = level.cannonTargetValidity.canCannonMove && level.cannonTargetValidity.cannonMoveLocations.size() >= 2;
    std::string missing;
    switch (level.level) {
        case 3: if (!BoosterShown(level, "BombButton")) missing = "the bomb booster"; break;
        case 4: if (!anyTrack([](const TrackData& t) { return t.ballManager.chanceOfIce > 0; })) missing = "ice on the chain"; break;
        case 5: if (!BoosterShown(level, "PaintButton")) missing = "the paint booster"; break;
        case 6: if (!BoosterShown(level, "HourGlassButton")) missing = "the hourglass booster"; break;
        case 7: if (!BoosterShown(level, "ReverseButton")) missing = "the reverse booster"; break;
        case 8: if (!BoosterShown(level, "LighteningButton")) missing = "the lightning booster"; break;
        case 9:
            if (!anyTrack([](const TrackData& t) { return t.ballManager.chanceOfQuestionMark > 0; })) missing = "question marks";
            break;
        case 10:
            if (!anyTrack([](const TrackData& t) { return t.ballManager.chanceOfBlackBall > 0; })) missing = "black balls";
            break;
        case 15: if (!hasItem(level.enemies, "patrol")) missing = "an enemy that shoots"; break;
        case 19: if (!relocation) missing = "two relocation spots"; break;
        case 20:
            if (level.bosses.empty()) missing = "a boss";
            else if (!relocation) missing = "two relocation spots (the boss lesson points at one)";
            break;
        default: break;
    }
    if (!missing.empty()) report.errors.push_back("level " + std::to_string(level.level) + " teaches with " + missing + ", which it lacks");
}

// Builds the scene as the game would, to hear what the item readers say about bad items.
void CheckBuild(const std::string& path, const LevelDefinition& level, LevelReport& report) {
    Engine engine(1);
    std::vector<std::string> lines;
    engine.log.SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    SceneCatalog catalog;
    catalog.UseLevelFile(path);
    engine.scenes.SetBuilder([&catalog](Scene& scene, std::string& error) { return catalog.Build(scene, error); });
    engine.scenes.SetSceneExists([&catalog](int index) { return catalog.SceneExists(index); });
    std::string error;
    if (!engine.scenes.LoadNow(level.level, &error)) {
        report.errors.push_back("the scene does not build: " + error);
        return;
    }
    for (const std::string& line : lines) {
        if (line.find(": $.") != std::string::npos && line.find("expected") != std::string::npos) {
            report.errors.push_back(line);
        }
    }
}

void CollectFacts(const LevelDefinition& level, LevelReport& report) {
    report.level = level.level;
    report.name = level.name;
    report.tracks = static_cast<int>(level.tracks.size());
    report.colours = static_cast<int>(level.materials.size());
    report.par = level.scoreManager.expectedSecondsToCompleteThisLevel;
    report.slowest = 1e9f;
    int ice = 0, question = 0, black = 0;
    for (const TrackData& t : level.tracks) {
        report.balls += t.ballManager.ballsToSpawn;
        report.trackLength += BuildTrackPath(t.path).Length();
        report.slowest = std::min(report.slowest, t.ballManager.refSpeed);
        report.fastest = std::max(report.fastest, t.ballManager.refSpeed);
        ice = std::max(ice, t.ballManager.chanceOfIce);
        question = std::max(question, t.ballManager.chanceOfQuestionMark);
        black = std::max(black, t.ballManager.chanceOfBlackBall);
    }
    std::vector<std::string> specials;
    if (ice > 0) specials.push_back("ice " + std::to_string(ice) + "%");
    if (question > 0) specials.push_back("? " + std::to_string(question) + "%");
    if (black > 0) specials.push_back("black " + std::to_string(black) + "%");
    if (!level.powerSpawner.powerUpArray.empty()) specials.push_back("pick-ups");
    if (level.cannonTargetValidity.canCannonMove) specials.push_back("relocation");
    if (level.cannonMoveAndShoot.moveAndShootActive) specials.push_back("move-and-shoot");
    int boosters = 0;
    for (const BoosterSlotData& b : level.sidePowerUpManager.boosters) boosters += b.active ? 1 : 0;
    if (boosters > 0 && boosters < 5) specials.push_back(std::to_string(boosters) + (boosters == 1 ? " booster" : " boosters"));
    if (boosters == 0) specials.push_back("no boosters");
    report.specials.insert(report.specials.begin(), specials.begin(), specials.end());
}

// Stores the thresholds in the level file and clears the authoring switch.
void WriteThresholds(const std::string& path, const LevelStarSetting& stars, LevelReport& report) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json file = Json::parse(text.str(), nullptr, false);
    if (!file.is_object()) {
        report.errors.push_back("cannot rewrite the file with its thresholds");
        return;
    }
    file["GameManager"] = Json{{"calculateStarSetting", false},
                               {"levelStarSetting", Json{{"scoreNeededForOneStar", stars.scoreNeededForOneStar},
                                                         {"scoreNeededForTwoStars", stars.scoreNeededForTwoStars},
                                                         {"scoreNeededForThreeStars", stars.scoreNeededForThreeStars}}}};
    // Written beside the file and moved over it, so a failed write never leaves half a level
    // and no temporary file stays behind.
    if (std::string error; !WriteWholeFile(path, FormatLevelJson(file), error)) {
        report.errors.push_back(error);
        return;
    }
    report.stars = stars;
    report.thresholdsWritten = true;
}

std::string Stars(const LevelStarSetting& s) {
    return std::to_string(s.scoreNeededForOneStar) + "/" + std::to_string(s.scoreNeededForTwoStars) + "/" +
           std::to_string(s.scoreNeededForThreeStars);
}

bool SameThresholds(const LevelStarSetting& a, const LevelStarSetting& b) {
    return a.scoreNeededForOneStar == b.scoreNeededForOneStar && a.scoreNeededForTwoStars == b.scoreNeededForTwoStars &&
           a.scoreNeededForThreeStars == b.scoreNeededForThreeStars;
}

// Without bot games the ball count is all there is to go on: a level whose switch is on gets the
// ball count's thresholds. With games, the thresholds are placed after them (PlaceMeasured).
void CheckThresholds(const std::string& path, const LevelDefinition& level, const CheckOptions& options, LevelReport& report) {
    report.switchOn = level.gameManager.calculateStarSetting;
    report.stars = ThresholdsForBalls(report.balls, level.level);
    if (level.gameManager.levelStarSetting && !report.switchOn) report.stars = *level.gameManager.levelStarSetting;
    if (options.seeds > 0) return;
    if (report.switchOn) {
        if (options.writeThresholds) {
            WriteThresholds(path, report.stars, report);
        } else {
            report.warnings.push_back("the star thresholds are still to be filled (check with --write-thresholds)");
        }
    } else if (!level.gameManager.levelStarSetting) {
        report.warnings.push_back("no stored star thresholds: the game computes them from the ball count");
    }
}

// Places the thresholds from the bot's winning scores, and stores them when asked.
void PlaceMeasured(const CheckOptions& options, LevelReport& report) {
    std::vector<int> wins;
    for (const TrialResult& t : report.trials) {
        if (t.won) wins.push_back(t.score);
    }
    const std::optional<LevelStarSetting> measured = PlaceStarThresholds(wins);
    if (!measured) {
        report.warnings.push_back("the bot never won: no scores to place the star thresholds by");
        if (report.switchOn && options.writeThresholds) WriteThresholds(report.file, report.stars, report);
        return;
    }
    if (wins.size() < kFewWins) {
        report.warnings.push_back("the star thresholds rest on only " + std::to_string(wins.size()) +
                                  (wins.size() == 1 ? " win" : " wins") + ": play more seeds");
    }
    if (options.writeThresholds) {
        if (report.switchOn || !SameThresholds(report.stars, *measured)) WriteThresholds(report.file, *measured, report);
    } else if (report.switchOn) {
        report.warnings.push_back("the star thresholds are still to be filled (check with --write-thresholds)");
    } else if (!SameThresholds(report.stars, *measured)) {
        report.warnings.push_back("stored star thresholds " + Stars(report.stars) + " differ from the " + Stars(*measured) +
                                  " these games give (--write-thresholds stores them)");
    }
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

}  // namespace

int LevelReport::Wins() const {
    return static_cast<int>(std::count_if(trials.begin(), trials.end(), [](const TrialResult& t) { return t.won; }));
}

std::array<int, 3> LevelReport::WinsByStars() const {
    std::array<int, 3> counts{};
    for (const TrialResult& t : trials) {
        if (!t.won) continue;
        // The game's own rating: any win is at least one star.
        const int rating = t.score >= stars.scoreNeededForThreeStars ? 3 : t.score < stars.scoreNeededForTwoStars ? 1 : 2;
        ++counts[static_cast<std::size_t>(rating - 1)];
    }
    return counts;
}

double LevelReport::AverageScore() const {
    double sum = 0.0;
    for (const TrialResult& t : trials) sum += t.score;
    return trials.empty() ? 0.0 : sum / static_cast<double>(trials.size());
}

double LevelReport::AverageSeconds() const {
    double sum = 0.0;
    for (const TrialResult& t : trials) sum += t.levelSeconds;
    return trials.empty() ? 0.0 : sum / static_cast<double>(trials.size());
}

float LevelReport::ClosestShare() const {
    float least = 1.0f;
    for (const TrialResult& t : trials) least = std::min(least, t.closestShare);
    return least;
}

float LevelReport::AverageClosestShare() const {
    float sum = 0.0f;
    for (const TrialResult& t : trials) sum += t.closestShare;
    return trials.empty() ? 1.0f : sum / static_cast<float>(trials.size());
}

LevelStarSetting ThresholdsForBalls(int totalBalls, int level) {
    LevelStarSetting s;
    s.name = std::to_string(level);
    s.scoreNeededForOneStar = GameManager::OneStarThreshold(totalBalls);
    s.scoreNeededForTwoStars = GameManager::TwoStarThreshold(totalBalls);
    s.scoreNeededForThreeStars = GameManager::ThreeStarThreshold(totalBalls);
    return s;
}

LevelReport CheckLevelFile(const std::string& path, const CheckOptions& options) {
    LevelReport report;
    report.file = path;
    const LevelLoadResult loaded = LoadLevelFile(path);
    if (!loaded.Ok()) {
        report.errors.push_back(loaded.error);
        return report;
    }
    const LevelDefinition& level = *loaded.level;
    CollectFacts(level, report);
    std::vector<Sampled> tracks;
    for (const TrackData& t : level.tracks) tracks.push_back(SampleTrack(t.path));
    CheckTracks(level, tracks, report);
    CheckItems(level, tracks, report);
    CheckLesson(level, report);
    CheckBuild(path, level, report);
    if (report.errors.empty()) CheckThresholds(path, level, options, report);
    return report;
}

std::vector<LevelReport> CheckLevels(const std::vector<std::string>& paths, const CheckOptions& options) {
    std::vector<LevelReport> reports;
    std::vector<TrialJob> jobs;
    std::vector<std::size_t> owner;
    for (const std::string& path : paths) {
        reports.push_back(CheckLevelFile(path, options));
        if (!reports.back().Ok()) continue;
        for (int s = 0; s < options.seeds; ++s) {
            TrialOptions trial;
            trial.seed = options.firstSeed + static_cast<std::uint64_t>(s);
            trial.maxSeconds = options.maxSeconds;
            jobs.push_back({path, trial});
            owner.push_back(reports.size() - 1);
        }
    }
    const std::vector<TrialResult> results = RunBotTrials(jobs, options.jobs);
    for (std::size_t i = 0; i < results.size(); ++i) {
        LevelReport& report = reports[owner[i]];
        if (!results[i].played) report.errors.push_back("the bot could not play it: " + results[i].error);
        for (const std::string& grown : results[i].grownPools) {
            const std::string error = "pool " + grown + " grew during play (seed " +
                                      std::to_string(jobs[i].options.seed) + "): raise its preload";
            if (std::find_if(report.errors.begin(), report.errors.end(), [&](const std::string& e) {
                    return e.rfind("pool " + grown + " grew", 0) == 0;
                }) == report.errors.end()) {
                report.errors.push_back(error);
            }
        }
        report.trials.push_back(results[i]);
    }
    if (options.seeds > 0) {
        for (LevelReport& report : reports) {
            if (report.Ok()) PlaceMeasured(options, report);
        }
    }
    std::sort(reports.begin(), reports.end(), [](const LevelReport& a, const LevelReport& b) { return a.level < b.level; });
    return reports;
}

std::string FormatLevelTable(const std::vector<LevelReport>& reports, const CheckOptions& options) {
    std::string out;
    out += "# Levels\n\n";
    out += "Written by `vortex-levels check` (tools/levels; see docs/level-tools.md): do not edit by hand.\n";
    out += "The bot played each level " + std::to_string(options.seeds) + " times (seeds " +
           std::to_string(options.firstSeed) + " to " + std::to_string(options.firstSeed + static_cast<std::uint64_t>(std::max(options.seeds, 1)) - 1) +
           "). *Closest* is the least share of its track a front ball still had ahead of it over all games "
           "(0% means a ball reached the hole), with the average over the games after it. *Length* is the "
           "track length in world units (a ball is 1 across), all tracks together. The star thresholds are placed "
           "by the bot's winning scores (see docs/level-tools.md); *wins by stars* counts its wins rated one, two "
           "and three stars by them.\n\n";
    out += "| level | name | tracks | length | balls | colours | speed | specials | hazards | stars 1/2/3 | par s | bot wins | wins by stars | avg score | avg time s | closest (avg) |\n";
    out += "|---:|---|---:|---:|---:|---:|---:|---|---|---|---:|---:|---|---:|---:|---:|\n";
    for (const LevelReport& r : reports) {
        const std::string speed = r.slowest == r.fastest ? Number(r.slowest, 2) : Number(r.slowest, 2) + "–" + Number(r.fastest, 2);
        const std::string stars = std::to_string(r.stars.scoreNeededForOneStar) + " / " +
                                  std::to_string(r.stars.scoreNeededForTwoStars) + " / " +
                                  std::to_string(r.stars.scoreNeededForThreeStars);
        const bool played = !r.trials.empty();
        const std::array<int, 3> byStars = r.WinsByStars();
        // The bot is the wrong judge where tracks cross: marked, and said under the table.
        const bool crossing = std::any_of(r.specials.begin(), r.specials.end(),
                                          [](const std::string& s) { return s.find("cross") != std::string::npos; });
        out += "| " + std::to_string(r.level) + " | " + r.name + " | " + std::to_string(r.tracks) + " | " +
               Number(r.trackLength, 0) + " | " + std::to_string(r.balls) + " | " + std::to_string(r.colours) + " | " + speed + " | " +
               (r.specials.empty() ? "–" : Join(r.specials, ", ")) + " | " + (r.hazards.empty() ? "–" : Join(r.hazards, ", ")) +
               " | " + stars + " | " + std::to_string(r.par) + " | " +
               (played ? std::to_string(r.Wins()) + "/" + std::to_string(r.trials.size()) + (crossing ? " †" : "") : "–") + " | " +
               (played ? std::to_string(byStars[0]) + " / " + std::to_string(byStars[1]) + " / " + std::to_string(byStars[2]) : "–") +
               " | " +
               (played ? Number(r.AverageScore(), 0) : "–") + " | " + (played ? Number(r.AverageSeconds(), 0) : "–") + " | " +
               (played ? Number(100.0 * r.ClosestShare(), 0) + "% (" + Number(100.0 * r.AverageClosestShare(), 0) + "%)" : "–") +
               " |\n";
    }
    out += "\n† A track crosses itself or the other track. The bot fires straight at the ball it means to hit, and "
           "at a crossing the other pass of the track is often in the way; a player sees the crossing and waits for "
           "the gap, so these levels play easier for a person than the bot's wins say.\n";
    return out;
}

std::string FormatReport(const LevelReport& r) {
    std::string out;
    for (const std::string& e : r.errors) out += r.file + ": error: " + e + "\n";
    for (const std::string& w : r.warnings) out += r.file + ": warning: " + w + "\n";
    std::string line = r.file + ": level " + std::to_string(r.level) + (r.Ok() ? " ok" : " FAILED");
    if (r.Ok()) {
        line += " (" + std::to_string(r.balls) + " balls on " + Number(r.trackLength, 0) + " units, " +
                std::to_string(r.colours) + " colours)";
    }
    if (r.thresholdsWritten) line += ", thresholds written";
    if (!r.trials.empty()) {
        line += ", bot won " + std::to_string(r.Wins()) + "/" + std::to_string(r.trials.size()) + ", avg score " +
                Number(r.AverageScore(), 0) + ", avg " + Number(r.AverageSeconds(), 0) + " s (par " + std::to_string(r.par) +
                "), closest " + Number(100.0 * r.ClosestShare(), 0) + "%";
    }
    return out + line + "\n";
}

}  // namespace vortex::levels
