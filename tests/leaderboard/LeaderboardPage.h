// The leaderboard page on its own, for the page's tests: a scene holding a page like the menu's
// ("LeaderboardCanvas" with its title and back button, hidden) filled by
// BuildLeaderboardPanel, on an engine whose save file a case fills first and whose web client
// records every post and holds the answers until the case gives them. Presses go through the real
// input and interface step; every emitted event is recorded.
#pragma once

#include "support/EventRecorder.h"
#include "support/RecordingHttpClient.h"

#include "leaderboard/ChangeNameDialogScript.h"
#include "leaderboard/LB_ChangeUsername.h"
#include "leaderboard/LB_Controller.h"
#include "leaderboard/LB_GetAllScores.h"
#include "leaderboard/Leaderboard.h"
#include "menus/DefaultButtonScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/save/MemorySaveFile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITextField.h"
#include "scenes/LeaderboardBuilder.h"
#include "wiring/EventName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vortex::test {

/// One board row as the service sends it.
inline std::string BoardJson(const std::vector<LB_Entry>& entries) {
    std::string json = "[";
    for (const LB_Entry& e : entries) {
        if (json.size() > 1) json += ",";
        json += R"({"rank":)" + std::to_string(e.rank) + R"(,"name":")" + e.name + R"(","points":)" +
                std::to_string(e.points) + "}";
    }
    return json + "]";
}

/// An answer of the service: status code, and the board when there is one.
inline HttpResponse ServiceAnswer(int code, const std::vector<LB_Entry>* entries = nullptr) {
    std::string body = R"({"status":{"code":)" + std::to_string(code) + R"(,"msg":"m"})";
    if (entries) body += R"(,"entries":)" + BoardJson(*entries);
    return {200, body + "}", {}};
}

/// A board of n rows: rank k has name "P<k>" and 1000 - k points.
inline std::vector<LB_Entry> Board(int n) {
    std::vector<LB_Entry> entries;
    for (int k = 1; k <= n; ++k) entries.push_back({k, "P" + std::to_string(k), 1000 - k});
    return entries;
}

class LeaderboardPage {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit LeaderboardPage(const std::function<void(SaveFile&)>& fill = {}, std::uint64_t seed = 1,
                             std::string dataDir = VORTEX_DATA_DIR)
        : engine(seed) {
        engine.log.SetSink({});
        engine.settings.leaderboardBaseAddress = "https://board.test";
        engine.settings.leaderboardAccessKey = "unit-test-key-0123456789";
        auto save = std::make_unique<MemorySaveFile>();
        if (fill) fill(*save);
        engine.SetSaveFile(std::move(save));
        http.holdAnswers = true;
        engine.scenes.SetBuilder([dataDir](Scene& scene, std::string&) {
            GameObject& canvas = scene.CreateObject("LeaderboardCanvas");
            canvas.transform().SetPosition({640.0f, 360.0f, 0.0f});
            canvas.AddComponent<UIPanel>(960.0f, 600.0f);
            auto child = [&](const char* name, Vector3 at) -> GameObject& {
                GameObject& object = scene.CreateObject(name, "Untagged", &canvas.transform());
                object.transform().SetLocalPosition(at);
                return object;
            };
            child("LeaderboardCanvasTitle", {0.0f, 250.0f, 0.0f}).AddComponent<UIText>("leaderboard");
            GameObject& back = child("RankingBack", {-570.0f, 290.0f, 0.0f});
            back.AddComponent<UIButton>(80.0f, 80.0f).clickOnRelease = true;
            back.AddComponent<DefaultButtonScript>();
            canvas.SetActive(false);
            BuildLeaderboardPanel(scene, canvas, dataDir);
            return true;
        });
        events.Attach(engine);
        std::string error;
        EXPECT_TRUE(engine.scenes.LoadNow(0, &error)) << error;
        Frames(1);
    }

    Scene& scene() { return *engine.ActiveScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
    }

    GameObject& Object(std::string_view name) {
        if (GameObject* found = scene().FindIncludingInactive(name)) return *found;
        ADD_FAILURE() << "no object " << name;
        return scene().CreateObject("missing " + std::string(name));
    }
    bool Shown(std::string_view name) { return Object(name).ActiveInHierarchy(); }
    const std::string& TextOf(std::string_view name) {
        static const std::string none;
        const UIText* text = Object(name).GetComponent<UIText>();
        return text ? text->Text() : none;
    }
    Leaderboard& board() { return *Object("Leaderboard").GetComponent<Leaderboard>(); }
    UITextField& field() { return *Object("NameField").GetComponent<UITextField>(); }
    SaveFile& save() { return engine.Save(); }

    /// What the menu does on its leaderboard button: the event, then the page shows.
    void Open() {
        engine.events.Emit(EventName::LeaderboardButton);
        Object("LeaderboardCanvas").SetActive(true);
        Frames(1);
    }
    /// What the menu does on "RankingBack".
    void Close() {
        Object("LeaderboardCanvas").SetActive(false);
        Frames(1);
    }
    /// A tap on the middle of a named object: down in one frame, up in the next.
    void Press(std::string_view name) {
        const Vector3 at = Object(name).transform().Position();
        engine.input.PressPointer({at.x, at.y});
        Frames(2);
    }
    void Emit(std::string_view event) { engine.events.Emit(event); }

    /// The posts of one kind, oldest first.
    std::vector<const RecordingHttpClient::Post*> Posts(std::string_view path) const { return http.PostsTo(path); }
    /// Answers the latest post to path and lets the client deliver it.
    void AnswerLast(std::string_view path, HttpResponse response) {
        for (std::size_t i = http.posts.size(); i-- > 0;) {
            if (http.posts[i].IsTo(path)) {
                http.Answer(i, std::move(response));
                Frames(1);
                return;
            }
        }
        ADD_FAILURE() << "no post to " << path;
    }
    /// Every waiting fetch gets this answer.
    void AnswerFetches(const HttpResponse& response) {
        for (std::size_t i = 0; i < http.posts.size(); ++i) {
            if (http.posts[i].IsTo(LB_GetAllScores::kPath) && !http.posts[i].handle->IsDone()) {
                http.Answer(i, response);
            }
        }
        Frames(1);
    }
    /// A fetch answered with the board: every waiting fetch gets it.
    void DeliverBoard(const std::vector<LB_Entry>& entries) { AnswerFetches(ServiceAnswer(0, &entries)); }

    Engine engine;
    RecordingHttpClient& http = RecordingHttpClient::InstallOn(engine);
    EventRecorder events;
};

}  // namespace vortex::test
