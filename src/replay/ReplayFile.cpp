/*
 * Converts a recorded run to a line-based text format and back, and checks runs against the
 * format's limits. Writing is plain appending: SaveReplayFile first passes the run through
 * CheckReplay, then WriteReplay emits the header lines, one line per recorded input and a closing
 * "end". Reading goes the other way through Reader, which takes the lines strictly in that order
 * and stops at the first problem with a message naming the source and line. Both directions store
 * an input as its difference from the quiet form of the input before it, so the lines make sense
 * only in sequence. CheckFrameInput is shared by Reader and CheckReplay, so the rules for a single
 * input are the same both ways.
 */
#include "replay/ReplayFile.h"

#include "platform/files/BoundedFile.h"
#include "platform/files/CheckedOutput.h"
#include "replay/StartValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vortex {

// These words go into the "result" line and must match the ones Reader::ReadHeader compares
// against. A value outside the three enumerators falls out of the switch and is written as
// "unfinished".
const char* RunResultName(RunResult result) {
    switch (result) {
        case RunResult::Won: return "won";
        case RunResult::Lost: return "lost";
        case RunResult::Unfinished: return "unfinished";
    }
    return "unfinished";
}

namespace {

constexpr std::string_view kMagic = "vortex-replay";
// Reader and CheckReplay both use this range, but CheckReplay's message spells out "1 to 80", so a
// change here needs that text changed too.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 80;

// The index of a name is its bit in FrameInput::navigation: "up" is bit 0 and "submit" bit 4.
// Reordering the names changes the meaning of existing files.
constexpr std::array<std::string_view, 5> kNavigationNames = {"up", "down", "left", "right", "submit"};
// The index of a name is the numeric value of its EditKey, since the code casts between the two in
// both directions. The order must stay in step with that enum.
constexpr std::array<std::string_view, 6> kEditNames = {"backspace", "delete", "left", "right", "home", "end"};
// One bit per name: with five names this is (1 << 5) - 1 = 31, so a navigation value of 32 or more
// holds an unknown key.
constexpr unsigned kAllNavigation = (1u << kNavigationNames.size()) - 1;

// ---------------------------------------------------------------------------------------------
// Writing

void AppendFloat(std::string& out, float value) {
    // Without a precision, to_chars gives the shortest text that stands for exactly this float,
    // independent of locale: 0.1f becomes "0.1", not "0.100000001". That text fits well within 32
    // bytes; if the call failed, nothing would be appended.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc{} ? end : buffer);
}

void AppendPoint(std::string& out, Vector2 at) {
    AppendFloat(out, at.x);
    out += ',';
    AppendFloat(out, at.y);
}

// Joins names with '+', so keys 0 and 2 of the navigation names give "up+left". Each key indexes
// the array unchecked and must be below N; CheckFrameInput is what rejects edit keys beyond that.
template <std::size_t N>
void AppendKeyList(std::string& out, const std::array<std::string_view, N>& names, const std::vector<unsigned>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += '+';
        out += names[keys[i]];
    }
}

// Keeps the quoted text printable ASCII on a single line, whatever bytes it holds. Quotes and
// backslashes get a backslash, and bytes outside 0x20 to 0x7e become two hex digits: a newline is
// written as \x0a. A space stays as it is, because LineReader does not split inside quotes.
void AppendText(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // char may be signed, and then a byte such as 0xe9 would be negative and give a negative
        // index after the shift below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    out += '"';
}

