// Checked reading of one hazard, enemy or boss item of a level file. Every key must be known and every
// value in range; the first problem ends the item with a BadItem (path, what was expected, what was
// there), which the item's builder turns into one log line in the level loader's style while the
// rest of the level builds.
#pragma once

#include "platform/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vortex {

using ItemJson = nlohmann::ordered_json;

/// The first problem found in an item.
struct BadItem {
    std::string path;
    std::string expected;
    std::string got;
};

/// Ends the item being read (thrown only inside the item builders, caught per item).
[[noreturn]] void FailItem(std::string path, std::string expected, std::string got);

/// "$.hazards[3]" from "$.hazards" and 3.
std::string ItemIndexPath(const std::string& path, std::size_t index);
/// A number as "%g" prints it, for messages.
std::string FormatItemNumber(double value);
/// A short readable form of a value for messages ("nothing" for none).
std::string DescribeItemValue(const ItemJson* value);

class LevelItemReader {
public:
    /// Places on the playfield are [x, z] within this many units of the origin.
    static constexpr double kMaxCoordinate = 1000.0;

    /// Reads the object at path; every key must be one of keys. what says what an item is.
    LevelItemReader(const ItemJson& value, std::string path, std::initializer_list<std::string_view> keys,
                    std::string_view what = "an item object {\"type\": ...}");

    const ItemJson* Find(std::string_view key) const;
    /// The JSON path of a key of this object.
    std::string At(std::string_view key) const { return path_ + "." + std::string(key); }

    int Int(std::string_view key, int fallback, int min, int max) const;
    /// A number from min to max (above min when minOpen), or fallback when the key is absent.
    float Float(std::string_view key, float fallback, double min, double max, bool minOpen = false) const;
    bool Bool(std::string_view key, bool fallback) const;
    /// The value under key, which must be there.
    const ItemJson& Required(std::string_view key, const std::string& expected) const;
    Vector3 RequiredPoint(std::string_view key) const;

    static int ReadInt(const ItemJson& v, const std::string& path, int min, int max);
    static float ReadFloat(const ItemJson& v, const std::string& path, double min, double max, bool minOpen);
    /// A playfield place [x, z] (y = 0).
    static Vector3 ReadPoint(const ItemJson& v, const std::string& path);

private:
    const ItemJson* object_;
    std::string path_;
};

}  // namespace vortex
