// vortex-board: the Marble Vortex leaderboard service. Reads the options, opens the storage and
// the key file, starts listening and runs until SIGINT or SIGTERM, then lets requests in progress
// finish before it exits.
#include "AccessKeys.h"
#include "BoardHttpServer.h"
#include "BoardOptions.h"
#include "BoardService.h"
#include "RequestLog.h"
#include "RunPlayer.h"
#include "RunVerifierPool.h"
#include "SqliteBoardStore.h"

#include "platform/cli/CommandLine.h"
#include "platform/install/GameDataFolder.h"
#ifdef VORTEX_BOARD_HAS_POSTGRES
#include "PostgresBoardStore.h"
#endif

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {

// Logs the reason and hands back exit status 1, so a failed start can end main in a single return.
// It needs a log, so it serves only failures that come after the options are parsed.
int Fail(vortex::RequestLog& log, const std::string& message) {
    log.Write("vortex-board: " + message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vortex;
    // A child started to play one submitted run (see RunPlayer.h).
    if (argc > 1 && argv[1] == kPlayRunArgument) return PlayRunMain(std::vector<std::string>(argv + 2, argv + argc));
    const BoardOptionsResult parsed = BoardOptionsParser::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
    case BoardOptionsResult::Action::PrintHelp:
        std::fputs(BoardOptionsParser::HelpText().c_str(), stdout);
        return 0;
    case BoardOptionsResult::Action::PrintVersion:
        std::puts(cli::VersionLine("vortex-board").c_str());
        return 0;
    case BoardOptionsResult::Action::Fail:
        return cli::ReportUsageError("vortex-board", parsed.error);
    case BoardOptionsResult::Action::Run:
        break;
    }
    const BoardOptions& options = parsed.options;

    // Signals are taken by sigwait below; blocking them first keeps every worker thread, which
    // inherits this mask, from being interrupted by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to run before the verifier pool and the server are made, since a thread copies the mask
    // of its creator. A SIGTERM that arrives during start-up stays pending, and sigwait then
    // returns it at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // With SIGPIPE ignored, writing to a connection the client has closed gives an error (EPIPE)
    // instead of ending the whole process.
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<RequestLog> log =
        options.logFile.empty() ? std::make_unique<RequestLog>() : std::make_unique<RequestLog>(options.logFile);

    AccessKeys::LoadResult keys = AccessKeys::LoadFile(options.keyFile, !options.keyFileGiven);
    if (!keys.error.empty()) {
        // A FIFO or a device given as the key file is a bad command line, like a bad option.
        const int status = Fail(*log, keys.error);
        // Fail has already logged the error in both cases; only the exit status differs, 2 for a
        // refused file and 1 otherwise.
        return keys.refused ? 2 : status;
    }
    if (keys.created) log->Write("vortex-board: made a new access key in " + options.keyFile);
    if (!keys.warning.empty()) log->Write("vortex-board: warning: " + keys.warning);

    // Declared ahead of the service, which is given a reference to it, so that it is destroyed
    // after the service.
    std::unique_ptr<BoardStore> store;
    // A PostgreSQL setting wins: when it is not empty, options.database is not looked at. A build
    // without that storage stops with status 1 rather than falling back to SQLite.
    if (!options.postgres.empty()) {
#ifdef VORTEX_BOARD_HAS_POSTGRES
        PostgresBoardStoreOpenResult opened = PostgresBoardStore::Open(options.postgres);
        if (!opened.store) return Fail(*log, opened.error);
        store = std::move(opened.store);
#else
        return Fail(*log, "this build has no PostgreSQL storage (libpqxx was missing); use --database");
#endif
    } else {
        SqliteBoardStoreOpenResult opened = SqliteBoardStore::Open(options.database, options.sync);
        if (!opened.store) return Fail(*log, opened.error);
        store = std::move(opened.store);
    }

    BoardService service(*store, AccessKeys(std::move(keys.keys)), options.maxNameLength,
                         std::chrono::milliseconds(options.cacheMilliseconds));
    RunSettings runs = RunSettingsOf(options);
    if (runs.limits.levelsFolder.empty()) runs.limits.levelsFolder = GameDataFolder() + "/levels";
    // Runs are played by starting this program again as a child, so its path is needed. When the
    // executable's folder is unknown, argv[0] stands in.
    const std::string self = ExecutableFolder().empty() ? std::string(argv[0]) : (ExecutableFolder() / "vortex-board").string();
    // A thread count of 0 means one per hardware thread: 8 on a machine reporting 8.
    // hardware_concurrency may itself return 0 when it cannot tell, and max turns that into 1.
    RunVerifierPool verifiers(options.verifyThreads ? options.verifyThreads : std::max(1u, std::thread::hardware_concurrency()),
                              options.verifyQueue);
    // Copied because runs is moved away on the next line, while the start-up message still needs
    // the folder.
    const std::string levelsFolder = runs.limits.levelsFolder;
    // Comes before the server starts, so the first request already finds the service set up for
    // runs.
    service.AcceptRuns(verifiers, ChildRunVerifier(self), std::move(runs));
    BoardHttpServerStartResult started = BoardHttpServer::Start(options, service, *log);
    if (!started.server) return Fail(*log, started.error);
    log->Write("vortex-board " + std::string(VORTEX_BOARD_VERSION) + ": listening on " +
               started.server->BaseAddress() + ", storage " + store->Describe() + ", runs played on " +
               std::to_string(verifiers.Threads()) + " threads against " + levelsFolder);
    // Pushes the start-up line out before main blocks in sigwait for an unknown time.
    log->Flush();

    int received = 0;
    sigwait(&stopSignals, &received);
    log->Write(std::string("vortex-board: ") + (received == SIGINT ? "SIGINT" : "SIGTERM") + ", stopping");
    // Destroys the server here rather than at the end of main, while the verifiers, service, store
    // and log it works with still exist, and so that the last log line is written after it has
    // gone.
    started.server.reset();
    log->Write("vortex-board: stopped");
    return 0;
}