// The fields of a frame that differ from the quiet frame before it, in the file's order.
void AppendFrameFields(std::string& out, const FrameInput& quiet, const FrameInput& f) {
    // Pointer, hover and held carry over from the previous input, so they are written only when
    // they change. The fields after them are written whenever they are set. The order must match
    // kOrder in Reader::ReadFields, which refuses fields out of order.
    if (!(f.pointer == quiet.pointer)) {
        out += " at=";
        AppendPoint(out, f.pointer);
    }
    if (f.hovers != quiet.hovers) out += f.hovers ? " hover=1" : " hover=0";
    if (f.held != quiet.held) out += f.held ? " held=1" : " held=0";
    if (f.wentDown) out += " down";
    if (f.wentUp) {
        out += " up=";
        AppendPoint(out, f.releaseAt);
    }
    if (f.releaseFirst) out += " first";
    if (f.back) out += " back";
    if (f.escape) out += " escape";
    if (f.navigation != 0) {
        std::vector<unsigned> keys;
        // Walking the bits upward lists the keys in ascending order, which ReadField demands of
        // "nav".
        for (unsigned k = 0; k < kNavigationNames.size(); ++k) {
            if (f.navigation & (1u << k)) keys.push_back(k);
        }
        out += " nav=";
        AppendKeyList(out, kNavigationNames, keys);
    }
    if (!f.edit.empty()) {
        std::vector<unsigned> keys;
        // Edit keys keep the order they came in, repeats included, since "left+left+backspace"
        // differs from "left+backspace".
        for (EditKey k : f.edit) keys.push_back(static_cast<unsigned>(k));
        out += " edit=";
        AppendKeyList(out, kEditNames, keys);
    }
    if (f.wheel != 0.0f) {
        out += " wheel=";
        AppendFloat(out, f.wheel);
    }
    if (!f.text.empty()) {
        out += " text=";
        AppendText(out, f.text);
    }
}

// The limit itself is in range; NaN and both infinities are not.
bool InRange(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// Neither a space nor a quote is allowed, so a build name stays one word when LineReader splits
// the header line.
bool IsBuildChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '+' || c == '_';
}

// Uppercase digits are refused so that a hash has one spelling and can be compared as plain text.
// A SHA-256 has 32 bytes, hence 64 digits.
bool IsHexDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool IsBuild(std::string_view build) {
    if (build.empty() || build.size() > ReplayLimits::kMaxBuildBytes) return false;
    for (char c : build) {
        if (!IsBuildChar(c)) return false;
    }
    return true;
}

// What is wrong with one frame's input on its own (not its place among the others).
std::string CheckFrameInput(const FrameInput& f) {
    // The messages in this function write the limits out as numbers, so changing a ReplayLimits
    // constant means changing its message as well.
    if (!InRange(f.pointer.x, ReplayLimits::kMaxCoordinate) || !InRange(f.pointer.y, ReplayLimits::kMaxCoordinate) ||
        !InRange(f.releaseAt.x, ReplayLimits::kMaxCoordinate) || !InRange(f.releaseAt.y, ReplayLimits::kMaxCoordinate)) {
        return "a pointer position outside +-100000";
    }
    // Without a release, the release position has to equal the pointer. AppendFrameFields writes
    // it only with "up", so any other value would be lost in the file.
    if (!f.wentUp && !(f.releaseAt == f.pointer)) return "a release position without a release";
    // A frame with a press must also be held, even if it has a release too. A frame with only a
    // release must not be held; both together may be, as when the button goes up and down again
    // within one frame.
    if (f.wentDown && !f.held) return "a press that is not held";
    if (f.wentUp && !f.wentDown && f.held) return "a release that stays held";
    // The order of release and press means something only when the frame has both.
    if (f.releaseFirst && !(f.wentUp && f.wentDown)) return "\"first\" without both a release and a press";
    if (f.escape && !f.back) return "\"escape\" without \"back\"";
    if ((f.navigation & ~kAllNavigation) != 0) return "an unknown navigation key";
    if (f.edit.size() > ReplayLimits::kMaxEditKeys) return "more than 64 edit keys";
    for (EditKey k : f.edit) {
        if (static_cast<unsigned>(k) >= kEditNames.size()) return "an unknown edit key";
    }
    if (!InRange(f.wheel, ReplayLimits::kMaxWheel)) return "a wheel turn outside +-10000";
    if (f.text.size() > ReplayLimits::kMaxTextBytes) return "more than 256 bytes of text";
    return {};
}

