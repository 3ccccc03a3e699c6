/*
 * Holds the current board and turns leaderboard calls into requests. Score posts, run posts and
 * renames each get a scene object of their own, built from a template, while fetches share one
 * component on the controller's object. For fetches and renames the controller puts itself on the
 * request class's callback list before sending; the answer takes it off again and is passed on to
 * the game's own listeners. instance is null until a controller's Awake has run.
 */
#include "leaderboard/LB_Controller.h"

#include "leaderboard/LB_ChangeUsername.h"
#include "leaderboard/LB_GetAllScores.h"
#include "leaderboard/LB_StoreScore.h"
#include "leaderboard/LB_SubmitRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vortex {

thread_local LB_Controller* LB_Controller::instance = nullptr;
OnAllScoresUpdated LB_Controller::OnUpdatedScores;
OnUsernameChanged LB_Controller::OnUsernameChangedFinished;

// Each template's function adds the component type that the matching request method looks up
// afterwards; if the two disagree, that method logs and sends nothing.
LB_Controller::LB_Controller()
    : leaderboardStoreScore("LB_StoreScore", "Untagged", [](GameObject& o) { o.AddComponent<LB_StoreScore>(); }),
      changeUsername("LB_ChangeUsername", "Untagged", [](GameObject& o) { o.AddComponent<LB_ChangeUsername>(); }),
      submitRun("LB_SubmitRun", "Untagged", [](GameObject& o) { o.AddComponent<LB_SubmitRun>(); }) {}

LB_Controller::~LB_Controller() {
    // A surplus controller being destroyed must leave the first one's pointer alone.
    if (instance == this) instance = nullptr;
    // These lists are static and outlive this object, so no entry for it may remain.
    LB_GetAllScores::OnFinishedDelegate.RemoveAllOf(this);
    LB_ChangeUsername::OnFinishedDelegate.RemoveAllOf(this);
}

void LB_Controller::CreateOnce(Scene& scene) {
    if (instance) return;
    const BuildSettings& settings = scene.engine().settings;
    // Built as one unit, so the fields are set before the controller wakes and fetches.
    scene.BeginBuild();
    GameObject& object = scene.CreateObject(std::string(kObjectName));
    object.AddComponent<LB_GetAllScores>();
    LB_Controller& controller = object.AddComponent<LB_Controller>();
    controller.API_KEY = settings.leaderboardAccessKey;
    controller.boardID = settings.leaderboardBoard;
    scene.EndBuild();
}

void LB_Controller::Awake() {
    // Returning before getAllScores_ is set is what makes ReloadLeaderboard do nothing on a
    // surplus controller.
    if (instance && instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    getAllScores_ = gameObject().GetComponent<LB_GetAllScores>();
    if (!getAllScores_) getAllScores_ = &gameObject().AddComponent<LB_GetAllScores>();
    ReloadLeaderboard();
}

void LB_Controller::Start() { engine().scenes.KeepAcrossLoads(gameObject()); }

GameObject& LB_Controller::Instantiate(const Prefab& prefab) {
    Scene& own = scene();
    own.BeginBuild();
    GameObject& object = own.CreateObject(prefab.Name(), prefab.Tag());
    prefab.Fill(object);
    own.EndBuild();
    return object;
}

void LB_Controller::StoreScore(float score, std::string_view username) {
    GameObject& request = Instantiate(leaderboardStoreScore);
    LB_StoreScore* store = request.GetComponent<LB_StoreScore>();
    if (!store) {
        engine().log.Write(LogSeverity::Warning, "leaderboard",
                           "the score post's template carries no LB_StoreScore; not posted");
        scene().Destroy(request);
        return;
    }
    store->StoreScore(score, username, boardID, API_KEY);
}

void LB_Controller::SubmitRun(std::string run, int score, std::string_view username) {
    GameObject& request = Instantiate(submitRun);
    LB_SubmitRun* post = request.GetComponent<LB_SubmitRun>();
    if (!post) {
        engine().log.Write(LogSeverity::Error, "leaderboard", "the run post's template carries no LB_SubmitRun; not sent");
        scene().Destroy(request);
        return;
    }
    post->SubmitRun(std::move(run), score, username, boardID, API_KEY);
}

void LB_Controller::ReloadLeaderboard() {
    if (!getAllScores_) return;  // a controller that removed itself fetches nothing
    // Listed before sending, because a delivery reaches only those on the list at that moment.
    LB_GetAllScores::OnFinishedDelegate.Add<&LB_Controller::OnRequestFinished>(*this);
    getAllScores_->GetAllScores(boardID, API_KEY);
}

void LB_Controller::ChangeUsername(std::string_view oldName, std::string_view newName) {
    GameObject& request = Instantiate(changeUsername);
    LB_ChangeUsername* change = request.GetComponent<LB_ChangeUsername>();
    if (!change) {
        engine().log.Write(LogSeverity::Warning, "leaderboard",
                           "the name change's template carries no LB_ChangeUsername; not sent");
        scene().Destroy(request);
        return;
    }
    // Registered only once the component is known to exist, so the early return above leaves no
    // entry behind.
    LB_ChangeUsername::OnFinishedDelegate.Add<&LB_Controller::OnChangeUsernameFinished>(*this);
    change->ChangeUsername(oldName, newName, API_KEY, boardID);
}

void LB_Controller::OnRequestFinished(const std::vector<LB_Entry>& entries) {
    leaderboardEntries = entries;
    // The fetch component sets both flags just before it delivers, so here they describe this very
    // board.
    lastBoardFailed = getAllScores_ && getAllScores_->lastFetchFailed;
    lastBoardVerified = getAllScores_ && getAllScores_->lastFetchVerified;
    // Leaving the list comes before telling the listeners: one of them may call ReloadLeaderboard,
    // and its new entry must not be removed afterwards.
    LB_GetAllScores::OnFinishedDelegate.Remove<&LB_Controller::OnRequestFinished>(*this);
    OnUpdatedScores.Invoke(leaderboardEntries);
}

void LB_Controller::OnChangeUsernameFinished(LB_ChangeUsernameResult result, const std::vector<LB_Entry>& entries) {
    // Any other result keeps the stored board: after -13 the listeners receive the rows held
    // before the answer.
    if (result == LB_ChangeUsernameResult::OK) {
        leaderboardEntries = entries;
        // A rename that succeeded leaves the player's row on the board, so an empty board with it
        // is one that could not be read.
        lastBoardFailed = entries.empty();
    }
    LB_ChangeUsername::OnFinishedDelegate.Remove<&LB_Controller::OnChangeUsernameFinished>(*this);
    OnUsernameChangedFinished.Invoke(result, leaderboardEntries);
}

std::int32_t LB_Controller::GetRankForUser(std::string_view username) const {
    std::int32_t rank = 0;
    for (const LB_Entry& e : leaderboardEntries) {
        // There is no break after a match: with the same name at ranks 2 and then 5 the result is
        // 5.
        if (e.name == username) rank = e.rank;
    }
    return rank;
}

}  // namespace vortex
