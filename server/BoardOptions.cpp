// Reads vortex-board's command line. Every option takes the usual long form, "--name value" or
// "--name=value"; a bad or unknown one is an error that names it, never a silent default.
#include "BoardOptions.h"

#include "FieldRules.h"

#include "platform/cli/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace vortex {

namespace {

// Declares every option on `app`, storing into `o`; the same declaration gives the help text.
void DeclareOptions(CLI::App& app, BoardOptions& o) {
    // An untouched set of options whose values are printed as the defaults in the help texts. A
    // default changed in the struct's initialisers thus reaches the help by itself, except where
    // the text spells it out, as for --sync.
    const BoardOptions d;

    const std::string listening = "Listening";
    cli::AddText(app, "--address", o.address, "an IP address",
                 "IPv4 or IPv6 address to listen on (default " + d.address + ")", "ADDR")
        ->group(listening);
    cli::AddWholeNumber(app, "--port", o.port, 0, 65535, "a port number 0-65535",
                        "TCP port, 0 picks a free one (default " + std::to_string(d.port) + ")")
        ->group(listening);
    app.add_option("--tls-cert", o.tlsCert, "PEM certificate chain; with --tls-key serves HTTPS")
        ->type_name("FILE")
        ->group(listening);
    app.add_option("--tls-key", o.tlsKey, "PEM private key of the certificate")->type_name("FILE")->group(listening);
    cli::AddWholeNumber(app, "--threads", o.threads, 0, 1024, "a thread count 0-1024",
                        "worker threads (default: one per processor)")
        ->group(listening);

    const std::string storage = "Storage";
    cli::AddText(app, "--database", o.database, "a file path",
                 "SQLite database, created on first start", "FILE")
        ->group(storage);
    cli::AddText(app, "--postgres", o.postgres, "a connection string",
                 "store in PostgreSQL instead: a libpq connection string or URI",
                 "CONNINFO")
        ->group(storage);
    // The check further down runs before this callback and lets through full and normal alone, so
    // whatever is not normal here is full. The value is stored through a reference to o, because
    // parsing happens after this function has returned.
    app.add_option_function<std::string>(
           "--sync",
           [&o](const std::string& value) { o.sync = value == "normal" ? SqliteSync::Normal : SqliteSync::Full; },
           "SQLite durability (default full; see below)")
        ->type_name("full|normal")
        ->check(CLI::Validator(
            [](std::string& v) { return v == "full" || v == "normal" ? std::string() : "expected full or normal, got '" + v + "'"; },
            ""))
        ->group(storage);
    cli::AddWholeNumber(app, "--cache-ms", o.cacheMilliseconds, 0, 3600000, "milliseconds 0-3600000",
                        "reuse a board answer at most this long, 0 never (default " +
                            std::to_string(d.cacheMilliseconds) + ")",
                        "MS")
        ->group(storage);

    cli::AddText(app, "--key-file", o.keyFile, "a file path",
                 "access keys, one per line, # starts a comment (default: see below)",
                 "FILE")
        ->group("Access");

    const std::string limits = "Limits";
    cli::AddWholeNumber(app, "--max-body", o.maxBody, 256, 1 << 20, "bytes 256-1048576",
                        "form body size per request (default " + std::to_string(d.maxBody) + ")", "BYTES")
        ->group(limits);
    // The upper bound is the longest old name a rename accepts, so a name stored under any allowed
    // setting can still be given as old_name after the limit is lowered.
    cli::AddWholeNumber(app, "--max-name-length", o.maxNameLength, 1, FieldRules::kMaxOldNameLength,
                        "characters 1-" + std::to_string(FieldRules::kMaxOldNameLength),
                        "characters in a player name (default " + std::to_string(d.maxNameLength) + ")")
        ->group(limits);
    // The cast prints 10.0 as 10, where std::to_string on the double would give 10.000000. It
    // drops a fraction, so it suits whole defaults.
    cli::AddRealNumber(app, "--rate", o.rate, 0.0, true, 1e9, "requests per second, 0 or more",
                       "requests per second per client address, 0 for no limit (default " +
                           std::to_string(static_cast<int>(d.rate)) + ")",
                       "N")
        ->group(limits);
    cli::AddRealNumber(app, "--burst", o.burst, 1.0, true, 1e9, "a request count, 1 or more",
                       "requests a client address may send at once (default " +
                           std::to_string(static_cast<int>(d.burst)) + ")",
                       "N")
        ->group(limits);
    cli::AddWholeNumber(app, "--max-connections", o.maxConnections, 1, 1000000, "a count 1-1000000",
                        "open connections in all (default " + std::to_string(d.maxConnections) + ")")
        ->group(limits);
    cli::AddWholeNumber(app, "--per-address-connections", o.perAddressConnections, 0, 1000000, "a count 0-1000000",
                        "open connections per client address, 0 for no limit (default " +
                            std::to_string(d.perAddressConnections) + ")")
        ->group(limits);
    cli::AddWholeNumber(app, "--timeout", o.timeoutSeconds, 1, 86400, "seconds 1-86400",
                        "close idle connections after this (default " + std::to_string(d.timeoutSeconds) + ")",
                        "SECONDS")
        ->group(limits);
    cli::AddWholeNumber(app, "--request-deadline", o.requestDeadlineSeconds, 1, 86400, "seconds 1-86400",
                        "close a connection that has not sent a whole request this long after it opened or "
                        "got its last answer (default " + std::to_string(d.requestDeadlineSeconds) + ")",
                        "SECONDS")
        ->group(limits);

    const std::string runs = "Played runs";
    // Splits the list at its commas. For "1,7", of length 3, the first comma is at 1 and gives
    // "1"; start becomes 2, no further comma is found, so min turns npos into 3 and the piece is
    // "7"; start becomes 4 and the loop ends. ParseBoardId's result is dereferenced untested
    // because the check below has already parsed every piece of the same text in the same way.
    app.add_option_function<std::string>(
           "--verified-boards",
           [&o](const std::string& value) {
               o.verifiedBoards.clear();
               std::size_t start = 0;
               while (start <= value.size()) {
                   const std::size_t comma = std::min(value.find(',', start), value.size());
                   o.verifiedBoards.push_back(*FieldRules::ParseBoardId(value.substr(start, comma - start)));
                   start = comma + 1;
               }
           },
           "boards that rank verified totals only and refuse plain scores, e.g. 1,7 (default none)")
        ->type_name("LIST")
        ->check(CLI::Validator(
            [](std::string& v) {
                // Walks the text exactly as the callback above does; the two loops have to stay
                // alike, or a piece the check never saw could reach the dereference there. The
                // test is <= so that the text after a last comma counts as a piece: "1," has
                // length 2, start reaches 2, and the empty piece is handed to ParseBoardId instead
                // of being skipped.
                std::size_t start = 0;
                while (start <= v.size()) {
                    const std::size_t comma = std::min(v.find(',', start), v.size());
                    if (!FieldRules::ParseBoardId(std::string_view(v).substr(start, comma - start))) {
                        return "expected board numbers 0-2147483647 separated by commas, got '" + v + "'";
                    }
                    start = comma + 1;
                }
                // For CLI11 an empty string from a validator means the value is accepted, and
                // anything else is the error to show.
                return std::string();
            },
            ""))
        ->group(runs);
    cli::AddText(app, "--levels", o.levelsFolder, "a folder", "the level files runs are checked against "
                 "(default: the game's installed levels)", "DIR")
        ->group(runs);
    cli::AddWholeNumber(app, "--verify-threads", o.verifyThreads, 0, 1024, "a thread count 0-1024",
                        "threads playing runs (default: one per processor)")
        ->group(runs);
    cli::AddWholeNumber(app, "--verify-queue", o.verifyQueue, 1, 1000000, "a count 1-1000000",
                        "runs waiting for a thread at most; more are refused with -31 (default " +
                            std::to_string(d.verifyQueue) + ")")
        ->group(runs);
    cli::AddWholeNumber(app, "--max-run-bytes", o.maxRunBytes, 256, 16 << 20, "bytes 256-16777216",
                        "size of one run (default " + std::to_string(d.maxRunBytes) + ")", "BYTES")
        ->group(runs);
    cli::AddWholeNumber(app, "--run-frames", o.maxRunFrames, 1, 100'000'000, "frames 1-100000000",
                        "simulation frames one run may play (default " + std::to_string(d.maxRunFrames) + ")")
        ->group(runs);
    cli::AddWholeNumber(app, "--run-seconds", o.runSeconds, 1, 3600, "seconds 1-3600",
                        "wall time playing one run may take (default " + std::to_string(d.runSeconds) + ")",
                        "SECONDS")
        ->group(runs);
    cli::AddWholeNumber(app, "--max-stock", o.maxStartingStock, 0, 1'000'000, "a count 0-1000000",
                        "boosters of each kind a run may start with (default " + std::to_string(d.maxStartingStock) +
                            ")")
        ->group(runs);
    cli::AddWholeNumber(app, "--max-gems", o.maxStartingGems, 0, 1'000'000'000, "a count 0-1000000000",
                        "gems a run may start with; they buy boosters in the level's shop (default " +
                            std::to_string(d.maxStartingGems) + ")")
        ->group(runs);
    app.add_flag("--keep-runs", o.keepRuns, "keep the run of each level best, not only its result")->group(runs);

    cli::AddText(app, "--log", o.logFile, "a file path", "append the request log here (default: standard error)",
                 "FILE");
}

// Written by hand from what DefaultDataFolder and the end of Parse compute, so a change to the
// default paths there has to be made here as well.
std::string Footer() {
    return "The data folder is $XDG_DATA_HOME/vortex-board, else ~/.local/share/vortex-board.\n"
           "Without --database the boards are kept in board.db in the data folder.\n"
           "Keep a PostgreSQL password in ~/.pgpass or $PGPASSFILE, never on the command line.\n"
           "--sync full syncs every commit; normal may lose the last commits on a power cut.\n"
           "The board cache matters when another process may write the same database.\n"
           "Without --key-file the keys are board.key beside the database (in the data folder\n"
           "with --postgres), made with a fresh random key on first start.\n"
           "Exit status: 0 stopped by SIGINT or SIGTERM, 1 could not start, 2 bad arguments.";
}

// The returned app keeps references to o and writes the parsed values through them, so o must stay
// alive and in place for as long as the app is used. Both callers hold o in a local that outlives
// the app.
std::unique_ptr<CLI::App> MakeBoardApp(BoardOptions& o) {
    auto app = cli::MakeApp("vortex-board",
                            "The Marble Vortex leaderboard service: answers the game's four leaderboard requests\n"
                            "(POST /api/v1/leaderboards/storescore, getallscores, changeusername, submitrun);\n"
                            "a submitted run is played again with the game's own simulation before it is ranked.",
                            Footer());
    DeclareOptions(*app, o);
    return app;
}

}  // namespace