// ---------------------------------------------------------------------------------------------
// Reading

// One line split into space-separated words, with a quoted text kept whole.
class LineReader {
public:
    // Keeps a view of the line and hands out views into it, so the text behind the line must
    // outlive the reader and its words.
    explicit LineReader(std::string_view line) : line_(line) {}

    bool AtEnd() const { return pos_ >= line_.size(); }

    /// The next word (up to the next space outside quotes); empty at the end. Sets bad on two
    /// spaces in a row or a space at either end.
    std::string_view Next() {
        // Running out of words is not an error here: callers see a missing word as an empty one
        // with bad still unset.
        if (AtEnd()) return {};
        if (line_[pos_] == ' ') {
            // The position stays put, so further calls return empty words and AtEnd stays false. A
            // loop over the words has to stop on bad or on an empty word, as ReadFields does, or
            // it would never finish.
            bad = true;
            return {};
        }
        const std::size_t start = pos_;
        bool quoted = false;
        while (pos_ < line_.size()) {
            const char c = line_[pos_];
            // Inside quotes a backslash takes the next character with it, so an escaped quote does
            // not end the text. The bounds test keeps a backslash at the end of the line from
            // moving the position past it.
            if (quoted && c == '\\' && pos_ + 1 < line_.size()) {
                pos_ += 2;
                continue;
            }
            // An unclosed quote makes the word run to the end of the line; ParseText then refuses
            // it for lack of a closing quote.
            if (c == '"') quoted = !quoted;
            if (c == ' ' && !quoted) break;
            ++pos_;
        }
        std::string_view word = line_.substr(start, pos_ - start);
        if (pos_ < line_.size()) {
            ++pos_;  // the space
            // A space was just skipped and nothing follows it, so the line ends in a space.
            if (pos_ == line_.size()) bad = true;
        }
        return word;
    }

    bool bad = false;

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

// On failure out may already hold a partial value: "12x" stores 12 before the check for leftover
// text fails. The limit of 20 characters is the length of the largest 64-bit unsigned number and
// of the smallest signed one.
template <typename T>
bool ParseInteger(std::string_view text, T& out) {
    if (text.empty() || text.size() > 20) return false;
    // No sign, no leading zeros: one spelling per number.
    if (text[0] == '+' || (text.size() > 1 && text[0] == '0')) return false;
    // Refuses a lone "-", "-0" and "-05". For an unsigned T, from_chars does not accept a minus at
    // all.
    if (text[0] == '-' && (text.size() == 1 || text[1] == '0')) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty() || text.size() > 24 || text[0] == '+') return false;
    for (char c : text) {
        // Plain decimal or exponent notation only: no "inf", "nan" nor hex.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e')) return false;
    }
    // The whole text has to be used up: "1.5.2" stops after "1.5" and fails. A number too large
    // for a float, such as 1e99, fails through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

// Splits at the first comma, so in "1,2,3" the second part is "2,3", which ParseFloat refuses. An
// empty half fails there too.
bool ParsePoint(std::string_view text, Vector2& out) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return ParseFloat(text.substr(0, comma), out.x) && ParseFloat(text.substr(comma + 1), out.y);
}

template <std::size_t N>
bool ParseKeyList(std::string_view text, const std::array<std::string_view, N>& names, std::vector<unsigned>& out) {
    if (text.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = text.find('+', start);
        const std::string_view name = text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        // N is no valid index, so it stands for "not found". An empty name, as in "up+" or
        // "up++down", matches nothing and also fails.
        unsigned found = N;
        for (unsigned i = 0; i < N; ++i) {
            if (names[i] == name) found = i;
        }
        if (found == N) return false;
        out.push_back(found);
        // Checked after each key, so a long list stops early instead of growing. Order and repeats
        // are left to the caller, because they matter for "nav" but are allowed for "edit".
        if (out.size() > ReplayLimits::kMaxEditKeys) return false;
        if (plus == std::string_view::npos) return true;
        start = plus + 1;
    }
}

