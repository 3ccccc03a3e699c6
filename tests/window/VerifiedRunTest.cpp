// A run won in a real window stands on a verified board: the bot wins level 1, the game keeps the
// run in the player's save folder, and a real vortex-board on 127.0.0.1 plays that file again and
// ranks its score as the player's verified total. The same file with its score raised by one is
// refused and changes nothing on the board.
#include "PlayerWindow.h"

#include "Bot.h"

#include "platform/net/CurlHttpClient.h"
#include "support/BoardProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>

namespace vortex::app {
namespace {

using test::BoardProcess;

class VerifiedRun : public PlayerWindow {
protected:
    VerifiedRun() : PlayerWindow("verified") {}

    // A form posted to the service with the game's own web client; the answer's JSON, or a
    // discarded value when no answer came within a minute.
    nlohmann::json Post(const BoardProcess& service, const std::string& request, const HttpForm& form) {
        CurlHttpClient client(engine->log);
        const HttpRequestHandle sent = client.PostForm(service.BaseAddress() + "/api/v1/leaderboards/" + request, form);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!sent->IsDone() && std::chrono::steady_clock::now() < end) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!sent->IsDone()) return nlohmann::json(nlohmann::json::value_t::discarded);
        return nlohmann::json::parse(sent->Response().body, nullptr, false);
    }
    nlohmann::json SubmitRun(const BoardProcess& service, int score, const std::string& run) {
        HttpForm form;
        form.Add("api_key", BoardProcess::kKey).Add("score", std::to_string(score)).Add("username", "Ana");
        form.Add("board_id", "1").Add("run", run);
        return Post(service, "submitrun", form);
    }
    nlohmann::json Fetch(const BoardProcess& service) {
        HttpForm form;
        form.Add("api_key", BoardProcess::kKey).Add("board_id", "1");
        return Post(service, "getallscores", form);
    }

};

TEST_F(VerifiedRun, ALevelWonInTheWindowIsPlayedAgainByTheServiceAndATamperedCopyIsRefused) {
    if (!BoardProcess::kBuilt) GTEST_SKIP() << "vortex-board is not built";
    std::string error;
    ASSERT_TRUE(engine->scenes.LoadNow(1, &error)) << error;
    sim::Bot bot(*engine);
    engine->SetInputSource([&bot] { bot.Feed(); });
    const Uint64 start = SDL_GetTicks64();
    while (!won && SDL_GetTicks64() - start < 120'000) ASSERT_TRUE(window->StepFor(3.0 / 60.0));
    engine->SetInputSource({});
    ASSERT_TRUE(won) << "the bot wins level 1";

    // The file the game kept, as it lies in the save folder.
    const std::filesystem::path kept = runs->archive()->BestRunPath(1);
    ASSERT_EQ(kept.parent_path(), folder / "save" / "replays");
    const std::string run = test::ReadAll(kept);
    ASSERT_FALSE(run.empty()) << kept;
    const int score = engine->Save().LoadInt("highScore1");
    ASSERT_GT(score, 0) << "the win is the level's best";
    const std::string scoreLine = "\nscore " + std::to_string(score) + "\n";
    ASSERT_NE(run.find(scoreLine), std::string::npos) << "the run claims the score the player saw:\n" << run.substr(0, 400);

    BoardProcess service({"--verified-boards", "1", "--levels", std::string(VORTEX_DATA_DIR) + "/levels"});
    ASSERT_TRUE(service.Started()) << service.Output();

    const nlohmann::json accepted = SubmitRun(service, score, run);
    ASSERT_FALSE(accepted.is_discarded()) << "no answer\n" << service.Output();
    EXPECT_EQ(accepted["status"]["code"], 0) << accepted.dump() << "\n" << service.Output();

    // Raised by one in the file and in the form: the service plays it to the real score.
    std::string tampered = run;
    tampered.replace(tampered.find(scoreLine), scoreLine.size(), "\nscore " + std::to_string(score + 1) + "\n");
    const nlohmann::json refused = SubmitRun(service, score + 1, tampered);
    ASSERT_FALSE(refused.is_discarded()) << "no answer\n" << service.Output();
    EXPECT_EQ(refused["status"]["code"], -48) << refused.dump();

    const nlohmann::json board = Fetch(service);
    ASSERT_FALSE(board.is_discarded()) << "no answer\n" << service.Output();
    EXPECT_EQ(board["verified"], true) << board.dump();
    EXPECT_EQ(board["entries"], nlohmann::json::parse(R"([{"rank":1,"name":"Ana","points":)" + std::to_string(score) + "}]"))
        << board.dump();
}

}  // namespace
}  // namespace vortex::app
