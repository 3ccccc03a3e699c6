// A colour of the game: every ball of one colour shares one material. Besides its colour a material
// carries the named shader switches ("SHAKEUV_ON", "HITEFFECT_ON", ...) and numbers ("_FadeAmount",
// ...) that effects set and the renderer reads.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vortex {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Index of the symbol drawn on balls of this colour, so colours can be told apart without hue.
    int Symbol() const { return symbol_; }
    void SetSymbol(int symbol) { symbol_ = symbol; }

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) {
        if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    /// The number, or 0 when never set.
    float GetFloat(std::string_view property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }

private:
    std::string name_;
    Color color_;
    int symbol_ = 0;
    std::set<std::string, std::less<>> keywords_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace vortex