// Returns -1 for anything else, uppercase digits included.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseText(std::string_view text, std::string& out) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    text = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // The escape branches below step over the character they escape, so a quote seen here is
        // unescaped and would have ended the text earlier.
        if (c == '"' || byte < 0x20 || byte >= 0x7f) return false;
        if (c != '\\') {
            out += c;
        } else if (i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
            out += text[++i];
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 && HexValue(text[i + 3]) >= 0) {
            // For \xe9 this gives 14 * 16 + 9 = 233.
            const int value = HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]);
            // A printable character has one spelling: itself.
            if (value >= 0x20 && value < 0x7f) return false;
            out += static_cast<char>(value);
            // Skips the 'x' and the two digits; the loop's own increment moves past the last of
            // them.
            i += 3;
        } else {
            return false;
        }
        if (out.size() > ReplayLimits::kMaxTextBytes) return false;
    }
    // An empty text is refused because AppendFrameFields leaves the field out in that case.
    return !out.empty();
}

// Parses one text in a single pass. The position, line number and input count only move forward,
// so an instance serves for one Read. It holds views of the text and the source name, which must
// stay alive until Read returns.
class Reader {
public:
    Reader(std::string_view text, std::string_view name) : text_(text), name_(name) {}

    ReplayReadResult Read() {
        ReplayReadResult result;
        if (text_.size() > ReplayLimits::kMaxFileBytes) {
            result.error = std::string(name_) + ": larger than " + std::to_string(ReplayLimits::kMaxFileBytes) + " bytes";
            return result;
        }
        ReplayRun run;
        // The order matters: ReadHeader sets the frame and input counts that ReadFrames works
        // with, and each step starts at the line where the last one stopped. The run reaches the
        // result only when all three succeed, so a caller never gets a half-read one.
        if (!ReadHeader(run) || !ReadFrames(run) || !ReadEnd()) {
            result.error = error_;
            return result;
        }
        result.run = std::move(run);
        return result;
    }

private:
    // Always returns false, so a parsing step can store its message and fail in one statement. The
    // message reads "name:line: what".
    bool Fail(const std::string& what) {
        error_ = std::string(name_) + ":" + std::to_string(lineNumber_) + ": " + what;
        return false;
    }