// Works out a path and creates nothing. A variable that is set but empty counts as unset, since an
// empty XDG_DATA_HOME would otherwise yield /vortex-board at the root. With HOME=/srv/game and no
// XDG_DATA_HOME the result is /srv/game/.local/share/vortex-board. With neither, the folder is
// relative to the working directory.
std::string BoardOptionsParser::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vortex-board";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vortex-board";
    return "vortex-board-data";
}

std::string BoardOptionsParser::HelpText() {
    BoardOptions o;
    return MakeBoardApp(o)->help();
}

// Parses into result.options first, then checks the pairs of options that depend on one another,
// then fills in the paths left empty. The database path is settled before the key file, because
// the default key path is derived from it.
BoardOptionsResult BoardOptionsParser::Parse(const std::vector<std::string>& args) {
    BoardOptionsResult result;
    BoardOptions& o = result.options;
    // Captures result by reference but returns a copy of it, so options read before the error are
    // still in what the caller gets; action tells the caller not to run with them.
    auto fail = [&result](std::string message) {
        result.action = BoardOptionsResult::Action::Fail;
        result.error = std::move(message);
        return result;
    };
    const auto app = MakeBoardApp(o);
    const cli::ParseOutcome outcome = cli::Parse(*app, args);
    switch (outcome.kind) {
    case cli::ParseOutcome::Kind::Fail: return fail(outcome.error);
    case cli::ParseOutcome::Kind::Help: result.action = BoardOptionsResult::Action::PrintHelp; return result;
    case cli::ParseOutcome::Kind::Version: result.action = BoardOptionsResult::Action::PrintVersion; return result;
    case cli::ParseOutcome::Kind::Run: break;
    }
    // Asked of the parser now because keyFile gets a default below, after which a given path and a
    // default one look alike. The difference decides whether a missing key file may be created.
    o.keyFileGiven = app->count("--key-file") > 0;

    if (o.tlsCert.empty() != o.tlsKey.empty()) return fail("--tls-cert and --tls-key go together");
    if (!o.database.empty() && !o.postgres.empty()) return fail("--database and --postgres exclude each other");
    const std::string folder = DefaultDataFolder();
    // Filled in only when neither store was named: with --postgres the database path stays empty,
    // so exactly one of the two is set from here on.
    if (o.database.empty() && o.postgres.empty()) o.database = folder + "/board.db";
    if (o.keyFile.empty()) {
        // The key sits beside the SQLite file, so one folder holds the whole service.
        const std::filesystem::path parent = std::filesystem::path(o.database).parent_path();
        // A database of /srv/game/scores.db gives /srv/game/board.key, and a bare scores.db, which
        // has no parent folder, gives board.key in the working directory. With --postgres there is
        // no file to sit beside, so the data folder is used.
        o.keyFile = o.postgres.empty() ? (parent.empty() ? std::filesystem::path("board.key") : parent / "board.key").string()
                                       : folder + "/board.key";
    }
    return result;
}

}  // namespace vortex
