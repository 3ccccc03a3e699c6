/*
 * Turns the JSON text of a level into a LevelDefinition, or into one error line that names the
 * first problem found. LoadLevelFile reads the bytes and hands them to LoadLevelJson, which parses
 * them under ParseTracker's watch and then walks the document with ReadLevel. Each section reader
 * checks its keys through an ObjectReader, falls back on the defaults of the plain structs, and
 * calls Fail at the first bad value. Fail throws a BadValue that carries the place, the
 * expectation and the value found; LoadLevelJson catches it and formats the message. Checks that
 * need several values, such as path length against marker distance or cannon against camera, run
 * after the values involved have been read.
 */
#include "scenes/LevelFile.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ios>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace vortex {
namespace {

// Object keys keep their file order, so "the first unknown key" is the first one in the file.
using Json = nlohmann::ordered_json;

// Compared with the size on disk before the text buffer is allocated, so an oversized file costs
// no memory.
constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;
// Counts arrays and objects together. The message in ParseTracker spells out 32, so both must
// change together.
constexpr std::size_t kMaxNesting = 32;
// Applies to x and z in both directions. ReadPoint's message repeats the number as text.
constexpr double kMaxCoordinate = 1000.0;
constexpr std::size_t kMaxAnchors = 1000;
constexpr std::size_t kMaxSegments = 1000;
// Equal to the number of symbols, 0 to 7. As symbols must be unique, a full palette uses each of
// them exactly once.
constexpr std::size_t kMaxColours = 8;
// Cannot grow alone: each track needs a chain pool of its own, and kChainPools holds just two
// names.
constexpr std::size_t kMaxTracks = 2;
constexpr std::size_t kMaxReservedItems = 200;
constexpr std::size_t kMaxNameLength = 64;
constexpr int kLastLevel = 80;
constexpr int kLevelsPerWorld = 20;
constexpr int kWorldCount = 4;
constexpr int kMaxBallsPerTrack = 1000;
constexpr int kMaxScore = 10'000'000;
// Segments whose ends are closer than this are taken as joined (world units).
constexpr float kJoinTolerance = 1e-3f;
// A soft limit in bytes: AppendShort tests it before adding an element, so the text can end up
// longer by the last element added.
constexpr std::size_t kDescribeLimit = 60;

// Pools every level shares; a track's pools must not take these names.
constexpr std::string_view kSharedPools[] = {"Djule", "PowerUp", "SFX", "gameScorePop"};
// These are also the defaults ReadTrack makes from "KuglaNaStazi" and the track number, so the two
// spellings must stay in step.
constexpr std::string_view kChainPools[] = {"KuglaNaStazi1", "KuglaNaStazi2"};
constexpr std::string_view kPickUpNames[] = {"PausePowerUp", "BombPowerUp", "ReversePowerUp", "PaintPowerUp",
                                             "LighteningPowerUp"};

// The first problem found. Thrown only inside this file and turned into the error line at the
// entry points, so callers never see an exception.
struct BadValue {
    // Place in the document, starting at "$" for the root, for example $.tracks[0].poolName.
    std::string path;
    // Completes the phrase "expected ..." in the error line, so it is worded as a noun phrase.
    std::string expected;
    std::string got;
};

// Being [[noreturn]], it lets the readers go on after a failed check without an else branch: code
// below a Fail call can rely on the condition that was tested.
[[noreturn]] void Fail(std::string path, std::string expected, std::string got) {
    throw BadValue{std::move(path), std::move(expected), std::move(got)};
}

// Empty text is refused, and a leading digit is accepted. The cast to unsigned char is needed
// because isalnum has undefined behaviour for negative char values, which bytes of UTF-8 text can
// be.
bool IsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; });
}

// Plain keys are joined with a dot and others are quoted in brackets: "speed" under $ gives
// $.speed, while "my key" gives $["my key"]. This keeps a key that contains dots or brackets from
// looking like a longer path.
std::string KeyPath(const std::string& path, std::string_view key) {
    if (IsIdentifier(key)) return path + "." + std::string(key);
    return path + "[" + Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

std::string IndexPath(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Borrows the JSON writer for quotes and escapes. The replace handler matters: with the default
// one, dump throws on invalid UTF-8, and building an error message would then fail with a
// different error.
std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// %g keeps six significant digits and drops trailing zeros: 18.0 becomes "18" and 17.77777 becomes
// "17.7778". The result is meant for messages, not for reading the value back.
std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// Leaves out y, so the point looks the way it is written in the level file.
std::string FormatPoint(Vector3 p) { return "[" + FormatNumber(p.x) + ", " + FormatNumber(p.z) + "]"; }

// Appends value to out, calling itself for nested items. All levels share one out, so the length
// limit applies to the whole description and not to each level on its own.
void AppendShort(std::string& out, const Json& value, int depth) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // The cut counts bytes and may split a multi-byte character; Quoted then replaces the
        // broken remainder instead of throwing.
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        out += Quoted(text);
    } else if (value.is_array() || value.is_object()) {
        const bool isArray = value.is_array();
        // Handled before the depth test, so an empty container is shown as empty even at the
        // deepest level.
        if (value.empty()) {
            out += isArray ? "[]" : "{}";
            return;
        }
        // The outermost value has depth 0, so three nested levels are opened and the fourth is
        // abbreviated: [[[[1]]]] is shown as [[[[...]]]].
        if (depth >= 3) {
            out += isArray ? "[...]" : "{...}";
            return;
        }
        out += isArray ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            // Tested after the separator is written, so a shortened list ends in ", ..." and still
            // gets its closing bracket below.
            if (out.size() > kDescribeLimit) {
                out += "...";
                break;
            }
            if (!isArray) out += Quoted(it.key()) + ": ";
            AppendShort(out, *it, depth + 1);
        }
        out += isArray ? ']' : '}';
    } else {
        // What is left is numbers, true, false and null, which are short and contain no text to
        // escape.
        out += value.dump();
    }
}

// A short readable form of a value for messages; "nothing" for a missing one.
std::string Describe(const Json* value) {
    // Only a null pointer means a missing value. A JSON null in the file is a value and is shown
    // as "null".
    if (value == nullptr) return "nothing";
    std::string out;
    AppendShort(out, *value, 0);
    return out;
}