    // The next line (without its end); false, failing, at the end of the text.
    bool NextLine(std::string_view& line, std::string_view expected) {
        // Counted before the checks, so a message about a missing line names the line that should
        // have been there.
        ++lineNumber_;
        if (pos_ >= text_.size()) return Fail("the file ends before " + std::string(expected));
        const std::size_t newline = text_.find('\n', pos_);
        // Every line needs its newline, the closing "end" too, so a file cut off inside its last
        // line is noticed.
        if (newline == std::string_view::npos) return Fail("the file ends in the middle of a line");
        line = text_.substr(pos_, newline - pos_);
        pos_ = newline + 1;
        // Lines moved through a Windows editor keep their meaning.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > ReplayLimits::kMaxLineBytes) return Fail("a line longer than 2048 bytes");
        // Rejecting control and non-ASCII bytes here means the later parsers see printable text
        // only; other bytes can appear just as \x escapes inside a quoted text.
        for (char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7f) return Fail("a byte that is not printable text");
        }
        return true;
    }

    // A header line "<key> <value>": the value, checked to be one word.
    bool HeaderValue(std::string_view key, std::string_view& value) {
        std::string_view line;
        if (!NextLine(line, "its \"" + std::string(key) + "\" line")) return false;
        LineReader words(line);
        const std::string_view first = words.Next();
        if (first != key) return Fail("expected \"" + std::string(key) + " ...\", found \"" + Clip(line) + "\"");
        value = words.Next();
        // The value is empty when it is missing, and AtEnd is false when a third word follows.
        if (value.empty() || words.bad || !words.AtEnd()) return Fail("\"" + std::string(key) + "\" takes one value");
        return true;
    }

    // Keeps long input out of error messages: at most 40 characters, then "...".
    static std::string Clip(std::string_view line) {
        return std::string(line.substr(0, 40)) + (line.size() > 40 ? "..." : "");
    }

    // T is deduced from min, max and out together, so they must have the same type. That is why
    // the calls spell out types such as std::uint64_t{0}.
    template <typename T>
    bool HeaderInteger(std::string_view key, T min, T max, T& out) {
        std::string_view value;
        if (!HeaderValue(key, value)) return false;
        if (!ParseInteger(value, out) || out < min || out > max) {
            return Fail("\"" + std::string(key) + "\" must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max));
        }
        return true;
    }

    bool ReadHeader(ReplayRun& run) {
        std::string_view value;
        std::string_view line;
        if (!NextLine(line, "its first line")) return false;
        {
            LineReader words(line);
            if (words.Next() != kMagic) return Fail("not a replay file (it must start with \"vortex-replay 1\")");
            const std::string_view version = words.Next();
            int parsed = 0;
            if (!ParseInteger(version, parsed) || words.bad || !words.AtEnd()) return Fail("a bad format version");
            if (parsed != ReplayLimits::kFormatVersion) {
                return Fail("format version " + std::to_string(parsed) + " is not known (this game reads version " +
                            std::to_string(ReplayLimits::kFormatVersion) + ")");
            }
            run.formatVersion = parsed;
        }
        if (!HeaderValue("build", value)) return false;
        if (!IsBuild(value)) return Fail("\"build\" must be up to 64 letters, digits and . - + _");
        run.build = std::string(value);
        // The level has to be known before the start lines, because FindStartKey looks up the keys
        // that belong to this level.
        if (!HeaderInteger("level", kFirstLevel, kLastLevel, run.level)) return false;
        if (!HeaderValue("level-sha256", value)) return false;
        if (!IsHexDigest(value)) return Fail("\"level-sha256\" must be 64 lowercase hex digits");
        run.levelHash = std::string(value);
        if (!HeaderInteger("seed", std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), run.seed)) return false;

        // Start values, then the result; start lines are optional, in key order, each once.
        while (true) {
            if (!NextLine(line, "its \"result\" line")) return false;
            LineReader words(line);
            const std::string_view key = words.Next();
            if (key != "start") {
                if (key != "result") return Fail("expected \"start ...\" or \"result ...\", found \"" + Clip(line) + "\"");
                value = words.Next();
                if (value.empty() || words.bad || !words.AtEnd()) return Fail("\"result\" takes one value");
                if (value == "won") {
                    run.result = RunResult::Won;
                } else if (value == "lost") {
                    run.result = RunResult::Lost;
                } else if (value == "unfinished") {
                    run.result = RunResult::Unfinished;
                } else {
                    return Fail("\"result\" must be won, lost or unfinished");
                }
                // Start lines carry no count, so the "result" line is what ends them. With no
                // start line at all, the loop ends on its first pass.
                break;
            }
            const std::string_view name = words.Next();
            const std::string_view number = words.Next();
            if (name.empty() || number.empty() || words.bad || !words.AtEnd()) return Fail("\"start\" takes a key and a value");
            StartKey known;
            if (!FindStartKey(name, run.level, known)) return Fail("\"" + Clip(name) + "\" is not a start value of level " + std::to_string(run.level));
            // Each key must sort strictly after the one before it, which rules out repeats as well
            // as wrong order. CheckReplay applies the same test.
            if (!run.start.empty() && !(run.start.back().key < name)) return Fail("start values must be in key order, each once");
            if (run.start.size() >= ReplayLimits::kMaxStartValues) return Fail("too many start values");
            int parsed = 0;
            if (!ParseInteger(number, parsed) || parsed < known.min || parsed > known.max) {
                return Fail("start value " + known.key + " must be from " + std::to_string(known.min) + " to " +
                            std::to_string(known.max));
            }
            run.start.push_back({std::string(name), parsed});
        }
        if (!HeaderInteger("score", 0, ReplayLimits::kMaxScore, run.score)) return false;
        if (!HeaderInteger("frames", std::int64_t{1}, ReplayLimits::kMaxFrames, run.frames)) return false;
        if (!HeaderInteger("inputs", std::size_t{0}, ReplayLimits::kMaxInputs, inputCount_)) return false;
        // Frame numbers rise strictly and stay below the frame count, so there can be no more
        // inputs than frames. Checking here also bounds the reserve in ReadFrames before any input
        // line is read.
        if (inputCount_ > static_cast<std::size_t>(run.frames)) return Fail("more inputs than frames");
        return true;
    }

    bool ReadFrames(ReplayRun& run) {
        run.inputs.reserve(inputCount_);
        FrameInput previous;
        for (std::size_t i = 0; i < inputCount_; ++i) {
            std::string_view line;
            if (!NextLine(line, "its input " + std::to_string(i + 1) + " of " + std::to_string(inputCount_))) return false;
            LineReader words(line);
            std::int64_t frame = 0;
            // ParseInteger accepts a minus sign for this signed type, so negative frames need
            // their own test.
            if (!ParseInteger(words.Next(), frame) || frame < 0) return Fail("expected a frame number, found \"" + Clip(line) + "\"");
            if (frame >= run.frames) return Fail("frame " + std::to_string(frame) + " is past the run's " + std::to_string(run.frames) + " frames");
            if (!run.inputs.empty() && frame <= run.inputs.back().frame) {
                return Fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(run.inputs.back().frame));
            }
            // Fields missing from the line keep their value from the quiet form of the previous
            // input, mirroring what WriteReplay leaves out. The first line is compared with a
            // default FrameInput.
            const FrameInput quiet = previous.Quiet();
            FrameInput input = quiet;
            if (!ReadFields(words, input)) return false;
            // A line that adds nothing would be a second way to write the same run. It also
            // catches a line with only a frame number.
            if (input == quiet) return Fail("frame " + std::to_string(frame) + " changes nothing");
            if (const std::string problem = CheckFrameInput(input); !problem.empty()) return Fail(problem);
            run.inputs.push_back({frame, input});
            previous = input;
        }
        return true;
    }

    // The fields of a frame line, each at most once and in the file's order.
    bool ReadFields(LineReader& words, FrameInput& input) {
        // The search for a field starts just after the last one found, so one pass checks both
        // order and repeats. In "down held=1", "down" is index 3, the search goes on from 4, and
        // "held" at index 2 is reported as out of order.
        static constexpr std::array<std::string_view, 12> kOrder = {"at",   "hover",  "held", "down", "up",    "first",
                                                                    "back", "escape", "nav",  "edit", "wheel", "text"};
        std::size_t next = 0;
        while (!words.AtEnd()) {
            const std::string_view word = words.Next();
            if (words.bad || word.empty()) return Fail("fields are separated by one space");
            const std::size_t equals = word.find('=');
            // Only the first '=' separates name and value, so a quoted text may contain more of
            // them. Without one, substr(0, npos) takes the whole word.
            const std::string_view name = word.substr(0, equals);
            const std::string_view value = equals == std::string_view::npos ? std::string_view{} : word.substr(equals + 1);
            const bool hasValue = equals != std::string_view::npos;
            std::size_t index = next;
            while (index < kOrder.size() && kOrder[index] != name) ++index;
            if (index == kOrder.size()) {
                for (std::string_view known : kOrder) {
                    if (known == name) return Fail("field \"" + std::string(name) + "\" is out of order or repeated");
                }
                return Fail("unknown field \"" + Clip(name) + "\"");
            }
            next = index + 1;
            const bool takesValue = name != "down" && name != "first" && name != "back" && name != "escape";
            if (hasValue != takesValue) {
                return Fail(takesValue ? "field \"" + std::string(name) + "\" needs a value" : "field \"" + std::string(name) + "\" takes no value");
            }
            if (!ReadField(name, value, input)) return Fail("bad value of \"" + std::string(name) + "\": \"" + Clip(value) + "\"");
        }
        return true;
    }

    static bool ReadFlag(std::string_view value, bool& out) {
        if (value != "0" && value != "1") return false;
        out = value == "1";
        return true;
    }

    static bool ReadField(std::string_view name, std::string_view value, FrameInput& input) {
        if (name == "at") {
            if (!ParsePoint(value, input.pointer)) return false;
            // The release position follows the pointer, since the two must agree in a frame
            // without a release. "up" comes after "at" in the field order, so its own position
            // overwrites this one.
            input.releaseAt = input.pointer;
            return true;
        }
        if (name == "hover") return ReadFlag(value, input.hovers);
        if (name == "held") return ReadFlag(value, input.held);
        if (name == "up") {
            input.wentUp = true;
            return ParsePoint(value, input.releaseAt);
        }
        bool* flag = name == "down"    ? &input.wentDown
                     : name == "first" ? &input.releaseFirst
                     : name == "back"  ? &input.back
                     : name == "escape" ? &input.escape
                                        : nullptr;
        if (flag) {
            *flag = true;
            return true;
        }
        if (name == "nav") {
            std::vector<unsigned> keys;
            if (!ParseKeyList(value, kNavigationNames, keys)) return false;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                // Listed once each, in the keys' order.
                if (i > 0 && keys[i] <= keys[i - 1]) return false;
                // Builds the mask bit by bit: "up+left" gives 1 | 4 = 5, while "left+up" is
                // refused because index 0 does not come after 2.
                input.navigation |= 1u << keys[i];
            }
            return true;
        }
        if (name == "edit") {
            std::vector<unsigned> keys;
            if (!ParseKeyList(value, kEditNames, keys)) return false;
            for (unsigned k : keys) input.edit.push_back(static_cast<EditKey>(k));
            return true;
        }
        // A wheel turn of zero is refused because the writer leaves the field out then.
        if (name == "wheel") return ParseFloat(value, input.wheel) && input.wheel != 0.0f;
        // ReadFields lets only names from kOrder through, so what remains here is "text". A name
        // added to kOrder needs its own branch above.
        return ParseText(value, input.text);
    }

    bool ReadEnd() {
        std::string_view line;
        if (!NextLine(line, "its \"end\" line")) return false;
        if (line != "end") return Fail("expected \"end\", found \"" + Clip(line) + "\" (more inputs than the count says?)");
        // The "end" line must be the last one; even an empty line after it fails. The line number
        // is raised so that the message points at the extra text.
        if (pos_ != text_.size()) {
            ++lineNumber_;
            return Fail("text after the \"end\" line");
        }
        return true;
    }

    std::string_view text_;
    std::string_view name_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
    std::size_t inputCount_ = 0;
    std::string error_;
};

}  // namespace

