// The leaderboard protocol, apart from HTTP: takes the form of one of the four requests, checks
// the access key and every field, asks the storage and builds the JSON answer the game reads
// ({"status":{"code":..,"msg":..}} and, for a fetch or a rename, "entries"). Mistakes of the
// client are answered with HTTP 200 and a non-zero code, so the game ends the request instead of
// sending it again every few seconds; only a storage failure or a full queue of runs to play is
// an HTTP error (503), which the game does resend, so no score is lost to a passing fault.
// A submitted run is played on a worker of the run pool and answered from there.
#pragma once

#include "AccessKeys.h"
#include "BoardCache.h"
#include "BoardOptions.h"
#include "BoardStore.h"
#include "FormFields.h"
#include "RunVerifier.h"
#include "RunVerifierPool.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vortex {

/// The answer codes of the service; 0 is success.
enum class BoardCode : int {
    Ok = 0,
    BadForm = -1,          ///< the body is not a readable form
    MissingField = -2,     ///< a required field is absent
    BadKey = -3,           ///< the access key is wrong
    BadBoard = -4,         ///< board_id is not a board number
    BadName = -5,          ///< a name breaks the name rules
    BadScore = -6,         ///< score is not a finite number from 0 to 2147483647
    UserNotFound = -12,    ///< changeusername: no row under the old name
    NameTaken = -13,       ///< changeusername: the new name belongs to another row
    TooManyRequests = -20, ///< the client address is over its rate
    BodyTooLarge = -21,    ///< the body is over the size limit
    UnknownRequest = -22,  ///< no such request path
    WrongMethod = -23,     ///< not a POST
    BadRequest = -24,      ///< the HTTP request itself is malformed or uses an unsupported framing
    Unavailable = -30,     ///< the storage failed; try again
    VerifierBusy = -31,    ///< every run verifier is busy and the queue is full; try again
    BadRun = -40,          ///< submitrun: the run cannot be read (truncated, garbage, unknown version)
    RunTooLarge = -41,     ///< submitrun: the run is over the size limit
    OtherBuild = -42,      ///< submitrun: the run was recorded by another build of the game
    LevelDiffers = -43,    ///< submitrun: the run's level is unknown here or its file differs
    StocksOverCap = -44,   ///< submitrun: the run starts with more boosters or gems than allowed
    TooManyFrames = -45,   ///< submitrun: the run goes on past the frame limit
    TooSlow = -46,         ///< submitrun: playing the run took longer than the time limit
    NotWon = -47,          ///< submitrun: played to its end, the run does not win its level
    ScoreDiffers = -48,    ///< submitrun: the run's played score is not the score sent with it
    PlayedRunsOnly = -49,  ///< storescore on a verified board: it ranks played runs only
};

/// How the service takes played runs.
struct RunSettings {
    RunLimits limits;
    std::size_t maxRunBytes = 262144;               ///< bytes of one run at most
    std::unordered_set<std::int32_t> verifiedBoards;  ///< boards that rank verified totals
    bool keepRuns = false;                           ///< keep each level best's run bytes too
};

/// One answer: the HTTP status, the code in the body, the body itself, and what the request log
/// shows of the request.
struct BoardReply {
    int httpStatus = 200;
    BoardCode code = BoardCode::Ok;
    std::shared_ptr<const std::string> body;
    std::string logDetails;  ///< board and names as they go into the request log; never the key
};

/// The run settings of the service's options (the levels folder as given).
RunSettings RunSettingsOf(const BoardOptions& options);

class BoardService {
public:
    /// Rows of a fetch or rename answer.
    static constexpr int kTopRows = 100;

    /// The requests of the protocol.
    enum class Request { StoreScore, GetAllScores, ChangeUsername, SubmitRun };

    /// store: where the boards live; keys: the accepted access keys; maxNameLength: characters
    /// of a name (code points); cacheAge: how long a fetch answer is reused at most (0: never).
    BoardService(BoardStore& store, AccessKeys keys, int maxNameLength, std::chrono::milliseconds cacheAge);

    /// Takes played runs from now on: each is played by verifier on a worker of pool (both must
    /// outlive the service) under settings. Without this call submitrun is an unknown request and
    /// every board is a plain one. Call before the first request.
    void AcceptRuns(RunVerifierPool& pool, RunVerifier verifier, RunSettings settings);

    /// True when board ranks verified totals.
    bool IsVerified(std::int32_t board) const { return runs_.verifiedBoards.contains(board); }

    /// The request a URL path names ("/api/v1/leaderboards/storescore" ...); false when none.
    static bool RequestOf(std::string_view path, Request& out);

    /// Answers one request whose URL-encoded form body is body.
    BoardReply Handle(Request request, std::string_view body);

    /// Handle that answers through then: at once for most requests, from the storage's writer
    /// thread for a store the storage queues, after its commit.
    void HandleThen(Request request, std::string_view body, std::function<void(BoardReply)> then);

    /// A body with just a status: {"status":{"code":code,"msg":message}}.
    static std::string StatusBody(BoardCode code, std::string_view message);

    /// An answer with just a status, for errors found outside the protocol (HTTP layer).
    static BoardReply ErrorReply(int httpStatus, BoardCode code, std::string_view message);

private:
    // Reads and checks the score, username and board_id a store and a run both carry; true with
    // the fields read, or false with the answer in reply.
    bool ReadScoreFields(const FormFields& form, BoardReply& reply, std::int32_t& board, std::string_view& name,
                         std::int32_t& points) const;
    // The checks of a store; true with the fields read, or false with the answer in reply.
    bool CheckStore(const FormFields& form, BoardReply& reply, std::int32_t& board, std::string_view& name,
                    std::int32_t& points) const;
    // The answer to a store once the storage has had its say.
    BoardReply FinishStore(const StoreOutcome& outcome, std::int32_t board, std::int32_t points, BoardReply reply);
    // Reads the form and checks the key; false with the answer in reply.
    bool OpenRequest(std::string_view body, std::optional<FormFields>& form, BoardReply& reply) const;
    BoardReply GetAllScores(const FormFields& form, BoardReply reply);
    // Checks a run's fields and hands it to the pool; answers through then.
    void SubmitRun(const FormFields& form, BoardReply reply, std::function<void(BoardReply)> then);
    // Plays a run on a pool worker and keeps its result when it wins with the score sent.
    BoardReply VerifyRun(std::int32_t board, const std::string& name, std::int32_t points, const std::string& run,
                         BoardReply reply);
    BoardReply ChangeUsername(const FormFields& form, BoardReply reply);

    BoardStore& store_;
    AccessKeys keys_;
    int maxNameLength_;
    BoardCache cache_;
    RunVerifierPool* pool_ = nullptr;
    RunVerifier verifier_;
    RunSettings runs_;
};

}  // namespace vortex