// Edit distance, for suggesting the key a typo was meant to be.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row of the usual edit-distance table is enough: after round i, row[j] is the cost of
    // turning the first i characters of a into the first j of b. It starts as the cost of
    // inserting j characters into empty text.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous round's row[j - 1], which the loop overwrites before the substitution
        // step needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // Case is ignored, so "Speed" and "speed" have distance 0, and a key wrong only in its
            // capitals is still matched to the right one.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The three candidates are removing a character of a, inserting one of b, and matching
            // or replacing. "colour" against "color" costs 1, for the removed "u".
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// ---- single values ----

std::string NumberRange(double min, double max, bool minOpen) {
    if (minOpen) return "a number above " + FormatNumber(min) + " and at most " + FormatNumber(max);
    return "a number from " + FormatNumber(min) + " to " + FormatNumber(max);
}

// Accepts JSON numbers only; the text "5" is refused. minOpen shuts out min itself, which callers
// use where 0 is not allowed. The range is tested on the double, before a caller narrows it to
// float.
double ReadNumber(const Json& value, const std::string& path, double min, double max, bool minOpen = false) {
    if (!value.is_number()) Fail(path, NumberRange(min, max, minOpen), Describe(&value));
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < min || (minOpen && d <= min) || d > max) {
        Fail(path, NumberRange(min, max, minOpen), Describe(&value));
    }
    return d;
}

// Reads through double, so 3.0 counts as a whole number and 3.5 is refused.
int ReadInt(const Json& value, const std::string& path, int min, int max) {
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!value.is_number()) Fail(path, expected, Describe(&value));
    const double d = value.get<double>();
    // The range test has to come before the cast below, because converting a double that does not
    // fit into int is undefined.
    if (!std::isfinite(d) || std::floor(d) != d || d < min || d > max) Fail(path, expected, Describe(&value));
    return static_cast<int>(d);
}

// 0, 1 and "true" are not converted; the value must be a JSON boolean.
bool ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) Fail(path, "true or false", Describe(&value));
    return value.get<bool>();
}

// Pool and material names: letters, digits and '_', as they become object names and tags.
std::string ReadName(const Json& value, const std::string& path) {
    // The 64 here is kMaxNameLength written out; change both together.
    const std::string expected = "a name of 1 to 64 letters, digits or _";
    if (!value.is_string()) Fail(path, expected, Describe(&value));
    std::string text = value.get<std::string>();
    if (text.size() > kMaxNameLength || !IsIdentifier(text)) Fail(path, expected, Describe(&value));
    return text;
}

// Reads two hex digits per channel and sets alpha to 1. "#2b0f0a" gives 43/255, 15/255 and 10/255.
Color ReadColor(const Json& value, const std::string& path) {
    const std::string expected = "a colour \"#rrggbb\"";
    if (!value.is_string()) Fail(path, expected, Describe(&value));
    const std::string text = value.get<std::string>();
    // The length is tested first, so text[0] and begin() + 1 are valid even for an empty string.
    // The hex test then guarantees that stoi below finds digits and does not throw.
    if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        Fail(path, expected, Describe(&value));
    }
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return Color{channel(1), channel(3), channel(5), 1.0f};
}

// A playfield point [x, z]; y is always 0.
Vector3 ReadPoint(const Json& value, const std::string& path) {
    // The order of the tests matters: size and elements are looked at only once the value is known
    // to be an array of two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        Fail(path, "[x, z] with two finite numbers", Describe(&value));
    }
    const double x = value[0].get<double>();
    const double z = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > kMaxCoordinate || std::fabs(z) > kMaxCoordinate) {
        Fail(path, "[x, z] with two finite numbers from -1000 to 1000", Describe(&value));
    }
    return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

// Width and height must be above 0, while x and y may be 0. A rectangle may touch the screen's
// edge: x 1190 with width 70 ends at 1260, and a width of 90 would end exactly at 1280 and still
// pass.
ScreenRect ReadRect(const Json& value, const std::string& path) {
    const std::string expected = "[x, y, width, height] in pixels inside the 1280 x 720 screen";
    if (!value.is_array() || value.size() != 4 ||
        !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
        Fail(path, expected, Describe(&value));
    }
    double n[4];
    for (std::size_t i = 0; i < 4; ++i) n[i] = value[i].get<double>();
    const bool inside = std::all_of(std::begin(n), std::end(n), [](double d) { return std::isfinite(d); }) &&
                        n[0] >= 0.0 && n[1] >= 0.0 && n[2] > 0.0 && n[3] > 0.0 &&
                        n[0] + n[2] <= Camera::kReferenceWidth && n[1] + n[3] <= Camera::kReferenceHeight;
    if (!inside) Fail(path, expected, Describe(&value));
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]), static_cast<float>(n[3])};
}

// Checks the kind and the item count only; callers check the items themselves. The reference
// returned is the argument, so a caller may ignore it and go on using its own. The count in the
// message is one number if both limits are equal, otherwise "1 to 8".
const Json& ReadArray(const Json& value, const std::string& path, std::size_t minItems, std::size_t maxItems,
                      const std::string& ofWhat) {
    if (!value.is_array() || value.size() < minItems || value.size() > maxItems) {
        const std::string count = minItems == maxItems ? std::to_string(minItems)
                                                       : std::to_string(minItems) + " to " + std::to_string(maxItems);
        Fail(path, "an array of " + count + " " + ofWhat, Describe(&value));
    }
    return value;
}

// ---- objects ----

