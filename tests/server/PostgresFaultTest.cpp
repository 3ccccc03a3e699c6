// The PostgreSQL store under faults, on a private cluster of its own (so the restart touches no
// other test): the server restarted in the middle of heavy stores, and two services on one
// database racing renames. Nothing answered as stored is lost, nothing is there twice.
#include "BoardTestSupport.h"

#ifdef VORTEX_BOARD_HAS_POSTGRES
#include "PostgresBoardStore.h"

#include <pqxx/pqxx>
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vortex {
namespace {

#ifdef VORTEX_BOARD_HAS_POSTGRES

// A PostgreSQL cluster started for one test and stopped with it.
class PrivateCluster {
public:
    PrivateCluster() {
        const std::string state = folder_.File("pg");
        std::system((std::string(VORTEX_TEST_POSTGRES_SCRIPT) + " start " + state + " > /dev/null 2>&1").c_str());
        std::ifstream in(state + "/conninfo");
        std::getline(in, conninfo_);
        std::ifstream root(state + "/root"), bin(state + "/bin");
        std::getline(root, root_);
        std::getline(bin, bin_);
    }
    ~PrivateCluster() {
        std::system((std::string(VORTEX_TEST_POSTGRES_SCRIPT) + " stop " + folder_.File("pg") + " > /dev/null 2>&1").c_str());
    }
    const std::string& Conninfo() const { return conninfo_; }
    /// Restarts the server (fast shutdown: every open connection is cut); true when it came back.
    bool Restart() const {
        const std::string owner = ::getuid() == 0 ? "runuser -u postgres -- " : "";
        return std::system((owner + bin_ + "/pg_ctl -D " + root_ + "/data -w -t 60 restart -m fast > /dev/null 2>&1").c_str()) == 0;
    }

private:
    test::TempFolder folder_;
    std::string conninfo_, root_, bin_;
};

std::map<std::string, int> Rows(const std::string& conninfo, int board) {
    pqxx::connection c(conninfo);
    pqxx::nontransaction tx(c);
    std::map<std::string, int> rows;
    for (const auto& row : tx.exec("SELECT name, points FROM board_scores WHERE board_id = " + std::to_string(board))) {
        const bool fresh = rows.emplace(row[0].c_str(), row[1].as<int>()).second;
        EXPECT_TRUE(fresh) << "a name is there twice: " << row[0].c_str();
    }
    return rows;
}

TEST(PostgresFaults, ARestartInTheMiddleOfHeavyStoresLosesNoStoreThatWasAnsweredStored) {
    PrivateCluster cluster;
    if (cluster.Conninfo().empty()) GTEST_SKIP() << "no PostgreSQL to start a private cluster with";
    auto opened = PostgresBoardStore::Open(cluster.Conninfo());
    ASSERT_TRUE(opened.store) << opened.error;
    PostgresBoardStore& store = *opened.store;

    std::mutex mutex;
    std::map<std::string, int> answeredStored;
    std::atomic<int> failed{0};
    std::atomic<int> stored{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([&, t] {
            for (int n = 0; !stop.load(); ++n) {
                const std::string name = "w" + std::to_string(t) + "-" + std::to_string(n % 400);
                const int points = n;
                if (store.StoreScore(5, name, points).Ok()) {
                    ++stored;
                    std::lock_guard lock(mutex);
                    int& best = answeredStored[name];
                    best = std::max(best, points);
                } else {
                    ++failed;
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(cluster.Restart());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    stop = true;
    for (std::thread& w : writers) w.join();

    EXPECT_GT(failed.load(), 0) << "the restart cut stores in flight (else the test saw no fault)";
    RecordProperty("failed", failed.load());
    RecordProperty("stored", stored.load());
    const std::map<std::string, int> rows = Rows(cluster.Conninfo(), 5);
    ASSERT_FALSE(answeredStored.empty());
    RecordProperty("players", static_cast<int>(answeredStored.size()));
    for (const auto& [name, points] : answeredStored) {
        const auto found = rows.find(name);
        ASSERT_NE(found, rows.end()) << name << " was answered stored and is gone";
        EXPECT_GE(found->second, points) << name;
    }
    // After the restart the store works again on fresh connections.
    EXPECT_TRUE(store.StoreScore(5, "after", 1).Ok());
}

TEST(PostgresFaults, TwoServicesRacingRenamesLetExactlyOneThroughAndKeepEveryRowOnce) {
    PrivateCluster cluster;
    if (cluster.Conninfo().empty()) GTEST_SKIP() << "no PostgreSQL to start a private cluster with";
    auto first = PostgresBoardStore::Open(cluster.Conninfo());
    auto second = PostgresBoardStore::Open(cluster.Conninfo());
    ASSERT_TRUE(first.store && second.store);
    constexpr int kPlayers = 120;
    for (int i = 0; i < kPlayers; ++i) ASSERT_TRUE(first.store->StoreScore(6, "p" + std::to_string(i), 1000 + i).Ok());

    // Each player is renamed at once by both services into two names, and each service also tries
    // to take the other's target name: exactly one rename of each player may win.
    std::atomic<int> wins{0};
    auto race = [&](PostgresBoardStore& store, const char* prefix) {
        for (int i = 0; i < kPlayers; ++i) {
            const StoreOutcome o = store.ChangeName(6, "p" + std::to_string(i), std::string(prefix) + std::to_string(i), 10);
            if (o.Ok()) ++wins;
            EXPECT_NE(o.kind, StoreOutcome::Kind::Failed) << o.reason;
        }
    };
    std::thread a([&] { race(*first.store, "x"); });
    std::thread b([&] { race(*second.store, "y"); });
    a.join();
    b.join();

    EXPECT_EQ(wins.load(), kPlayers);
    const std::map<std::string, int> rows = Rows(cluster.Conninfo(), 6);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kPlayers));
    for (int i = 0; i < kPlayers; ++i) {
        const std::string x = "x" + std::to_string(i), y = "y" + std::to_string(i);
        const bool hasX = rows.count(x) != 0, hasY = rows.count(y) != 0;
        EXPECT_NE(hasX, hasY) << "player " << i << " must be renamed exactly once";
        EXPECT_EQ(rows.count("p" + std::to_string(i)), 0u);
        EXPECT_EQ(hasX ? rows.at(x) : hasY ? rows.at(y) : -1, 1000 + i) << "the points move with the row";
    }
}

#else

TEST(PostgresFaults, NeedThePostgresStorage) { GTEST_SKIP() << "built without PostgreSQL storage"; }

#endif

}  // namespace
}  // namespace vortex
