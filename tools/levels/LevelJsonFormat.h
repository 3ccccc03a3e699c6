// Writes level JSON the way a person would lay it out: one key a line for the big objects, small
// objects and points on one line, long point lists wrapped to a readable width. Generated level
// files and files whose star thresholds the checker filled all look the same.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vortex::levels {

using Json = nlohmann::ordered_json;

/// The value as indented JSON text with a final newline.
std::string FormatLevelJson(const Json& value);

/// A coordinate rounded to a thousandth of a unit, so files stay short and stable.
double RoundCoordinate(double value);

}  // namespace vortex::levels
