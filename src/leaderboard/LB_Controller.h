// The game's client of its online leaderboard: one controller per run, reached through
// LB_Controller::instance, that posts the player's total, fetches the board and changes the
// player's name. Results come back through the class-wide callback lists OnUpdatedScores and
// OnUsernameChangedFinished. The controller and its requests survive scene loads; a controller
// brought by a later scene removes itself at once. Service address, access key and board come from
// the build settings; the key is never logged.
#pragma once

#include "leaderboard/CallbackList.h"
#include "leaderboard/LB_ChangeUsernameResult.h"
#include "leaderboard/LB_Entry.h"
#include "platform/core/Component.h"
#include "platform/pool/Prefab.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortex {

class LB_GetAllScores;

/// Callbacks taking the board just received.
using OnAllScoresUpdated = CallbackList<const std::vector<LB_Entry>&>;
/// Callbacks taking a name change's result and the board held after it.
using OnUsernameChanged = CallbackList<LB_ChangeUsernameResult, const std::vector<LB_Entry>&>;

class LB_Controller : public Component {
public:
    /// Name of the controller's scene object.
    static constexpr std::string_view kObjectName = "LB_Controller";

    LB_Controller();
    /// Clears instance when it is this one, and takes this controller off the request lists.
    ~LB_Controller() override;

    /// Template of a score post's object (carries an LB_StoreScore).
    Prefab leaderboardStoreScore;
    /// Template of a name change's object (carries an LB_ChangeUsername).
    Prefab changeUsername;
    /// The game's access key for the service (secret: never logged).
    std::string API_KEY;
    /// Which board of the service the game uses.
    std::int32_t boardID = 0;
    /// The last board received; empty when the controller is made.
    std::vector<LB_Entry> leaderboardEntries;
    /// True when leaderboardEntries is empty because the last board could not be had (a service
    /// error, or an answer that cannot be read), false when it is the service's own board, however
    /// short. Only the service's board says whether there is room on it.
    bool lastBoardFailed = false;

    /// The single controller.
    static thread_local LB_Controller* instance;
    /// Hears every board the controller receives.
    static OnAllScoresUpdated OnUpdatedScores;
    /// Hears every name change's result.
    static OnUsernameChanged OnUsernameChangedFinished;

    /// Makes the run's controller in scene, with the access key and board of the build settings,
    /// unless one exists already. Every scene that needs the leaderboard calls it.
    static void CreateOnce(Scene& scene);

    /// The first controller becomes instance and fetches the board; a later one destroys its own
    /// object.
    void Awake() override;
    /// Marks the controller's object to survive scene loads.
    void Start() override;

    /// Posts the player's total (a whole number carried as a float) under their name. Nothing is
    /// reported back.
    void StoreScore(float score, std::string_view username);
    /// Fetches the board; it arrives through OnUpdatedScores.
    void ReloadLeaderboard();
    /// Asks the service to rename the player; the result arrives through OnUsernameChangedFinished.
    void ChangeUsername(std::string_view oldName, std::string_view newName);

    /// A fetch delivered: keeps the board and passes it on.
    void OnRequestFinished(const std::vector<LB_Entry>& entries);
    /// A name change delivered: keeps the board on OK and passes the result on with the board held.
    void OnChangeUsernameFinished(LB_ChangeUsernameResult result, const std::vector<LB_Entry>& entries);

    /// The rank of the last row whose name equals username exactly (case-sensitive); 0 when none.
    std::int32_t GetRankForUser(std::string_view username) const;
    /// The last board received.
    const std::vector<LB_Entry>& Entries() const { return leaderboardEntries; }

private:
    /// Builds a request object from a template in the controller's own scene.
    GameObject& Instantiate(const Prefab& prefab);

    LB_GetAllScores* getAllScores_ = nullptr;
};

}  // namespace vortex