// One JSON object whose keys must all be known; reads its members with defaults and ranges.
class ObjectReader {
public:
    // Does all key checking up front, so a reader that has been constructed knows its object holds
    // no unknown keys. The keys list is used only here and is not stored, since its backing array
    // lasts no longer than the constructor call.
    ObjectReader(const Json& value, std::string path, std::string_view what,
                 std::initializer_list<std::string_view> keys)
        : object_(&value), path_(std::move(path)) {
        // Uses path_ because the parameter path has already been moved from.
        if (!value.is_object()) Fail(path_, std::string(what), Describe(&value));
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), it.key()) != keys.end()) continue;
            std::string known;
            std::string_view closest;
            // Starting at 3 means that only keys at most two edits away are suggested. The strict
            // comparison below lets the key listed first win a tie.
            std::size_t closestDistance = 3;
            for (std::string_view key : keys) {
                if (!known.empty()) known += ", ";
                known += key;
                const std::size_t d = EditDistance(it.key(), key);
                if (d < closestDistance) {
                    closestDistance = d;
                    closest = key;
                }
            }
            std::string got = Quoted(it.key());
            if (!closest.empty()) got += " (did you mean " + Quoted(closest) + "?)";
            // An empty key list is a real case: ReadTrack passes one for BallSpeedChanger, and any
            // key there gets the answer "no keys".
            Fail(KeyPath(path_, it.key()), keys.size() == 0 ? "no keys" : "a known key (" + known + ")", got);
        }
    }

    // Null means the key is absent, and callers then keep a default. A key written with the value
    // null is found, so the type check of its reader refuses it and no default is used. The
    // pointer refers into the document and is valid only as long as that is.
    const Json* Find(std::string_view key) const {
        auto it = object_->find(std::string(key));
        return it == object_->end() ? nullptr : &*it;
    }
    std::string At(std::string_view key) const { return KeyPath(path_, key); }
    const std::string& Path() const { return path_; }

    // The fallback is returned without a range check, so the caller must pass one that is already
    // valid.
    int Int(std::string_view key, int fallback, int min, int max) const {
        const Json* v = Find(key);
        return v ? ReadInt(*v, At(key), min, max) : fallback;
    }
    // Like Int, but a missing key is an error with the same expected text a bad value would get.
    int RequiredInt(std::string_view key, int min, int max) const {
        const Json* v = Find(key);
        if (!v) Fail(At(key), "a whole number from " + std::to_string(min) + " to " + std::to_string(max), "nothing");
        return ReadInt(*v, At(key), min, max);
    }
    float Float(std::string_view key, float fallback, double min, double max, bool minOpen = false) const {
        const Json* v = Find(key);
        return v ? static_cast<float>(ReadNumber(*v, At(key), min, max, minOpen)) : fallback;
    }
    bool Bool(std::string_view key, bool fallback) const {
        const Json* v = Find(key);
        return v ? ReadBool(*v, At(key)) : fallback;
    }
    std::string Name(std::string_view key, std::string fallback) const {
        const Json* v = Find(key);
        return v ? ReadName(*v, At(key)) : fallback;
    }
    Vector3 Point(std::string_view key, Vector3 fallback) const {
        const Json* v = Find(key);
        return v ? ReadPoint(*v, At(key)) : fallback;
    }
    // Guards presence only; the type is left to the reader that receives the reference.
    const Json& Required(std::string_view key, const std::string& expected) const {
        const Json* v = Find(key);
        if (!v) Fail(At(key), expected, "nothing");
        return *v;
    }

private:
    // Not owned. The JSON document must outlive the reader, which holds here because LoadLevelJson
    // keeps the document alive throughout ReadLevel.
    const Json* object_;
    std::string path_;
};

// ---- parsing ----

// Follows the parser through the document so that a syntax error can name where it happened, and
// refuses keys given twice in one object (the parser would silently keep the last).
class ParseTracker {
public:
    // Called by the parser for each start, key, value and end. It returns true in all cases that
    // return, which tells the parser to keep the element. Failures leave as BadValue, pass through
    // the parser and are caught in LoadLevelJson.
    bool OnEvent(Json::parse_event_t event, const Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Tested before the push, so 32 open containers are allowed and the 33rd is
                // refused.
                if (frames_.size() >= kMaxNesting) {
                    Fail(CurrentPath(), "arrays and objects nested at most 32 deep", "deeper nesting");
                }
                frames_.push_back(Frame{event == Json::parse_event_t::array_start, 0, {}, {}});
                break;
            case Json::parse_event_t::key: {
                Frame& frame = frames_.back();
                // Stored before the duplicate test, so that CurrentPath already points at the
                // repeated key. A key event only occurs inside an object, so the frame on top is
                // that object's.
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second) {
                    Fail(CurrentPath(), "each key once per object", Quoted(frame.key) + " a second time");
                }
                break;
            }
            case Json::parse_event_t::value:
                // Moves on once an element is complete, so index names the element being read:
                // after "[1, 2," it is 2, and a syntax error there is reported at $[2]. A single
                // value at the root has no frame, hence the empty test.
                if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                frames_.pop_back();
                // The container just closed may itself be an element of an array, so the parent's
                // index moves on here as it does for a plain value.
                if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
                break;
        }
        return true;
    }

    // Joins the open frames from the root inwards. An object whose first key has not been read
    // adds nothing; after a value, its key remains until the next one arrives, so an error between
    // two members names the earlier one.
    std::string CurrentPath() const {
        std::string path = "$";
        for (const Frame& frame : frames_) {
            if (frame.isArray) {
                path = IndexPath(path, frame.index);
            } else if (!frame.key.empty()) {
                path = KeyPath(path, frame.key);
            }
        }
        return path;
    }

private:
    struct Frame {
        bool isArray;
        // Used by array frames only; objects use key and keys instead.
        std::size_t index;
        std::string key;
        // Keys already met in this object. The set belongs to the frame, so the same key may
        // appear again in a sibling or nested object.
        std::set<std::string> keys;
    };
    std::vector<Frame> frames_;
};

// The parser's message without its exception tag, and with anything unprintable replaced.
std::string CleanParserMessage(const char* what) {
    // Turns "[json.exception.parse_error.101] parse error ..." into "parse error ...". The tag is
    // removed only when the text begins with it, so a message without one is left whole.
    std::string text = what;
    if (const std::size_t tagEnd = text.find("] ");
        text.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) {
        text.erase(0, tagEnd + 2);
    }
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Works byte by byte, so a character of several UTF-8 bytes becomes several question
        // marks. Line breaks are replaced too, which keeps the error on one line.
        if (u < 0x20 || u >= 0x7f) c = '?';
    }
    return text;
}

Json Parse(std::string_view text) {
    // Lives outside the try block so that the handlers can still ask it for the place where
    // parsing stopped.
    ParseTracker tracker;
    Json::parser_callback_t callback = [&tracker](int, Json::parse_event_t event, Json& parsed) {
        return tracker.OnEvent(event, parsed);
    };
    try {
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& e) {
        // The parse_error handler must stay ahead of the one for its base class Json::exception,
        // or the byte position would be lost.
        Fail(tracker.CurrentPath(), "valid JSON",
             CleanParserMessage(e.what()) + " (byte " + std::to_string(e.byte) + ")");
    } catch (const Json::exception& e) {
        // Reached for library errors that are not syntax errors, such as a number too large for a
        // double.
        Fail(tracker.CurrentPath(), "valid JSON", CleanParserMessage(e.what()));
    }
}

// ---- the level ----

