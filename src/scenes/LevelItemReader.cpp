/*
 * Turns the members of one JSON object into checked ints, floats, bools and ground points.
 * Constructing a reader rejects a non-object or an unknown key, so the getters work on an object
 * whose keys have been vetted. Optional getters return the caller's fallback for an absent key,
 * while required ones fail. Each failed check ends in FailItem, which throws a BadItem with the
 * path, what was expected and what was found. The reader keeps a pointer to the JSON, which must
 * outlive it.
 */
#include "scenes/LevelItemReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vortex {

namespace {
// States the limit as text, while ReadPoint tests kMaxCoordinate, so the two must change together.
constexpr std::string_view kPointExpected = "[x, z] with two finite numbers from -1000 to 1000";
}  // namespace

// Never returns: callers use the value right after their check without another branch.
void FailItem(std::string path, std::string expected, std::string got) {
    throw BadItem{std::move(path), std::move(expected), std::move(got)};
}

std::string ItemIndexPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string FormatItemNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string DescribeItemValue(const ItemJson* value) {
    if (value == nullptr) return "nothing";
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw while the error is being described.
    std::string text = value->dump(-1, ' ', false, ItemJson::error_handler_t::replace);
    // A 61-character dump becomes 57 characters plus three dots, so 60 is the ceiling.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

LevelItemReader::LevelItemReader(const ItemJson& value, std::string path, std::initializer_list<std::string_view> keys,
                                 std::string_view what)
    : object_(&value), path_(std::move(path)) {
    if (!value.is_object()) FailItem(path_, std::string(what), DescribeItemValue(&value));
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) != keys.end()) continue;
        std::string known;
        for (std::string_view key : keys) known += (known.empty() ? "" : ", ") + std::string(key);
        FailItem(At(it.key()), "a known key (" + known + ")",
                 ItemJson(it.key()).dump(-1, ' ', false, ItemJson::error_handler_t::replace));
    }
}

// An explicit JSON null counts as present, so it fails the type check instead of taking the
// fallback.
const ItemJson* LevelItemReader::Find(std::string_view key) const {
    auto it = object_->find(std::string(key));
    return it == object_->end() ? nullptr : &*it;
}

// The fallback is returned as given, without a range check.
int LevelItemReader::Int(std::string_view key, int fallback, int min, int max) const {
    const ItemJson* v = Find(key);
    return v ? ReadInt(*v, At(key), min, max) : fallback;
}

float LevelItemReader::Float(std::string_view key, float fallback, double min, double max, bool minOpen) const {
    const ItemJson* v = Find(key);
    return v ? ReadFloat(*v, At(key), min, max, minOpen) : fallback;
}

bool LevelItemReader::Bool(std::string_view key, bool fallback) const {
    const ItemJson* v = Find(key);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) FailItem(At(key), "true or false", DescribeItemValue(v));
    return v->get<bool>();
}

const ItemJson& LevelItemReader::Required(std::string_view key, const std::string& expected) const {
    const ItemJson* v = Find(key);
    if (v == nullptr) FailItem(At(key), expected, "nothing");
    return *v;
}

Vector3 LevelItemReader::RequiredPoint(std::string_view key) const {
    return ReadPoint(Required(key, std::string(kPointExpected)), At(key));
}

int LevelItemReader::ReadInt(const ItemJson& v, const std::string& path, int min, int max) {
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!v.is_number()) FailItem(path, expected, DescribeItemValue(&v));
    const double d = v.get<double>();
    // The test runs on the double, before the cast, because converting an out-of-range double to
    // int is undefined. 3.0 passes as 3, and 2.5 fails.
    if (!std::isfinite(d) || std::floor(d) != d || d < min || d > max) FailItem(path, expected, DescribeItemValue(&v));
    return static_cast<int>(d);
}

float LevelItemReader::ReadFloat(const ItemJson& v, const std::string& path, double min, double max, bool minOpen) {
    const std::string expected = minOpen
                                     ? "a number above " + FormatItemNumber(min) + " and at most " + FormatItemNumber(max)
                                     : "a number from " + FormatItemNumber(min) + " to " + FormatItemNumber(max);
    if (!v.is_number()) FailItem(path, expected, DescribeItemValue(&v));
    const double d = v.get<double>();
    // With minOpen the lower bound itself is refused: for a range of 0 to 5, 0 fails and 5 passes.
    if (!std::isfinite(d) || d < min || (minOpen && d <= min) || d > max) FailItem(path, expected, DescribeItemValue(&v));
    return static_cast<float>(d);
}

Vector3 LevelItemReader::ReadPoint(const ItemJson& v, const std::string& path) {
    // The shape is tested first, so indexing below is valid.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        FailItem(path, std::string(kPointExpected), DescribeItemValue(&v));
    }
    const double x = v[0].get<double>();
    const double z = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > kMaxCoordinate || std::fabs(z) > kMaxCoordinate) {
        FailItem(path, std::string(kPointExpected), DescribeItemValue(&v));
    }
    // The second number becomes z, not y: [12, -5] gives (12, 0, -5).
    return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

}  // namespace vortex
