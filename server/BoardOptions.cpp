// Reads vortex-board's command line. Every option takes the usual long form, "--name value" or
// "--name=value"; a bad or unknown one is an error that names it, never a silent default.
#include "BoardOptions.h"

#include "FieldRules.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>

namespace vortex {

namespace {

bool ParseUnsigned(std::string_view text, unsigned long long max, unsigned long long& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && out <= max;
}

bool ParseReal(std::string_view text, double max, double& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && out >= 0.0 && out <= max;
}

}  // namespace

std::string BoardOptionsParser::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vortex-board";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vortex-board";
    return "vortex-board-data";
}

std::string BoardOptionsParser::HelpText() {
    const BoardOptions d;
    const std::string folder = DefaultDataFolder();
    return "Usage: vortex-board [options]\n"
           "The Marble Vortex leaderboard service: answers the game's three leaderboard requests\n"
           "(POST /api/v1/leaderboards/storescore, getallscores, changeusername).\n"
           "\n"
           "Listening:\n"
           "  --address ADDR           IPv4 or IPv6 address to listen on (default " + d.address + ")\n"
           "  --port N                 TCP port, 0 picks a free one (default " + std::to_string(d.port) + ")\n"
           "  --tls-cert FILE          PEM certificate chain; with --tls-key serves HTTPS\n"
           "  --tls-key FILE           PEM private key of the certificate\n"
           "  --threads N              worker threads (default: one per processor)\n"
           "\n"
           "Storage:\n"
           "  --database FILE          SQLite database, created on first start\n"
           "                           (default " + folder + "/board.db)\n"
           "  --postgres CONNINFO      store in PostgreSQL instead; a libpq connection string or URI.\n"
           "                           Keep the password in ~/.pgpass or $PGPASSFILE, not here.\n"
           "  --sync full|normal       SQLite durability: full syncs every commit (default),\n"
           "                           normal may lose the last commits on a power cut\n"
           "  --cache-ms MS            reuse a board answer at most this long when another process\n"
           "                           may write the same database; 0 turns the cache off (default " +
           std::to_string(d.cacheMilliseconds) + ")\n"
           "\n"
           "Access:\n"
           "  --key-file FILE          access keys, one per line (# starts a comment). Default:\n"
           "                           board.key beside the database (" + folder + "\n"
           "                           with --postgres), made with a fresh random key on first start\n"
           "\n"
           "Limits:\n"
           "  --max-body BYTES         form body size per request (default " + std::to_string(d.maxBody) + ")\n"
           "  --max-name-length N      characters in a player name (default " + std::to_string(d.maxNameLength) + ")\n"
           "  --rate N                 requests per second per client address, 0 for no limit\n"
           "                           (default " + std::to_string(static_cast<int>(d.rate)) + ")\n"
           "  --burst N                requests a client address may send at once (default " +
           std::to_string(static_cast<int>(d.burst)) + ")\n"
           "  --max-connections N      open connections in all (default " + std::to_string(d.maxConnections) + ")\n"
           "  --per-address-connections N\n"
           "                           open connections per client address, 0 for no limit (default " +
           std::to_string(d.perAddressConnections) + ")\n"
           "  --timeout SECONDS        close idle connections after this (default " + std::to_string(d.timeoutSeconds) + ")\n"
           "  --request-deadline SECONDS\n"
           "                           close a connection that has not sent a whole request this long\n"
           "                           after it opened or got its last answer (default " +
           std::to_string(d.requestDeadlineSeconds) + ")\n"
           "\n"
           "Other:\n"
           "  --log FILE               append the request log here (default: standard error)\n"
           "  --help                   show this text\n"
           "  --version                show the version\n";
}