LevelCameraData ReadCamera(const Json& value, const std::string& path) {
    ObjectReader r(value, path, "a camera object {\"center\", \"viewHeight\"}", {"center", "viewHeight"});
    // The struct's own initial values are passed as fallbacks, here and in the other section
    // readers, so each default is written in one place only, the struct.
    LevelCameraData camera;
    camera.center = r.Point("center", camera.center);
    camera.viewHeight = r.Float("viewHeight", camera.viewHeight, 1.0, 200.0);
    return camera;
}

// The order of the file is kept, because a colour's place in the palette is its index elsewhere.
std::vector<BallColorData> ReadMaterials(const Json& value, const std::string& path) {
    ReadArray(value, path, 1, kMaxColours, "colours");
    std::vector<BallColorData> materials;
    for (std::size_t i = 0; i < value.size(); ++i) {
        ObjectReader r(value[i], IndexPath(path, i), "a colour object {\"name\", \"color\", \"symbol\"}",
                       {"name", "color", "symbol"});
        BallColorData colour;
        colour.name = ReadName(r.Required("name", "a name of 1 to 64 letters, digits or _"), r.At("name"));
        // Searches for the name anywhere in the text, so "MyLavaMaterial2" is refused as well as
        // the exact name.
        if (colour.name.find(kBlackBallMaterialName) != std::string::npos) {
            Fail(r.At("name"), "a name without \"LavaMaterial\", which marks the black ball", Quoted(colour.name));
        }
        colour.color = ReadColor(r.Required("color", "a colour \"#rrggbb\""), r.At("color"));
        // A colour without a symbol gets its position, which stays within 0 to 7 thanks to
        // kMaxColours. The default can clash too: if the first colour takes symbol 1 and the
        // second leaves it out, the second also gets 1 and is refused below.
        colour.symbol = r.Int("symbol", static_cast<int>(i), 0, 7);
        for (const BallColorData& earlier : materials) {
            if (earlier.name == colour.name) Fail(r.At("name"), "a name no other colour has", Quoted(colour.name));
            if (earlier.symbol == colour.symbol) {
                Fail(r.At("symbol"), "a symbol no other colour has", std::to_string(colour.symbol));
            }
        }
        materials.push_back(std::move(colour));
    }
    return materials;
}

// Keeps the rule that exactly one of the two lists is filled, on which BuildTrackPath relies to
// choose how to build the curve.
TrackPathData ReadPath(const Json& value, const std::string& path) {
    ObjectReader r(value, path, "a path object with \"anchors\" or \"segments\"", {"anchors", "closed", "segments"});
    const Json* anchors = r.Find("anchors");
    const Json* segments = r.Find("segments");
    if (anchors && segments) Fail(path, "either \"anchors\" or \"segments\"", "both");
    if (!anchors && !segments) Fail(path, "\"anchors\" or \"segments\"", "neither");

    TrackPathData data;
    if (anchors) {
        ReadArray(*anchors, r.At("anchors"), 2, kMaxAnchors, "[x, z] points");
        for (std::size_t i = 0; i < anchors->size(); ++i) {
            data.anchors.push_back(ReadPoint((*anchors)[i], IndexPath(r.At("anchors"), i)));
        }
        data.closed = r.Bool("closed", false);
        return data;
    }
    // Refused even when it is false, since the key has no meaning for segments.
    if (r.Find("closed")) {
        Fail(r.At("closed"), "no \"closed\" with segments (segments that end where they start close the path)",
             Describe(r.Find("closed")));
    }
    const std::string at = r.At("segments");
    ReadArray(*segments, at, 1, kMaxSegments, "segments");
    for (std::size_t i = 0; i < segments->size(); ++i) {
        const Json& item = (*segments)[i];
        const std::string itemPath = IndexPath(at, i);
        if (!item.is_array() || item.size() != 4) {
            Fail(itemPath, "[[x, z], [x, z], [x, z], [x, z]]: start, two controls, end", Describe(&item));
        }
        // The braces evaluate their items from left to right, so the first bad point of the
        // segment is the one reported. Here p0 is the start and p1 the end, not a control point.
        CubicSegment s{ReadPoint(item[0], IndexPath(itemPath, 0)), ReadPoint(item[1], IndexPath(itemPath, 1)),
                       ReadPoint(item[2], IndexPath(itemPath, 2)), ReadPoint(item[3], IndexPath(itemPath, 3))};
        // Only neighbours are compared; the first segment has none. After an end at [4, 0], a
        // start at [4.0005, 0] counts as joined and one at [4.01, 0] does not. The test for an
        // empty list also keeps i - 1 below from wrapping around.
        if (!data.segments.empty() && Distance(data.segments.back().p1, s.p0) > kJoinTolerance) {
            Fail(IndexPath(itemPath, 0),
                 "the end of segment " + std::to_string(i - 1) + ", " + FormatPoint(data.segments.back().p1),
                 Describe(&item[0]));
        }
        data.segments.push_back(s);
    }
    return data;
}

BallManagerData ReadBallManager(const Json& value, const std::string& path) {
    ObjectReader r(value, path, "a BallManager object with at least \"ballsToSpawn\"",
                   {"ballsToSpawn", "refSpeed", "chanceOfIce", "iceRatioLevel1", "iceRatioLevel2", "iceRatioLevel3",
                    "iceRatioLevel4", "chanceOfBlackBall", "chanceOfQuestionMark"});
    BallManagerData d;
    // The one value without a default in this section; 0 balls is accepted.
    d.ballsToSpawn = r.RequiredInt("ballsToSpawn", 0, kMaxBallsPerTrack);
    // A speed of 0 would make the spawner wait forever between balls (its interval is 1 / speed).
    d.refSpeed = r.Float("refSpeed", d.refSpeed, 0.0, 50.0, true);
    d.chanceOfIce = r.Int("chanceOfIce", d.chanceOfIce, 0, 100);
    d.iceRatioLevel1 = r.Int("iceRatioLevel1", d.iceRatioLevel1, 0, 1000);
    d.iceRatioLevel2 = r.Int("iceRatioLevel2", d.iceRatioLevel2, 0, 1000);
    d.iceRatioLevel3 = r.Int("iceRatioLevel3", d.iceRatioLevel3, 0, 1000);
    d.iceRatioLevel4 = r.Int("iceRatioLevel4", d.iceRatioLevel4, 0, 1000);
    d.chanceOfBlackBall = r.Int("chanceOfBlackBall", d.chanceOfBlackBall, 0, 100);
    d.chanceOfQuestionMark = r.Int("chanceOfQuestionMark", d.chanceOfQuestionMark, 0, 100);
    return d;
}