// Applies the reader's rules to a run in memory and returns the first problem, or an empty string.
// The messages name no file; SaveReplayFile adds the path.
std::string CheckReplay(const ReplayRun& run) {
    if (run.formatVersion != ReplayLimits::kFormatVersion) return "format version " + std::to_string(run.formatVersion) + " is not known";
    if (!IsBuild(run.build)) return "build \"" + run.build + "\" is not up to 64 letters, digits and . - + _";
    if (run.level < kFirstLevel || run.level > kLastLevel) return "level " + std::to_string(run.level) + " is not from 1 to 80";
    if (!IsHexDigest(run.levelHash)) return "the level hash is not 64 lowercase hex digits";
    if (run.start.size() > ReplayLimits::kMaxStartValues) return "too many start values";
    for (std::size_t i = 0; i < run.start.size(); ++i) {
        const StartValue& v = run.start[i];
        StartKey known;
        if (!FindStartKey(v.key, run.level, known)) return "\"" + v.key + "\" is not a start value of level " + std::to_string(run.level);
        if (i > 0 && !(run.start[i - 1].key < v.key)) return "start values are not in key order, each once";
        if (v.value < known.min || v.value > known.max) return "start value " + v.key + " is out of range";
    }
    if (run.score < 0 || run.score > ReplayLimits::kMaxScore) return "score " + std::to_string(run.score) + " is out of range";
    if (run.frames < 1 || run.frames > ReplayLimits::kMaxFrames) return "the run's " + std::to_string(run.frames) + " frames are out of range";
    if (run.inputs.size() > static_cast<std::size_t>(run.frames)) return "more inputs than frames";
    // Replays the same chain of quiet forms as WriteReplay, so an input that would be written as a
    // bare frame number is found here.
    FrameInput previous;
    for (std::size_t i = 0; i < run.inputs.size(); ++i) {
        const ReplayFrame& f = run.inputs[i];
        const std::string at = "frame " + std::to_string(f.frame) + ": ";
        if (f.frame < 0 || f.frame >= run.frames) return at + "outside the run";
        if (i > 0 && f.frame <= run.inputs[i - 1].frame) return at + "not after the frame before";
        if (f.input == previous.Quiet()) return at + "changes nothing";
        if (const std::string problem = CheckFrameInput(f.input); !problem.empty()) return at + problem;
        previous = f.input;
    }
    return {};
}