BoardOptionsResult BoardOptionsParser::Parse(const std::vector<std::string>& args) {
    BoardOptionsResult result;
    BoardOptions& o = result.options;
    auto fail = [&result](std::string message) {
        result.action = BoardOptionsResult::Action::Fail;
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        if (name == "--help" || name == "-h") {
            result.action = BoardOptionsResult::Action::PrintHelp;
            return result;
        }
        if (name == "--version") {
            result.action = BoardOptionsResult::Action::PrintVersion;
            return result;
        }
        static const std::string_view kValued[] = {
            "--address", "--port", "--database", "--postgres", "--key-file", "--tls-cert", "--tls-key",
            "--threads", "--max-body", "--max-name-length", "--rate", "--burst", "--max-connections",
            "--per-address-connections", "--timeout", "--request-deadline", "--cache-ms", "--sync", "--log"};
        bool known = false;
        for (std::string_view k : kValued) known = known || name == k;
        if (!known) return fail("unknown option " + name + " (see --help)");
        if (!hasValue) {
            if (i + 1 >= args.size()) return fail(name + " needs a value");
            value = args[++i];
        }

        unsigned long long whole = 0;
        double real = 0.0;
        const auto bad = [&](std::string_view expected) {
            return fail("bad value '" + value + "' for " + name + ": expected " + std::string(expected));
        };
        if (name == "--address") {
            if (value.empty()) return bad("an IP address");
            o.address = value;
        } else if (name == "--port") {
            if (!ParseUnsigned(value, 65535, whole)) return bad("a port number 0-65535");
            o.port = static_cast<int>(whole);
        } else if (name == "--database") {
            if (value.empty()) return bad("a file path");
            o.database = value;
        } else if (name == "--postgres") {
            if (value.empty()) return bad("a connection string");
            o.postgres = value;
        } else if (name == "--key-file") {
            if (value.empty()) return bad("a file path");
            o.keyFile = value;
            o.keyFileGiven = true;
        } else if (name == "--tls-cert") {
            o.tlsCert = value;
        } else if (name == "--tls-key") {
            o.tlsKey = value;
        } else if (name == "--threads") {
            if (!ParseUnsigned(value, 1024, whole)) return bad("a thread count 0-1024");
            o.threads = static_cast<unsigned>(whole);
        } else if (name == "--max-body") {
            if (!ParseUnsigned(value, 1 << 20, whole) || whole < 256) return bad("bytes 256-1048576");
            o.maxBody = static_cast<std::size_t>(whole);
        } else if (name == "--max-name-length") {
            if (!ParseUnsigned(value, FieldRules::kMaxOldNameLength, whole) || whole < 1) return bad("characters 1-256");
            o.maxNameLength = static_cast<int>(whole);
        } else if (name == "--rate") {
            if (!ParseReal(value, 1e9, real)) return bad("requests per second, 0 or more");
            o.rate = real;
        } else if (name == "--burst") {
            if (!ParseReal(value, 1e9, real) || real < 1.0) return bad("a request count, 1 or more");
            o.burst = real;
        } else if (name == "--max-connections") {
            if (!ParseUnsigned(value, 1000000, whole) || whole < 1) return bad("a count 1-1000000");
            o.maxConnections = static_cast<unsigned>(whole);
        } else if (name == "--per-address-connections") {
            if (!ParseUnsigned(value, 1000000, whole)) return bad("a count 0-1000000");
            o.perAddressConnections = static_cast<unsigned>(whole);
        } else if (name == "--timeout") {
            if (!ParseUnsigned(value, 86400, whole) || whole < 1) return bad("seconds 1-86400");
            o.timeoutSeconds = static_cast<unsigned>(whole);
        } else if (name == "--request-deadline") {
            if (!ParseUnsigned(value, 86400, whole) || whole < 1) return bad("seconds 1-86400");
            o.requestDeadlineSeconds = static_cast<unsigned>(whole);
        } else if (name == "--cache-ms") {
            if (!ParseUnsigned(value, 3600000, whole)) return bad("milliseconds 0-3600000");
            o.cacheMilliseconds = static_cast<int>(whole);
        } else if (name == "--sync") {
            if (value == "full") o.sync = SqliteSync::Full;
            else if (value == "normal") o.sync = SqliteSync::Normal;
            else return bad("full or normal");
        } else if (name == "--log") {
            if (value.empty()) return bad("a file path");
            o.logFile = value;
        }
    }

    if (o.tlsCert.empty() != o.tlsKey.empty()) return fail("--tls-cert and --tls-key go together");
    if (!o.database.empty() && !o.postgres.empty()) return fail("--database and --postgres exclude each other");
    const std::string folder = DefaultDataFolder();
    if (o.database.empty() && o.postgres.empty()) o.database = folder + "/board.db";
    if (o.keyFile.empty()) {
        // The key sits beside the SQLite file, so one folder holds the whole service.
        const std::filesystem::path parent = std::filesystem::path(o.database).parent_path();
        o.keyFile = o.postgres.empty() ? (parent.empty() ? std::filesystem::path("board.key") : parent / "board.key").string()
                                       : folder + "/board.key";
    }
    return result;
}

}  // namespace vortex