BallSpawnerData ReadBallSpawner(const Json& value, const std::string& path) {
    ObjectReader r(value, path, "a BallSpawner object",
                   {"firstLevelTutorialOn", "questionMarkTutorial", "tutorialIce", "tutorialBlack"});
    BallSpawnerData d;
    d.firstLevelTutorialOn = r.Bool("firstLevelTutorialOn", d.firstLevelTutorialOn);
    d.questionMarkTutorial = r.Bool("questionMarkTutorial", d.questionMarkTutorial);
    d.tutorialIce = r.Bool("tutorialIce", d.tutorialIce);
    d.tutorialBlack = r.Bool("tutorialBlack", d.tutorialBlack);
    return d;
}

PathMarkerData ReadPathMarker(const Json& value, const std::string& path) {
    ObjectReader r(value, path, "a PathMarker object", {"speed", "distanceTravelled"});
    PathMarkerData d;
    // A marker that never reaches the end would never start the track.
    d.speed = r.Float("speed", d.speed, 0.0, 1000.0, true);
    // A coarse limit only. The real one is the length of the path, which ReadTrack checks once the
    // path is known.
    d.distanceTravelled = r.Float("distanceTravelled", d.distanceTravelled, 0.0, 1e6);
    return d;
}

// Reads one track and checks it on its own; index is its place in the file and serves only as the
// default track number. Rules between tracks are left to ReadTracks.
TrackData ReadTrack(const Json& value, const std::string& path, std::size_t index) {
    ObjectReader r(value, path, "a track object",
                   {"brojStaze", "poolName", "icePoolName", "path", "BallManager", "BallSpawner", "BallSpeedChanger",
                    "PathMarker"});
    TrackData t;
    t.brojStaze = r.Int("brojStaze", static_cast<int>(index) + 1, 1, static_cast<int>(kMaxTracks));
    // Default pool names follow the track's number and not its place: a track written first with
    // brojStaze 2 gets KuglaNaStazi2 and IcePool2.
    const std::string number = std::to_string(t.brojStaze);
    t.poolName = r.Name("poolName", "KuglaNaStazi" + number);
    if (std::find(std::begin(kChainPools), std::end(kChainPools), t.poolName) == std::end(kChainPools)) {
        Fail(r.At("poolName"), "\"KuglaNaStazi1\" or \"KuglaNaStazi2\", the tags fired balls recognise",
             Quoted(t.poolName));
    }
    t.icePoolName = r.Name("icePoolName", "IcePool" + number);
    if (std::find(std::begin(kChainPools), std::end(kChainPools), t.icePoolName) != std::end(kChainPools) ||
        std::find(std::begin(kSharedPools), std::end(kSharedPools), t.icePoolName) != std::end(kSharedPools)) {
        Fail(r.At("icePoolName"), "a pool name of the track's own (not a ball pool or a shared pool)",
             Quoted(t.icePoolName));
    }
    t.path = ReadPath(r.Required("path", "a path object with \"anchors\" or \"segments\""), r.At("path"));
    t.ballManager = ReadBallManager(r.Required("BallManager", "a BallManager object with at least \"ballsToSpawn\""),
                                    r.At("BallManager"));
    if (const Json* v = r.Find("BallSpawner")) t.ballSpawner = ReadBallSpawner(*v, r.At("BallSpawner"));
    if (const Json* v = r.Find("BallSpeedChanger")) {
        // The temporary is made for its constructor alone, which refuses anything but an empty
        // object.
        ObjectReader(*v, r.At("BallSpeedChanger"), "an empty object (BallSpeedChanger has no per-level values)", {});
    }
    if (const Json* v = r.Find("PathMarker")) t.pathMarker = ReadPathMarker(*v, r.At("PathMarker"));

    // Built for the checks below and then dropped; the definition keeps only the points. Using the
    // same function as other callers means the length tested is that of the real curve.
    const BezierPath built = BuildTrackPath(t.path);
    // ReadPath has already made sure of two entries, so a smaller count on the built path means
    // that the points coincide.
    if (!t.path.anchors.empty() && built.Anchors().size() < 2) {
        Fail(r.At("path") + ".anchors", "at least 2 distinct points",
             std::to_string(built.Anchors().size()) + " distinct point");
    }
    // Written as a negated comparison so that a length that is not a number is refused too.
    if (!(built.Length() > 0.0f)) Fail(r.At("path"), "a path of positive length", "length 0");
    // A marker may start exactly at the end of the path, but not beyond it.
    if (t.pathMarker.distanceTravelled > built.Length()) {
        Fail(r.At("PathMarker") + ".distanceTravelled",
             "a distance from 0 to the path's length, " + FormatNumber(built.Length()),
             FormatNumber(t.pathMarker.distanceTravelled));
    }
    return t;
}

// Once all checks pass, the track numbers are exactly 1 to n: each lies within the count and no
// two are equal. A single track must therefore be number 1.
std::vector<TrackData> ReadTracks(const Json& value, const std::string& path) {
    ReadArray(value, path, 1, kMaxTracks, "tracks");
    std::vector<TrackData> tracks;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = IndexPath(path, i);
        TrackData track = ReadTrack(value[i], at, i);
        if (track.brojStaze > static_cast<int>(value.size())) {
            Fail(at + ".brojStaze", "a track number from 1 to " + std::to_string(value.size()) + ", one per track",
                 std::to_string(track.brojStaze));
        }
        // Compares final values, defaults included. If track 1 names KuglaNaStazi2 and track 2
        // leaves poolName out, track 2 falls back on the same name and is refused.
        for (const TrackData& earlier : tracks) {
            if (earlier.brojStaze == track.brojStaze) {
                Fail(at + ".brojStaze", "a track number no other track has", std::to_string(track.brojStaze));
            }
            if (earlier.poolName == track.poolName) {
                Fail(at + ".poolName", "a pool name no other track uses", Quoted(track.poolName));
            }
            if (earlier.icePoolName == track.icePoolName) {
                Fail(at + ".icePoolName", "a pool name no other track uses", Quoted(track.icePoolName));
            }
        }
        tracks.push_back(std::move(track));
    }
    // Establishes the rule that element k - 1 is track k, whatever order the file uses.
    std::sort(tracks.begin(), tracks.end(),
              [](const TrackData& a, const TrackData& b) { return a.brojStaze < b.brojStaze; });
    return tracks;
}

