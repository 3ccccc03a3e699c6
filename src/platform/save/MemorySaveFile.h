// A save file that lives only as long as the run: for tests and for headless runs without a save
// folder. A value read as another type than it was saved with gives the default.
#pragma once

#include "platform/save/SaveFile.h"

#include <map>
#include <string>
#include <variant>

namespace vortex {

class MemorySaveFile : public SaveFile {
public:
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

    int LoadInt(std::string_view key, int defaultValue = 0) const override { return Load(key, defaultValue); }
    void SaveInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
    float LoadFloat(std::string_view key, float defaultValue = 0.0f) const override { return Load(key, defaultValue); }
    void SaveFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
    bool LoadBool(std::string_view key, bool defaultValue = false) const override { return Load(key, defaultValue); }
    void SaveBool(std::string_view key, bool value) override { values_[std::string(key)] = value; }
    std::string LoadString(std::string_view key, std::string_view defaultValue = {}) const override {
        return Load(key, std::string(defaultValue));
    }
    void SaveString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }

private:
    using Value = std::variant<int, float, bool, std::string>;

    template <class T>
    T Load(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace vortex
