/*
 * Carries one submitted run to a separate process and its result back. On the service's side the
 * function from ChildRunVerifier calls PlayInChild, which starts the program through StartChild,
 * feeds it the run's bytes and collects its answer under one deadline. In the child, PlayRunMain
 * reads those bytes, PlayRunHere checks and plays them, and VerdictLine turns the result into text
 * for ReadVerdictLine to parse. The two processes share nothing but the argument order, the text
 * line and the exit status, so both sides of each must change together.
 */
#include "RunPlayer.h"

#include "economy/GemAmount.h"
#include "powerups/PowerUpValues.h"
#include "replay/GameBuild.h"
#include "replay/HeadlessLevel.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "scenes/LevelLocator.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <pthread.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vortex {

namespace {

struct KindName {
    RunVerdict::Kind kind;
    const char* name;
};
// Used for writing and for reading the verdict line. Each name must be a single word, because the
// reader splits at white space, and a kind without an entry here could not be read back.
constexpr KindName kKindNames[] = {
    {RunVerdict::Kind::Played, "played"},           {RunVerdict::Kind::Unreadable, "unreadable"},
    {RunVerdict::Kind::OtherBuild, "other-build"},  {RunVerdict::Kind::LevelDiffers, "level-differs"},
    {RunVerdict::Kind::StocksOverCap, "stocks"},    {RunVerdict::Kind::TooManyFrames, "frames"},
    {RunVerdict::Kind::TooSlow, "slow"},            {RunVerdict::Kind::NotPlayed, "not-played"},
};

RunVerdict Refusal(RunVerdict::Kind kind, std::string detail) {
    RunVerdict verdict;
    verdict.kind = kind;
    verdict.detail = std::move(detail);
    return verdict;
}

bool IsBoosterStock(std::string_view key) {
    return key == PowerUpValues::bombAmount || key == PowerUpValues::hourGlassAmount ||
           key == PowerUpValues::lighteningAmount || key == PowerUpValues::paintAmount ||
           key == PowerUpValues::reverseAmount;
}

}  // namespace

// Cheap checks come first and the first failure decides the verdict, so the simulation starts only
// for a run that passed them all. A value equal to its limit passes: with a cap of 99, a stock of
// 99 is played and 100 is refused.
RunVerdict PlayRunHere(std::string_view bytes, const RunLimits& limits) {
    const ReplayReadResult read = ReadReplay(bytes, "run");
    if (!read.Ok()) return Refusal(RunVerdict::Kind::Unreadable, read.error);
    const ReplayRun& run = *read.run;
    if (run.build != GameBuild()) {
        return Refusal(RunVerdict::Kind::OtherBuild, "recorded by build " + run.build + ", this is " + GameBuild());
    }
    if (run.frames > limits.maxFrames) {
        return Refusal(RunVerdict::Kind::TooManyFrames, std::to_string(run.frames) + " frames, the limit is " +
                                                             std::to_string(limits.maxFrames));
    }
    for (const StartValue& value : run.start) {
        if (IsBoosterStock(value.key) && value.value > limits.maxStartingStock) {
            return Refusal(RunVerdict::Kind::StocksOverCap,
                           value.key + " starts at " + std::to_string(value.value) + ", the cap is " +
                               std::to_string(limits.maxStartingStock));
        }
        // Gems buy boosters in the level's shop, so a forged purse is as good as forged stocks.
        if (value.key == GemAmount::kGemsKey && value.value > limits.maxStartingGems) {
            return Refusal(RunVerdict::Kind::StocksOverCap, value.key + " starts at " + std::to_string(value.value) +
                                                                 ", the cap is " + std::to_string(limits.maxStartingGems));
        }
    }
    // The service's own copy of the level, never one the run names.
    const std::string levelFile =
        (std::filesystem::path(limits.levelsFolder) / LevelLocator::FileNameForLevel(run.level)).string();
    std::string error;
    const std::string hash = HashLevelFile(levelFile, error);
    // Tested before the comparison below, where an empty hash in the run would otherwise match a
    // level file that could not be hashed.
    if (hash.empty()) return Refusal(RunVerdict::Kind::LevelDiffers, "no level " + std::to_string(run.level) + " here: " + error);
    if (hash != run.levelHash) {
        return Refusal(RunVerdict::Kind::LevelDiffers, "level " + std::to_string(run.level) + " differs from " + levelFile);
    }

    ReplayPlayOptions options;
    options.levelFile = levelFile;
    // The check above looked at the frame count the run states; the player gets the limit as well.
    options.maxFrames = limits.maxFrames;
    const ReplayOutcome played = PlayReplay(run, options);
    if (!played.error.empty()) return Refusal(RunVerdict::Kind::LevelDiffers, played.error);
    RunVerdict verdict;
    verdict.kind = RunVerdict::Kind::Played;
    // Result and frame count are taken from the play, not from what the run states.
    verdict.won = played.won;
    verdict.score = played.score;
    verdict.level = run.level;
    verdict.frames = played.frames;
    return verdict;
}