// Checks nothing itself, so a run should satisfy CheckReplay before it comes here. The lines must
// stay in the order in which ReadHeader expects them.
std::string WriteReplay(const ReplayRun& run) {
    std::string out;
    // Only an estimate to save reallocations; the string still grows for longer lines.
    out.reserve(256 + run.inputs.size() * 24);
    out += std::string(kMagic) + " " + std::to_string(run.formatVersion) + "\n";
    out += "build " + run.build + "\n";
    out += "level " + std::to_string(run.level) + "\n";
    out += "level-sha256 " + run.levelHash + "\n";
    out += "seed " + std::to_string(run.seed) + "\n";
    for (const StartValue& v : run.start) out += "start " + v.key + " " + std::to_string(v.value) + "\n";
    out += std::string("result ") + RunResultName(run.result) + "\n";
    out += "score " + std::to_string(run.score) + "\n";
    out += "frames " + std::to_string(run.frames) + "\n";
    out += "inputs " + std::to_string(run.inputs.size()) + "\n";
    FrameInput previous;
    for (const ReplayFrame& f : run.inputs) {
        out += std::to_string(f.frame);
        AppendFrameFields(out, previous.Quiet(), f.input);
        out += '\n';
        previous = f.input;
    }
    out += "end\n";
    return out;
}

ReplayReadResult ReadReplay(std::string_view text, std::string_view sourceName) { return Reader(text, sourceName).Read(); }

// The size limit applies while the file is being read, so an oversized file is not loaded whole
// first. The path doubles as the source name in parse errors.
ReplayReadResult LoadReplayFile(const std::string& path) {
    BoundedFileResult file = ReadBoundedFile(path, ReplayLimits::kMaxFileBytes);
    if (!file.Ok()) {
        ReplayReadResult result;
        result.error = file.error;
        return result;
    }
    return ReadReplay(file.text, path);
}

bool SaveReplayFile(const std::string& path, const ReplayRun& run, std::string& error) {
    if (std::string problem = CheckReplay(run); !problem.empty()) {
        error = path + ": not written: " + problem;
        return false;
    }
    const std::string text = WriteReplay(run);
    // A run can pass every check in CheckReplay and still be too long as text. Reader refuses
    // files above this same limit, so such a run is not written at all.
    if (text.size() > ReplayLimits::kMaxFileBytes) {
        error = path + ": not written: the run is larger than " + std::to_string(ReplayLimits::kMaxFileBytes) + " bytes";
        return false;
    }
    return WriteWholeFile(path, text, error);
}

}  // namespace vortex
