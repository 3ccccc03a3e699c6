// The analytics service as the game sees it: named events with typed parameters, and the address
// of the page where the player can see what was collected. A platform's analytics SDK sits behind
// this interface; the desktop build and headless runs use LocalAnalytics, which keeps everything on
// the player's machine: one JSON line per event in the save folder, and a self-contained HTML page
// beside it that lists them.
#pragma once

#include "platform/services/WallClock.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vortex {

class Log;

struct AnalyticsParameter {
    std::string name;
    std::variant<int, float> value;
};

struct AnalyticsEvent {
    std::string name;
    std::string localTime;
    std::vector<AnalyticsParameter> parameters;
};

class Analytics {
public:
    /// ok, then the page's address (ok) or what went wrong.
    using AddressHandler = std::function<void(bool ok, const std::string& addressOrError)>;

    virtual ~Analytics() = default;
    virtual void SendEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
    virtual void FetchDataPageAddress(const AddressHandler& handler) = 0;
};

class LocalAnalytics : public Analytics {
public:
    static constexpr std::string_view kEventsFileName = "analytics.jsonl";
    static constexpr std::string_view kPageFileName = "analytics.html";

    /// folder: the save folder; empty keeps events in memory only (tests, headless without a save).
    LocalAnalytics(const WallClock& clock, Log& log, std::filesystem::path folder = {});

    void SendEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    /// The page's file:// address; fails without a folder or when the page cannot be written.
    void FetchDataPageAddress(const AddressHandler& handler) override;

    /// Events sent since the program started.
    const std::vector<AnalyticsEvent>& Sent() const { return sent_; }
    /// How many events of that name were sent since the program started.
    int CountOf(std::string_view name) const;

    /// One event as its JSON line (no newline).
    static std::string ToJsonLine(const AnalyticsEvent& event);
    /// The data page for the given JSON lines (unreadable lines are shown as such).
    static std::string DataPage(const std::vector<std::string>& lines);

private:
    bool WritePage();

    const WallClock* clock_;
    Log* log_;
    std::filesystem::path folder_;
    std::vector<AnalyticsEvent> sent_;
};

}  // namespace vortex