// Needs the level number for the name of the star setting, so ReadLevel must read "level" before
// calling this.
GameManagerData ReadGameManager(const Json& value, const std::string& path, int levelNumber) {
    ObjectReader r(value, path, "a GameManager object", {"calculateStarSetting", "levelStarSetting"});
    GameManagerData d;
    d.calculateStarSetting = r.Bool("calculateStarSetting", d.calculateStarSetting);
    // Without the key the optional stays empty, which is different from thresholds of 0. When it
    // is given, all three thresholds are required.
    if (const Json* v = r.Find("levelStarSetting")) {
        ObjectReader s(*v, r.At("levelStarSetting"), "a levelStarSetting object with the three thresholds",
                       {"scoreNeededForOneStar", "scoreNeededForTwoStars", "scoreNeededForThreeStars"});
        LevelStarSetting stars;
        stars.name = std::to_string(levelNumber);
        stars.scoreNeededForOneStar = s.RequiredInt("scoreNeededForOneStar", 0, kMaxScore);
        stars.scoreNeededForTwoStars = s.RequiredInt("scoreNeededForTwoStars", 0, kMaxScore);
        stars.scoreNeededForThreeStars = s.RequiredInt("scoreNeededForThreeStars", 0, kMaxScore);
        // Thresholds may be equal but must not fall: 100, 100, 300 passes, and 100, 90, 300 fails
        // at the second.
        if (stars.scoreNeededForTwoStars < stars.scoreNeededForOneStar) {
            Fail(s.At("scoreNeededForTwoStars"),
                 "at least scoreNeededForOneStar, " + std::to_string(stars.scoreNeededForOneStar),
                 std::to_string(stars.scoreNeededForTwoStars));
        }
        if (stars.scoreNeededForThreeStars < stars.scoreNeededForTwoStars) {
            Fail(s.At("scoreNeededForThreeStars"),
                 "at least scoreNeededForTwoStars, " + std::to_string(stars.scoreNeededForTwoStars),
                 std::to_string(stars.scoreNeededForThreeStars));
        }
        d.levelStarSetting = stars;
    }
    return d;
}

CannonTargetValidityData ReadCannonTargetValidity(const Json& value, const std::string& path) {
    ObjectReader r(
        value, path, "a CannonTargetValidity object",
        {"pauseButton", "sidePowerUpButtons", "cannonMoveLocations", "canCannonMove", "cannonMoveWidthTolerance"});
    CannonTargetValidityData d;
    if (const Json* v = r.Find("pauseButton")) d.pauseButton = ReadRect(*v, r.At("pauseButton"));
    if (const Json* v = r.Find("sidePowerUpButtons")) {
        ReadArray(*v, r.At("sidePowerUpButtons"), 0, 5, "[x, y, width, height] rectangles");
        // A list in the file replaces the default row of five instead of adding to it, so an empty
        // list leaves no button areas.
        d.sidePowerUpButtons.clear();
        for (std::size_t i = 0; i < v->size(); ++i) {
            d.sidePowerUpButtons.push_back(ReadRect((*v)[i], IndexPath(r.At("sidePowerUpButtons"), i)));
        }
    }
    if (const Json* v = r.Find("cannonMoveLocations")) {
        ReadArray(*v, r.At("cannonMoveLocations"), 0, 8, "[x, z] points");
        for (std::size_t i = 0; i < v->size(); ++i) {
            d.cannonMoveLocations.push_back(ReadPoint((*v)[i], IndexPath(r.At("cannonMoveLocations"), i)));
        }
    }
    d.canCannonMove = r.Bool("canCannonMove", d.canCannonMove);
    d.cannonMoveWidthTolerance = r.Float("cannonMoveWidthTolerance", d.cannonMoveWidthTolerance, 0.0, 20.0, true);
    // Checked after both keys are read, so their order in the file does not matter. Setting
    // canCannonMove without any list fails here too, with a count of 0.
    if (d.canCannonMove && d.cannonMoveLocations.size() < 2) {
        Fail(r.At("cannonMoveLocations"), "at least 2 relocation spots when canCannonMove is true",
             std::to_string(d.cannonMoveLocations.size()));
    }
    return d;
}

SidePowerUpManagerData ReadSidePowerUpManager(const Json& value, const std::string& path) {
    ObjectReader r(value, path, "a SidePowerUpManager object", {"possibleBoughtPowerUps", "powerUpAmountObjects"});
    SidePowerUpManagerData d;
    // The names in the error messages are collected from the slots themselves, so they follow any
    // change to the booster table.
    std::string buttonNames;
    std::string amountKeys;
    for (const BoosterSlotData& slot : d.boosters) {
        buttonNames += (buttonNames.empty() ? "" : ", ") + slot.buttonName;
        amountKeys += (amountKeys.empty() ? "" : ", ") + slot.amountKey;
    }
    if (const Json* v = r.Find("possibleBoughtPowerUps")) {
        const std::string at = r.At("possibleBoughtPowerUps");
        ReadArray(*v, at, 0, d.boosters.size(), "booster button names");
        // A list that is present names the complete set: all slots go off, then the listed ones go
        // on. An empty list hides all five, while a missing key leaves them shown.
        for (BoosterSlotData& slot : d.boosters) slot.active = false;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const Json& item = (*v)[i];
            auto slot = std::find_if(d.boosters.begin(), d.boosters.end(), [&](const BoosterSlotData& s) {
                // The type test must come first, because get on a value that is not a string
                // throws a library error instead of giving a proper message.
                return item.is_string() && item.get<std::string>() == s.buttonName;
            });
            if (slot == d.boosters.end())
                Fail(IndexPath(at, i), "a booster button (" + buttonNames + ")", Describe(&item));
            // Since all slots were switched off above, an active one can only have been named
            // earlier in this same list.
            if (slot->active) Fail(IndexPath(at, i), "each button once", Describe(&item));
            slot->active = true;
        }
    }
    if (const Json* v = r.Find("powerUpAmountObjects")) {
        const std::string at = r.At("powerUpAmountObjects");
        if (!v->is_object()) Fail(at, "an object of first-play stocks by key (" + amountKeys + ")", Describe(v));
        for (auto it = v->begin(); it != v->end(); ++it) {
            // Stocks are independent of the button list: a hidden booster may be given one, and a
            // booster not named here keeps its default.
            auto slot = std::find_if(d.boosters.begin(), d.boosters.end(),
                                     [&](const BoosterSlotData& s) { return it.key() == s.amountKey; });
            if (slot == d.boosters.end())
                Fail(KeyPath(at, it.key()), "a stock key (" + amountKeys + ")", Quoted(it.key()));
            slot->initialAmount = ReadInt(*it, KeyPath(at, it.key()), 0, 999);
        }
    }
    return d;
}

