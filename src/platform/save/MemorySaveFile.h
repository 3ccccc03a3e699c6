// A save file that lives only as long as the run: for tests and for headless runs without a save
// folder. It keeps the same contract as the file on disk: a value read as another type than it was
// saved with gives the caller's default, reported once per key.
#pragma once

#include "platform/core/Log.h"
#include "platform/save/SaveFile.h"

#include <map>
#include <set>
#include <string>
#include <variant>

namespace vortex {

class MemorySaveFile : public SaveFile {
public:
    /// log receives the type-mismatch lines; nullptr keeps them silent.
    explicit MemorySaveFile(Log* log = nullptr) : log_(log) {}

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

    int LoadInt(std::string_view key, int defaultValue = 0) const override { return Load(key, defaultValue); }
    void SaveInt(std::string_view key, int value) override { Store(key, value); }
    float LoadFloat(std::string_view key, float defaultValue = 0.0f) const override { return Load(key, defaultValue); }
    void SaveFloat(std::string_view key, float value) override { Store(key, value); }
    bool LoadBool(std::string_view key, bool defaultValue = false) const override { return Load(key, defaultValue); }
    void SaveBool(std::string_view key, bool value) override { Store(key, value); }
    std::string LoadString(std::string_view key, std::string_view defaultValue = {}) const override {
        return Load(key, std::string(defaultValue));
    }
    void SaveString(std::string_view key, std::string_view value) override { Store(key, std::string(value)); }
    Vector3 LoadVector3(std::string_view key, Vector3 defaultValue = Vector3::Zero()) const override {
        return Load(key, defaultValue);
    }
    void SaveVector3(std::string_view key, Vector3 value) override { Store(key, value); }
    DateTime LoadDateTime(std::string_view key, DateTime defaultValue = DateTime{}) const override {
        return Load(key, defaultValue);
    }
    void SaveDateTime(std::string_view key, DateTime value) override { Store(key, value); }

private:
    using Value = std::variant<int, float, bool, std::string, Vector3, DateTime>;

    template <class T>
    void Store(std::string_view key, T value) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), Value(std::in_place_type<T>, std::move(value)));
        } else {
            it->second.emplace<T>(std::move(value));
        }
    }

    template <class T>
    T Load(std::string_view key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        if (log_ && reportedKeys_.insert(std::string(key)).second) {
            log_->Write(LogSeverity::Warning, "save file",
                        "key \"" + std::string(key) + "\" holds a value of another type; using the default");
        }
        return fallback;
    }

    Log* log_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> reportedKeys_;
};

}  // namespace vortex