// Kind, won, score, level, frames and detail, parted by spaces. A win on level 7 with 1200 points
// in 5400 frames gives "played 1 1200 7 5400 " and a newline.
std::string VerdictLine(const RunVerdict& verdict) {
    std::string line;
    for (const KindName& k : kKindNames) {
        if (k.kind == verdict.kind) line = k.name;
    }
    line += " " + std::to_string(verdict.won ? 1 : 0) + " " + std::to_string(verdict.score) + " " +
            std::to_string(verdict.level) + " " + std::to_string(verdict.frames) + " ";
    // The detail ends the line: a line break inside it would end it early.
    for (char c : verdict.detail) line += c == '\n' || c == '\r' ? ' ' : c;
    return line + "\n";
}

// The first five fields must all parse; the detail may be missing.
std::optional<RunVerdict> ReadVerdictLine(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string kind;
    int won = 0;
    RunVerdict verdict;
    if (!(in >> kind >> won >> verdict.score >> verdict.level >> verdict.frames)) return std::nullopt;
    bool known = false;
    for (const KindName& k : kKindNames) {
        if (kind == k.name) verdict.kind = k.kind, known = true;
    }
    if (!known) return std::nullopt;
    verdict.won = won == 1;
    // Without a detail, skipping white space reaches the end of the text and getline fails, which
    // leaves detail empty.
    std::getline(in >> std::ws, verdict.detail);
    return verdict;
}