PowerSpawnerData ReadPowerSpawner(const Json& value, const std::string& path) {
    ObjectReader r(value, path, "a PowerSpawner object", {"powerUpArray", "minWaitPowerUp", "maxWaitPowerUp"});
    PowerSpawnerData d;
    if (const Json* v = r.Find("powerUpArray")) {
        const std::string at = r.At("powerUpArray");
        // Repeated names are accepted, unlike in the booster list; that is why the limit of 20 can
        // exceed the five known names.
        ReadArray(*v, at, 0, 20, "pick-up names");
        for (std::size_t i = 0; i < v->size(); ++i) {
            const Json& item = (*v)[i];
            const bool known = item.is_string() && std::find(std::begin(kPickUpNames), std::end(kPickUpNames),
                                                             item.get<std::string>()) != std::end(kPickUpNames);
            if (!known) {
                Fail(IndexPath(at, i),
                     "a pick-up name (PausePowerUp, BombPowerUp, ReversePowerUp, PaintPowerUp, LighteningPowerUp)",
                     Describe(&item));
            }
            d.powerUpArray.push_back(item.get<std::string>());
        }
    }
    d.minWaitPowerUp = r.Float("minWaitPowerUp", d.minWaitPowerUp, 0.0, 600.0);
    d.maxWaitPowerUp = r.Float("maxWaitPowerUp", d.maxWaitPowerUp, 0.0, 600.0);
    // Compares the final values, so one key can clash with the other's default: minWaitPowerUp 20
    // alone fails against the default 15. The error then points at a key that is in the file, or
    // at minWaitPowerUp if both are.
    if (d.minWaitPowerUp > d.maxWaitPowerUp) {
        Fail(r.At(r.Find("minWaitPowerUp") ? "minWaitPowerUp" : "maxWaitPowerUp"),
             "minWaitPowerUp at most maxWaitPowerUp",
             FormatNumber(d.minWaitPowerUp) + " and " + FormatNumber(d.maxWaitPowerUp));
    }
    return d;
}

// Checks only that there is an array of limited size. The items may be any JSON and are kept as
// text without extra spaces, their keys in file order, for another loader to judge.
std::vector<std::string> ReadReserved(const Json& value, const std::string& path) {
    ReadArray(value, path, 0, kMaxReservedItems, "items");
    std::vector<std::string> items;
    for (const Json& item : value) items.push_back(item.dump(-1, ' ', false, Json::error_handler_t::replace));
    return items;
}

