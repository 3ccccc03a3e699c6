/*
 * Checks the text form of a replay and the SHA-256 function. A sample run holding many kinds of
 * input is written, read back and compared; damaged copies of the same text must each be refused
 * with a one-line error that says what is wrong. Further tests cover the size limit, the longest
 * allowed run and runs that must be refused before they are written. Most cases edit the sample's
 * exact text, so a change to the sample usually needs a matching change in the case table.
 */
#include "replay/ReplayFile.h"
#include "replay/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortex {
namespace {

// Has the 64 lowercase hex digits the reader demands.
const std::string kHash(64, 'a');

// A run with one of each kind of input: moves, a hold and its release, a quick click, a release
// followed by a new press, keys, the wheel and typed text.
ReplayRun SampleRun() {
    ReplayRun run;
    run.build = "1.2.3";
    run.level = 7;
    run.levelHash = kHash;
    // The largest unsigned 64-bit value; one more is the "seed too large" case below.
    run.seed = 18446744073709551615ull;
    // In key order, as the reader requires. The high score key has to carry the run's own level
    // number, here 7.
    run.start = {{"BombAmountText", 3}, {"gems", 120}, {"highScore7", 900}};
    run.result = RunResult::Won;
    run.score = 4321;
    run.frames = 600;
    // One input is carried through the whole function, each entry building on the one before.
    // Quiet() drops the one-frame flags such as wentDown and puts releaseAt back on the pointer,
    // which is why frame 31 is written with 641.3333,-0.0025 and not with the 700,300 of frame 20.
    FrameInput f;
    f.pointer = f.releaseAt = {640.25f, 360.0f};
    f.hovers = true;
    run.inputs.push_back({0, f});
    // Values that are not round, one of them small and negative: they have to come back as exactly
    // the same floats, and -2.5e-3 is written as -0.0025.
    f.pointer = f.releaseAt = {641.3333f, -2.5e-3f};
    run.inputs.push_back({3, f});
    f.held = f.wentDown = true;
    run.inputs.push_back({10, f});
    f = f.Quiet();
    f.wentUp = true;
    f.held = false;
    // The release happens away from the pointer position, so the two have to be stored separately.
    f.releaseAt = {700.0f, 300.0f};
    run.inputs.push_back({20, f});
    f = f.Quiet();
    // held is set although the button is up again within the frame, because a press that is not
    // held is refused.
    f.wentDown = f.wentUp = f.held = true;  // a quick click
    run.inputs.push_back({21, f});
    f = f.Quiet();
    f.held = f.wentDown = true;
    run.inputs.push_back({30, f});
    f = f.Quiet();
    // The same three flags as the quick click; only releaseFirst tells that the lift came before
    // the press.
    f.wentUp = f.wentDown = f.releaseFirst = f.held = true;  // a lift, then the next tap
    run.inputs.push_back({31, f});
    f = f.Quiet();
    // escape needs back as well; the reader refuses it alone.
    f.back = f.escape = true;
    // One bit per key, so several keys can go down in one frame; these two are written as
    // nav=up+submit.
    f.navigation = (1u << static_cast<unsigned>(NavigationKey::Up)) | (1u << static_cast<unsigned>(NavigationKey::Submit));
    // Backspace appears twice because both the order and the repeats must survive.
    f.edit = {EditKey::Backspace, EditKey::Backspace, EditKey::Home};
    f.wheel = -1.5f;
    // A two-byte UTF-8 letter, quotes, a backslash and a newline. The newline has to be escaped,
    // as \x0a, since each input takes one line of the file.
    f.text = "Zo\xc3\xab \"q\" \\ \n";
    // The last frame a run of 600 may use, as frames count from 0.
    run.inputs.push_back({599, f});
    return run;
}

TEST(ReplayFile, WritesAndReadsEveryKindOfInputExactly) {
    const ReplayRun run = SampleRun();
    ASSERT_EQ(CheckReplay(run), "");
    const std::string text = WriteReplay(run);
    const ReplayReadResult read = ReadReplay(text, "run.replay");
    ASSERT_TRUE(read.Ok()) << read.error << "\n" << text;
    EXPECT_EQ(*read.run, run);
    // Writing the run that was read gives the same bytes, so nothing is lost or reordered on the
    // way.
    EXPECT_EQ(WriteReplay(*read.run), text);
    // Lines a person can read in a bug report.
    EXPECT_NE(text.find("\n10 held=1 down\n"), std::string::npos) << text;
    // Only changes are written: held=1 is missing here because the button was already held from
    // frame 30.
    EXPECT_NE(text.find("\n31 down up=641.3333,-0.0025 first\n"), std::string::npos) << text;
}

// Replaces the first occurrence of from in text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // A pattern that is not found fails the test and leaves the text as it was, so a case that no
    // longer damages anything is noticed. Patterns such as "\n21 " start with the newline to match
    // only at the start of a line.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Without this check, replace would throw for a position past the end.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ReplayFile, BadFilesGiveOneLineNamingWhereAndWhat) {
    const std::string good = WriteReplay(SampleRun());
    struct Case {
        std::string name;
        std::string text;
        // Any part of the message is enough; where it starts with "r:" and a number, the reported
        // line is checked too.
        std::string error;
    };
    // The text ends with "end" and a newline, 4 characters. Dropping 4 leaves whole lines without
    // the end line; dropping 5 also takes the newline of the last input. The cut before frame 31
    // keeps six of the eight inputs, so the seventh is reported. In the garbage case the literal
    // is split after \x7f, as the E would otherwise count as another hex digit. Frame 3 with only
    // hover=1 changes nothing because the pointer has hovered since frame 0.
    const std::vector<Case> cases = {
        {"empty", "", "r:1: the file ends before its first line"},
        {"garbage", "\x7f" "ELF\x01\x02\n", "r:1: a byte that is not printable text"},
        {"not a replay", "hello world\n", "r:1: not a replay file"},
        {"bad version", Replace(good, "vortex-replay 1", "vortex-replay 2"), "r:1: format version 2 is not known"},
        {"truncated in a line", good.substr(0, good.size() - 5), "the file ends in the middle of a line"},
        {"truncated at a line", good.substr(0, good.find("\n31 ") + 1), "the file ends before its input 7 of 8"},
        {"no end line", good.substr(0, good.size() - 4), "the file ends before its \"end\" line"},
        {"text after the end", good + "end\n", "text after the \"end\" line"},
        {"missing field", Replace(good, "seed 18446744073709551615\n", ""), "r:5: expected \"seed ...\""},
        {"seed too large", Replace(good, "seed 18446744073709551615", "seed 18446744073709551616"), "r:5: \"seed\" must be"},
        {"level out of range", Replace(good, "level 7\n", "level 81\n"), "r:3: \"level\" must be a whole number from 1 to 80"},
        {"bad hash", Replace(good, kHash, "ABC"), "r:4: \"level-sha256\" must be 64 lowercase hex digits"},
        {"unknown start key", Replace(good, "start gems", "start coins"), "r:7: \"coins\" is not a start value of level 7"},
        {"another level's best", Replace(good, "highScore7", "highScore8"), "not a start value of level 7"},
        {"start keys out of order", Replace(good, "start BombAmountText 3\nstart gems 120", "start gems 120\nstart BombAmountText 3"),
         "r:7: start values must be in key order"},
        {"negative stock", Replace(good, "BombAmountText 3", "BombAmountText -3"), "r:6: start value BombAmountText must be from 0"},
        {"bad result", Replace(good, "result won", "result tied"), "\"result\" must be won, lost or unfinished"},
        {"score out of range", Replace(good, "score 4321", "score 1000000001"), "\"score\" must be"},
        {"leading zero", Replace(good, "score 4321", "score 04321"), "\"score\" must be"},
        {"too many frames", Replace(good, "frames 600", "frames 216001"), "\"frames\" must be a whole number from 1 to 216000"},
        {"more inputs than lines", Replace(good, "inputs 8", "inputs 9"), "expected a frame number, found \"end\""},
        {"fewer inputs than lines", Replace(good, "inputs 8", "inputs 7"), "expected \"end\", found \"599"},
        {"frames out of order", Replace(good, "\n21 ", "\n2 "), "frame 2 comes after frame 20"},
        {"same frame twice", Replace(good, "\n21 ", "\n20 "), "frame 20 comes after frame 20"},
        {"frame past the run", Replace(good, "\n599 ", "\n600 "), "frame 600 is past the run's 600 frames"},
        {"unknown field", Replace(good, "10 held=1 down", "10 held=1 down jump"), "unknown field \"jump\""},
        {"field out of order", Replace(good, "10 held=1 down", "10 down held=1"), "field \"held\" is out of order or repeated"},
        {"flag with a value", Replace(good, "10 held=1 down", "10 held=1 down=1"), "field \"down\" takes no value"},
        {"coordinate out of range", Replace(good, "at=640.25,360", "at=640.25,1e9"), "a pointer position outside"},
        {"not a number", Replace(good, "at=640.25,360", "at=nan,360"), "bad value of \"at\""},
        {"press not held", Replace(good, "10 held=1 down", "10 down"), "a press that is not held"},
        {"escape without back", Replace(good, " back escape", " escape"), "\"escape\" without \"back\""},
        {"unknown key", Replace(good, "nav=up+submit", "nav=up+jump"), "bad value of \"nav\""},
        {"bad text escape", Replace(good, "\\x0a", "\\q"), "bad value of \"text\""},
        {"a frame that changes nothing", Replace(good, "\n3 at=641.3333,-0.0025", "\n3 hover=1"), "frame 3 changes nothing"},
        {"two spaces", Replace(good, "10 held=1 down", "10 held=1  down"), "fields are separated by one space"},
    };
    for (const Case& c : cases) {
        const ReplayReadResult read = ReadReplay(c.text, "r");
        EXPECT_FALSE(read.Ok()) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(ReplayFile, RefusesAFileOverTheSizeLimitUnread) {
    std::string text = WriteReplay(SampleRun());
    // One byte over the limit. The start is still a valid replay, so the exact message below shows
    // that the size was what refused it.
    text.resize(ReplayLimits::kMaxFileBytes + 1, '\n');
    const ReplayReadResult read = ReadReplay(text, "big.replay");
    EXPECT_EQ(read.error, "big.replay: larger than 8388608 bytes");
}

TEST(ReplayFile, AnHourOfAMouseMovingEveryFrameFitsTheLimits) {
    ReplayRun run = SampleRun();
    run.inputs.clear();
    // 216000 frames, one hour at 60 frames a second.
    run.frames = ReplayLimits::kMaxFrames;
    FrameInput f;
    f.hovers = true;
    // Neighbouring frames always get different positions, also where the remainders wrap, since an
    // input that changes nothing would be refused on reading.
    for (std::int64_t i = 0; i < run.frames; ++i) {
        // Window coordinates scaled to the reference screen rarely come out round.
        f.pointer = f.releaseAt = {1279.0f - static_cast<float>(i % 1000) / 3.0f, 719.0f - static_cast<float>(i % 700) / 7.0f};
        run.inputs.push_back({i, f});
    }
    ASSERT_EQ(CheckReplay(run), "");
    const std::string text = WriteReplay(run);
    EXPECT_LE(text.size(), ReplayLimits::kMaxFileBytes);
    const ReplayReadResult read = ReadReplay(text, "hour.replay");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.run->inputs.size(), run.inputs.size());
}

TEST(ReplayFile, CheckRefusesRunsAFileCouldNotHold) {
    ReplayRun run = SampleRun();
    // The first input already has frame 0, and frame numbers must rise strictly.
    run.inputs[1].frame = 0;
    EXPECT_NE(CheckReplay(run), "");
    run = SampleRun();
    run.inputs.back().input.text = std::string(257, 'x');
    EXPECT_NE(CheckReplay(run), "");
    run = SampleRun();
    // Sorts after highScore7, so the key order is still right and only the unknown name can be the
    // reason.
    run.start.push_back({"notAKey", 1});
    EXPECT_NE(CheckReplay(run), "");
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the length no longer fits the first padded block.
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Exactly 15625 blocks of 64 bytes, so the padding needs a block of its own.
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace vortex