// A refused run is still a verdict and exits with 0; the parent accepts the line only with that
// status. A failed flush gives 1.
int PlayRunMain(const std::vector<std::string>& args) {
    constexpr std::size_t maxRunBytes = ReplayLimits::kMaxFileBytes;
    RunLimits limits;
    long long frames = 0;
    int stock = 0;
    long long gems = 0;
    // from_chars stops quietly at the first character that does not fit, so the end is compared
    // too: "12x" parses as 12 but is refused. A number too large for out fails through ec.
    auto whole = [](const std::string& text, auto& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc{} && end == text.data() + text.size();
    };
    if (args.size() != 4 || !whole(args[1], frames) || !whole(args[2], stock) || !whole(args[3], gems)) {
        std::fputs("usage: vortex-board --play-run LEVELS-FOLDER MAX-FRAMES MAX-STOCK MAX-GEMS < run\n", stderr);
        return 2;
    }
    limits.levelsFolder = args[0];
    limits.maxFrames = frames;
    limits.maxStartingStock = stock;
    limits.maxStartingGems = gems;
    std::string run;
    char buffer[65536];
    // Reading ends once run has passed maxRunBytes, so it holds at most one buffer more than the
    // limit, and the size check below can still tell that it was too long.
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0 && run.size() <= maxRunBytes) run.append(buffer, n);
    const RunVerdict verdict = run.size() > maxRunBytes ? Refusal(RunVerdict::Kind::Unreadable, "over the size limit")
                                                        : PlayRunHere(run, limits);
    const std::string line = VerdictLine(verdict);
    std::fwrite(line.data(), 1, line.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

namespace {

// A child's pipes and process id, ended and reaped however the call leaves.
struct Child {
    // Above 0 only while there is a child to end and reap.
    pid_t pid = -1;
    int input = -1;   // the child's standard input, written here
    int output = -1;  // its standard output, read here

    // The kill must precede the wait, which would otherwise last as long as the play. On a timeout
    // this is what stops the child.
    ~Child() {
        if (input >= 0) ::close(input);
        if (output >= 0) ::close(output);
        if (pid > 0) {
            ::kill(pid, SIGKILL);  // only this child, by its own id
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
};

// Keeps SIGPIPE off the calling thread while it writes to a child that may have gone: the write
// then fails with EPIPE instead of the signal ending the whole service (or test). A signal left
// pending is taken before the thread goes on.
class NoPipeSignal {
public:
    NoPipeSignal() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    }
    ~NoPipeSignal() {
        // A zero timeout makes sigtimedwait return at once when nothing is pending. The old mask
        // comes back only after this, or a pending SIGPIPE would be delivered the moment it is
        // unblocked.
        const timespec none{0, 0};
        while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    NoPipeSignal(const NoPipeSignal&) = delete;
    NoPipeSignal& operator=(const NoPipeSignal&) = delete;

private:
    sigset_t pipe_;
    sigset_t before_;
};

// Once both pipes exist, child owns the service's ends even when the start fails, and its
// destructor closes them.
bool StartChild(const std::string& program, const RunLimits& limits, Child& child, std::string& error) {
    int in[2];
    int out[2];
    // Runs are played from several threads at once. Without O_CLOEXEC another child could inherit
    // the write end of this pipe, and this child would never see the end of its input. The dup2
    // actions below give the child copies that stay open.
    if (::pipe2(in, O_CLOEXEC) != 0) return error = std::strerror(errno), false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        return error = std::strerror(errno), false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The game's log lines of the play are of no use to the service's log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string frames = std::to_string(limits.maxFrames);
    const std::string stock = std::to_string(limits.maxStartingStock);
    const std::string gems = std::to_string(limits.maxStartingGems);
    // The order PlayRunMain expects. The wall time is not passed on, since the parent enforces it.
    std::vector<std::string> args = {program, std::string(kPlayRunArgument), limits.levelsFolder, frames, stock, gems};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number instead of setting errno.
    const int rc = posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The child's ends are closed here by now; with out[1] still open, reading the answer would
    // never reach its end.
    child.input = in[1];
    child.output = out[0];
    if (rc != 0) {
        // Keeps the destructor from signalling a process that was never started.
        child.pid = -1;
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    ::fcntl(child.input, F_SETFL, O_NONBLOCK);
    return true;
}

RunVerdict PlayInChild(const std::string& program, std::string_view run, const RunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    // Taken before the start, so the limit covers starting the child, sending the run and playing
    // it.
    const Clock::time_point deadline = Clock::now() + limits.maxWallTime;
    const NoPipeSignal quiet;
    Child child;
    std::string error;
    if (!StartChild(program, limits, child, error)) return Refusal(RunVerdict::Kind::NotPlayed, error);

    // Writes the run and reads the verdict at once: a child may answer before it has read it all.
    std::size_t written = 0;
    std::string answer;
    bool ended = false;  // the child closed its output: it is done
    while (!ended) {
        // Worked out anew each turn. The check below also keeps a negative value from poll, which
        // would then wait without limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return Refusal(RunVerdict::Kind::TooSlow, "still playing after " +
                                                          std::to_string(limits.maxWallTime.count()) + " ms");
        }
        // The output stands first so that a count of 1 drops the input once it is closed. After an
        // interrupted poll both revents are still 0, and the loop just goes round again.
        pollfd fds[2] = {{child.output, POLLIN, 0}, {child.input, POLLOUT, 0}};
        const nfds_t count = child.input >= 0 ? 2 : 1;
        if (::poll(fds, count, static_cast<int>(left)) < 0 && errno != EINTR) {
            return Refusal(RunVerdict::Kind::NotPlayed, std::string("poll: ") + std::strerror(errno));
        }
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            // The pipe is non-blocking: a write takes what fits and the rest waits for the next
            // turn, so a large run cannot hold this thread past the deadline.
            const ssize_t n = ::write(child.input, run.data() + written, run.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if (n < 0 && errno != EAGAIN && errno != EINTR) written = run.size();  // the child stopped reading
            // Closing the pipe is what tells the child that the run is complete; its read loop
            // would wait for more otherwise. An empty run gets here on its first write of 0 bytes.
            if (written == run.size()) {
                ::close(child.input);
                child.input = -1;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[4096];
            const ssize_t n = ::read(child.output, buffer, sizeof buffer);
            // A read of 0 bytes means the child closed its output. An error other than an
            // interruption ends the loop too, and the answer so far is judged below.
            if (n <= 0) ended = n == 0 || errno != EINTR;
            else answer.append(buffer, static_cast<std::size_t>(n));
            if (answer.size() > 65536) return Refusal(RunVerdict::Kind::Unreadable, "the player wrote too much");
        }
    }
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    // Already reaped, and the system may give the id to another process, so the destructor must
    // not signal it.
    child.pid = -1;
    const std::optional<RunVerdict> verdict = ReadVerdictLine(answer);
    // Both are needed: a full line from a child that then crashed does not count.
    if (verdict && WIFEXITED(status) && WEXITSTATUS(status) == 0) return *verdict;
    // A run that crashes the simulation or leaves no verdict is not one the service can rank.
    return Refusal(RunVerdict::Kind::Unreadable,
                   WIFSIGNALED(status) ? "the player stopped on signal " + std::to_string(WTERMSIG(status))
                                       : "the player gave no verdict (status " + std::to_string(WEXITSTATUS(status)) + ")");
}

}  // namespace

// The returned function owns its copy of program, and each call keeps its pipes, child and
// deadline in locals, so calls from several threads do not meet.
RunVerifier ChildRunVerifier(std::string program) {
    return [program = std::move(program)](std::string_view run, const RunLimits& limits) {
        return PlayInChild(program, run, limits);
    };
}

}  // namespace vortex
