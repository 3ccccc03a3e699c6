/*
 * Sent events go into memory and, when there is a save folder, onto the end of a file as one JSON
 * line each. The HTML page is built from that file only on request, so it also covers earlier
 * runs, while Sent and CountOf know just this one. A request runs FetchDataPageAddress, WritePage,
 * ReadLines and DataPage in turn and answers through the handler before it returns. ToJsonLine and
 * DataPage must agree on the member names, since one writes what the other reads.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace vortex {
namespace {

// Works byte by byte, which leaves UTF-8 text intact: the bytes of a multi-byte character never
// equal one of the four replaced here.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A file that cannot be opened gives an empty list, because the first getline fails; the page then
// reports 0 events.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

LocalAnalytics::LocalAnalytics(const WallClock& clock, Log& log, std::filesystem::path folder)
    : clock_(&clock), log_(&log), folder_(std::move(folder)) {}

std::string LocalAnalytics::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : event.parameters) {
        // get_if returns null when the variant holds the float, so the else branch can take the
        // float directly. An int 3 named "level" becomes "level":{"type":"int","value":3}. A
        // repeated name keeps only its last value.
        if (const int* whole = std::get_if<int>(&p.value)) {
            parameters[p.name] = {{"type", "int"}, {"value", *whole}};
        } else {
            parameters[p.name] = {{"type", "float"}, {"value", std::get<float>(p.value)}};
        }
    }
    nlohmann::ordered_json line = {{"event", event.name}, {"time", event.localTime}, {"parameters", parameters}};
    // dump without an indent escapes line breaks inside strings, so one event stays one line and
    // ReadLines can split on newlines. It throws on text that is not valid UTF-8.
    return line.dump();
}

void LocalAnalytics::SendEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsEvent event{std::string(name), WallClock::LocalTimeText(clock_->Now()), std::move(parameters)};
    // Recorded before any file work, so the counts hold even when the write fails.
    sent_.push_back(event);
    if (folder_.empty()) return;
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, the stream below fails to open
    // and the warning there covers it.
    std::filesystem::create_directories(folder_, ec);
    std::ofstream out(folder_ / kEventsFileName, std::ios::app);
    out << ToJsonLine(event) << '\n';
    // Flushing first brings a failed write, such as on a full disk, into the stream state before
    // it is tested.
    out.flush();
    if (!out) {
        log_->Write(LogSeverity::Warning, "analytics", "cannot append to " + (folder_ / kEventsFileName).string());
    }
    // The data page is written when the player asks for it, not re-read and rewritten per event.
}

int LocalAnalytics::CountOf(std::string_view name) const {
    int count = 0;
    for (const AnalyticsEvent& event : sent_) count += event.name == name ? 1 : 0;
    return count;
}

std::string LocalAnalytics::DataPage(const std::vector<std::string>& lines) {
    std::string rows;
    // Lines are appended in time order, so walking backwards puts the newest event on top.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        // Ordered, so the page lists the parameters in the order they were sent.
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*it, nullptr, /*allow_exceptions=*/false);
        // A line that does not parse comes back as a discarded value, which is not an object, so a
        // half-written line lands here instead of throwing.
        if (!doc.is_object() || !doc.contains("event") || !doc["event"].is_string()) {
            rows += "<tr><td colspan=\"3\" class=\"bad\">unreadable line: " + EscapeHtml(*it) + "</td></tr>\n";
            continue;
        }
        std::string values;
        if (doc.contains("parameters") && doc["parameters"].is_object()) {
            for (const auto& [key, entry] : doc["parameters"].items()) {
                const std::string type = entry.is_object() ? entry.value("type", std::string("?")) : "?";
                const std::string value = entry.is_object() && entry.contains("value") ? entry["value"].dump() : "?";
                values += "<li><b>" + EscapeHtml(key) + "</b> = " + EscapeHtml(value) + " <i>(" + EscapeHtml(type) +
                          ")</i></li>";
            }
        }
        rows += "<tr><td>" + EscapeHtml(doc["event"].get<std::string>()) + "</td><td>" +
                EscapeHtml(doc.value("time", std::string())) + "</td><td><ul>" + values + "</ul></td></tr>\n";
    }
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
           "<title>Marble Vortex: your data</title>\n"
           "<style>body{font-family:sans-serif;margin:2em;background:#10142a;color:#e8ecff}"
           "table{border-collapse:collapse;width:100%}td,th{border:1px solid #3a4270;padding:.4em;vertical-align:top}"
           "th{background:#1f2750}ul{margin:0;padding-left:1.2em}.bad{color:#ff8a8a}</style></head><body>\n"
           "<h1>What Marble Vortex collected</h1>\n"
           "<p>These events stay on this computer, in the game's save folder. " +
           std::to_string(lines.size()) +
           " events, newest first.</p>\n<table><tr><th>Event</th><th>Local time</th><th>Values</th></tr>\n" + rows +
           "</table></body></html>\n";
}

// Rebuilds the whole page each time. The folder must already exist, as the stream does not create
// it.
bool LocalAnalytics::WritePage() {
    const std::filesystem::path page = folder_ / kPageFileName;
    std::ofstream out(page, std::ios::trunc);
    out << DataPage(ReadLines(folder_ / kEventsFileName));
    out.flush();
    if (!out) {
        log_->Write(LogSeverity::Warning, "analytics", "cannot write " + page.string());
        return false;
    }
    return true;
}

// The handler runs exactly once on each path, before this returns, so it must not be empty.
void LocalAnalytics::FetchDataPageAddress(const AddressHandler& handler) {
    if (folder_.empty()) {
        handler(false, "no save folder in this run");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!WritePage()) {
        handler(false, "cannot write the data page");
        return;
    }
    const std::filesystem::path page = std::filesystem::absolute(folder_ / kPageFileName, ec);
    handler(true, "file://" + page.string());
}

}  // namespace vortex