// Reads the document from top to bottom in a fixed order, so with several mistakes the one
// reported depends on this order and not on the order in the file.
LevelDefinition ReadLevel(const Json& root) {
    if (!root.is_object()) Fail("$", "a level object {\"format\": 1, ...}", Describe(&root));
    // The format comes first: a file from a newer game should say so, not trip over new keys.
    auto format = root.find("format");
    if (format == root.end()) Fail("$.format", "the file format number, 1", "nothing");
    // Only an integer will do, so 1.0 is refused. Reading it as long long keeps a huge number from
    // shrinking into the valid range. The messages here and above spell out 1 and must follow
    // kLevelFormatVersion.
    if (!format->is_number_integer() || format->get<long long>() < 1 ||
        format->get<long long>() > kLevelFormatVersion) {
        Fail("$.format", "1, the newest format this game reads", Describe(&*format));
    }

    // A new section needs two changes: its key in this list, without which files that use it are
    // refused, and a Find below, without which it is accepted and ignored.
    ObjectReader top(root, "$", "a level object",
                     {"format",
                      "level",
                      "name",
                      "world",
                      "camera",
                      "materials",
                      "blackBall",
                      "tracks",
                      "GameManager",
                      "PlayerHealth",
                      "TimeKeeper",
                      "ScoreManager",
                      "Cannon",
                      "CannonTargetValidity",
                      "CannonMoveAndShoot",
                      "SidePowerUpManager",
                      "PowerSpawner",
                      "hazards",
                      "enemies",
                      "bosses"});
    LevelDefinition level;
    level.format = format->get<int>();
    level.level = top.RequiredInt("level", 1, kLastLevel);
    if (const Json* v = top.Find("name")) {
        // Free text, unlike pool and material names: spaces and the empty string are allowed. The
        // limit counts bytes, so accented letters use up more of it.
        if (!v->is_string() || v->get<std::string>().size() > kMaxNameLength) {
            Fail(top.At("name"), "a text of at most 64 bytes", Describe(v));
        }
        level.name = v->get<std::string>();
    }
    // Twenty levels to a world: level 20 gives (20 - 1) / 20 + 1 = 1, level 21 gives 2 and level
    // 80 gives 4. The file may name a different world.
    level.world = top.Int("world", (level.level - 1) / kLevelsPerWorld + 1, 1, kWorldCount);
    if (const Json* v = top.Find("camera")) level.camera = ReadCamera(*v, top.At("camera"));
    level.materials = ReadMaterials(top.Required("materials", "a non-empty array of colours"), top.At("materials"));
    if (const Json* v = top.Find("blackBall")) {
        ObjectReader r(*v, top.At("blackBall"), "a blackBall object {\"color\"}", {"color"});
        if (const Json* c = r.Find("color")) level.blackBallColor = ReadColor(*c, r.At("color"));
    }
    level.tracks = ReadTracks(top.Required("tracks", "an array of 1 or 2 tracks"), top.At("tracks"));

    if (const Json* v = top.Find("GameManager"))
        level.gameManager = ReadGameManager(*v, top.At("GameManager"), level.level);
    if (const Json* v = top.Find("PlayerHealth")) {
        ObjectReader r(*v, top.At("PlayerHealth"), "a PlayerHealth object", {"maxHealth"});
        level.playerHealth.maxHealth = r.Int("maxHealth", level.playerHealth.maxHealth, 1, 99);
    }
    if (const Json* v = top.Find("TimeKeeper")) {
        ObjectReader r(*v, top.At("TimeKeeper"), "a TimeKeeper object", {"timeToWaitForTimeTicker"});
        level.timeKeeper.timeToWaitForTimeTicker =
            r.Float("timeToWaitForTimeTicker", level.timeKeeper.timeToWaitForTimeTicker, 0.0, 60.0, true);
    }
    if (const Json* v = top.Find("ScoreManager")) {
        ObjectReader r(*v, top.At("ScoreManager"), "a ScoreManager object", {"expectedSecondsToCompleteThisLevel"});
        level.scoreManager.expectedSecondsToCompleteThisLevel = r.Int(
            "expectedSecondsToCompleteThisLevel", level.scoreManager.expectedSecondsToCompleteThisLevel, 0, 86400);
    }
    if (const Json* v = top.Find("Cannon")) {
        ObjectReader r(*v, top.At("Cannon"), "a Cannon object", {"cannonPosition", "cannonLength", "poolName"});
        level.cannon.cannonPosition = r.Point("cannonPosition", level.cannon.cannonPosition);
        level.cannon.cannonLength = r.Float("cannonLength", level.cannon.cannonLength, 0.0, 10.0, true);
        // The value is compared but not stored, as the default in CannonData is already the only
        // one allowed.
        if (const Json* pool = r.Find("poolName");
            pool && !(pool->is_string() && pool->get<std::string>() == "Djule")) {
            Fail(r.At("poolName"), "\"Djule\", the pool fired balls return to", Describe(pool));
        }
    }
    if (const Json* v = top.Find("CannonTargetValidity")) {
        level.cannonTargetValidity = ReadCannonTargetValidity(*v, top.At("CannonTargetValidity"));
    }
    if (const Json* v = top.Find("CannonMoveAndShoot")) {
        ObjectReader r(*v, top.At("CannonMoveAndShoot"), "a CannonMoveAndShoot object", {"moveAndShootActive"});
        level.cannonMoveAndShoot.moveAndShootActive =
            r.Bool("moveAndShootActive", level.cannonMoveAndShoot.moveAndShootActive);
    }
    if (const Json* v = top.Find("SidePowerUpManager")) {
        level.sidePowerUpManager = ReadSidePowerUpManager(*v, top.At("SidePowerUpManager"));
    }
    if (const Json* v = top.Find("PowerSpawner")) level.powerSpawner = ReadPowerSpawner(*v, top.At("PowerSpawner"));
    if (const Json* v = top.Find("hazards")) level.hazards = ReadReserved(*v, top.At("hazards"));
    if (const Json* v = top.Find("enemies")) level.enemies = ReadReserved(*v, top.At("enemies"));
    if (const Json* v = top.Find("bosses")) level.bosses = ReadReserved(*v, top.At("bosses"));

    // The cannon must stand where the player can see and reach it.
    const Vector3 c = level.cannon.cannonPosition;
    // The height is scaled by the screen's proportions: 18 * 1280 / 720 / 2 = 16. With the default
    // height and the centre at the origin, x may run from -16 to 16 and z from -9 to 9.
    const float halfWidth = level.camera.viewHeight * Camera::kReferenceWidth / Camera::kReferenceHeight / 2.0f;
    const float halfHeight = level.camera.viewHeight / 2.0f;
    // Runs even when the file has no Cannon section, so moving the camera away from the default
    // cannon position is refused until a position is given. A point exactly on the edge passes.
    if (std::fabs(c.x - level.camera.center.x) > halfWidth || std::fabs(c.z - level.camera.center.z) > halfHeight) {
        Fail("$.Cannon.cannonPosition",
             "a point inside the camera's view, x " + FormatNumber(level.camera.center.x - halfWidth) + " to " +
                 FormatNumber(level.camera.center.x + halfWidth) + " and z " +
                 FormatNumber(level.camera.center.z - halfHeight) + " to " +
                 FormatNumber(level.camera.center.z + halfHeight),
             FormatPoint(c));
    }
    return level;
}

// Fills in only the error and sets no level.
LevelLoadResult Failure(std::string error) {
    LevelLoadResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

// Turns every failure of parsing or reading into a result. A text holding just a valid format,
// with no source name, gives "level: $.level: expected a whole number from 1 to 80, got nothing".
LevelLoadResult LoadLevelJson(std::string_view text, std::string_view sourceName) {
    const std::string source = sourceName.empty() ? std::string("level") : std::string(sourceName);
    try {
        LevelLoadResult result;
        // The parsed document is a temporary that lasts until the end of this statement. That
        // covers the whole of ReadLevel, whose readers point into it, and the definition returned
        // holds its own copies.
        result.level = ReadLevel(Parse(text));
        result.level->sourceName = source;
        return result;
    } catch (const BadValue& bad) {
        return Failure(source + ": " + bad.path + ": expected " + bad.expected + ", got " + bad.got);
    } catch (const std::exception& e) {
        // Only a fault of this loader gets here; the file still gets a clear refusal.
        return Failure(source + ": $: expected a readable level, got an internal error (" +
                       CleanParserMessage(e.what()) + ")");
    }
}

LevelLoadResult LoadLevelFile(const std::string& path) {
    // The error_code forms are used because nothing here catches exceptions: the try block is
    // inside LoadLevelJson and does not cover the file calls.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return Failure(path + ": cannot be read: no such file");
    if (!std::filesystem::is_regular_file(status)) return Failure(path + ": cannot be read: not a file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Failure(path + ": cannot be read: " + ec.message());
    if (size > kMaxFileBytes) return Failure(path + ": cannot be read: larger than 4 MB, too big for a level");

    // Binary mode matters on Windows, where text mode shortens line endings and the byte count
    // below would no longer match the size.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure(path + ": cannot be read: it could not be opened");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Also catches a file that became shorter after its size was taken. An empty file passes with
    // 0 bytes and is then refused by the parser as invalid JSON.
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) {
        return Failure(path + ": cannot be read: a read error occurred");
    }
    return LoadLevelJson(text, path);
}

// Segments win if there are any, and closed is then ignored; otherwise the anchors are used, even
// if that list is empty. ReadPath makes sure that a loaded level has exactly one of the two.
BezierPath BuildTrackPath(const TrackPathData& path, Log* log) {
    if (!path.segments.empty()) return BezierPath::FromSegments(path.segments, log);
    return BezierPath::FromAnchors(path.anchors, path.closed, log);
}

}  // namespace vortex
