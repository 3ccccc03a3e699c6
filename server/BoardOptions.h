// The settings of one run of vortex-board: where it listens, where it stores the boards, where the
// access keys and TLS files are, and the limits it holds every client to. They come from the
// command line; nothing secret is ever given on it (the key lives in a file, a PostgreSQL password
// in libpq's password file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vortex {

/// How hard SQLite pushes each commit to the disk.
enum class SqliteSync { Normal, Full };

struct BoardOptions {
    std::string address = "127.0.0.1";  ///< IPv4 or IPv6 literal to listen on
    int port = 8088;                    ///< TCP port; 0 picks a free one (printed at start)
    std::string database;               ///< SQLite file; empty means the default data folder
    std::string postgres;               ///< libpq connection string; set means PostgreSQL storage
    std::string keyFile;                ///< access keys, one per line; empty means the default
    bool keyFileGiven = false;          ///< false: a missing default key file is created
    std::string tlsCert;                ///< PEM certificate (chain); with tlsKey turns on HTTPS
    std::string tlsKey;                 ///< PEM private key of tlsCert
    std::string logFile;                ///< request log; empty means standard error
    unsigned threads = 0;               ///< worker threads; 0 means one per processor
    std::size_t maxBody = 4096;         ///< bytes of form body accepted per request
    int maxNameLength = 32;             ///< characters (code points) of a player name
    double rate = 10.0;                 ///< requests per second per client address; 0 turns limits off
    double burst = 50.0;                ///< requests a client address may send at once
    unsigned maxConnections = 4096;     ///< open connections in all
    unsigned perAddressConnections = 64; ///< open connections per client address; 0 means no limit
    unsigned timeoutSeconds = 30;       ///< idle connections are closed after this
    unsigned requestDeadlineSeconds = 10; ///< a whole request (head and body) must arrive within this
    int cacheMilliseconds = 1000;       ///< a board answer is reused at most this long; 0 never
    SqliteSync sync = SqliteSync::Full;  ///< SQLite commit durability

    // Played runs.
    std::vector<std::int32_t> verifiedBoards;  ///< boards that rank verified totals only
    std::string levelsFolder;           ///< the level files runs are checked against; empty: the game's data
    unsigned verifyThreads = 0;         ///< threads playing runs; 0 means one per processor
    unsigned verifyQueue = 256;         ///< runs waiting for a thread at most; more are refused
    std::size_t maxRunBytes = 262144;   ///< bytes of one run
    long long maxRunFrames = 216000;    ///< simulation frames of one run (an hour at 60 per second)
    unsigned runSeconds = 20;           ///< wall time playing one run may take
    int maxStartingStock = 99;          ///< boosters of each kind a run may start with
    long long maxStartingGems = 10'000; ///< gems a run may start with
    bool keepRuns = false;              ///< keep each level best's run itself, not just its result
};

/// What reading the command line gave: options to run with, a text to print and exit, or an error.
struct BoardOptionsResult {
    enum class Action { Run, PrintHelp, PrintVersion, Fail };
    Action action = Action::Run;
    BoardOptions options;
    std::string error;  ///< set when action is Fail
};

class BoardOptionsParser {
public:
    /// Reads the arguments after the program name.
    static BoardOptionsResult Parse(const std::vector<std::string>& args);

    /// The text of --help: every option with its default.
    static std::string HelpText();

    /// The folder the database and the key file go in when no path is given:
    /// $XDG_DATA_HOME/vortex-board, else ~/.local/share/vortex-board, else ./vortex-board-data.
    static std::string DefaultDataFolder();
};

}  // namespace vortex
