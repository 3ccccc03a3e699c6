#include "leaderboard/Leaderboard.h"

#include "leaderboard/LB_Controller.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UITextField.h"
#include "scoring/TotalScoreHealing.h"
#include "wiring/EventName.h"

#include <cstddef>

namespace vortex {

namespace {

constexpr std::string_view kUserNameKey = "userName";
constexpr std::string_view kTotalScoreKey = "totalScore";
constexpr std::string_view kLowestGlobalTotalScoreKey = "lowestGlobalTotalScore";

// The lower-case partner of a capital letter; every other code point maps to itself.
char32_t LowerCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1: À..Þ but ×
    if (c == 0x130) return U'i';                                 // İ
    if (c == 0x178) return 0xFF;                                 // Ÿ
    // Latin Extended-A alternates capital and small: Č č, Đ đ, Š š, Ł ł, Ž ž ...
    if ((c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177)) {
        return (c % 2 == 0) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;  // Greek
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;                                   // Ђ Ј Љ Њ Ћ Џ ...
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                                   // А..Я
    return c;
}

}  // namespace

std::string LowerCaseName(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        char32_t cp = 0;
        // A broken byte is kept as it is.
        if (DecodeUtf8(utf8, i, cp)) {
            AppendUtf8(out, LowerCodePoint(cp));
        } else {
            out.push_back(utf8[at]);
        }
    }
    return out;
}

Leaderboard::~Leaderboard() {
    if (registeredForBoards_) LB_Controller::OnUpdatedScores.Remove<&Leaderboard::OnLeaderboardUpdated>(*this);
    if (registeredForChanges_) {
        LB_Controller::OnUsernameChangedFinished.Remove<&Leaderboard::OnUsernameChaged>(*this);
    }
}

void Leaderboard::Start() {
    badWords.clear();
    stringBuilder.clear();

    SaveFile& save = engine().Save();
    if (save.HasKey(kUserNameKey)) {
        userName = save.LoadString(kUserNameKey);
    } else {
        userName = "User" + std::to_string(engine().random.RangeInt(0, kUserNumberLimit));
        save.SaveString(kUserNameKey, userName);
    }
    const int total = HealTotalScore(save);
    if (save.HasKey(kTotalScoreKey) && currentTotalScore) currentTotalScore->SetNumber(total);
    if (thisUserNameText) thisUserNameText->SetText(userName);

    // Until a board arrives the page says it could not load one: with the service down the client
    // keeps resending and nothing else would tell the player why the list is empty.
    if (errorText) errorText->SetActive(true);
    if (LB_Controller* client = LB_Controller::instance) {
        LB_Controller::OnUpdatedScores.Add<&Leaderboard::OnLeaderboardUpdated>(*this);
        registeredForBoards_ = true;
        client->ReloadLeaderboard();
    }

    EventBus& events = engine().events;
    events.Subscribe(EventName::OKChangeName, [this] { OnOKChangeName(); });
    LB_Controller::OnUsernameChangedFinished.Add<&Leaderboard::OnUsernameChaged>(*this);
    registeredForChanges_ = true;
    events.Subscribe(EventName::LeaderboardButton, [this] { OnLeaderboardButton(); });
}

void Leaderboard::OnLeaderboardButton() { LoadBadWords(); }

void Leaderboard::LoadBadWords() {
    if (!badWords.empty()) return;
    std::size_t from = 0;
    while (from <= badWordsFile.size()) {
        std::size_t end = badWordsFile.find('\n', from);
        if (end == std::string::npos) end = badWordsFile.size();
        if (end > from) badWords.push_back(badWordsFile.substr(from, end - from));
        from = end + 1;
    }
}

void Leaderboard::OnLeaderboardUpdated(const std::vector<LB_Entry>& entries) {
    // With fewer than ten totals on the board there is room on it, so any total gets on: the
    // lowest total to beat is 0. (Keeping the last shown total would keep an empty board empty for
    // ever, and a short board short.) A failed fetch also delivers an empty board, but that says
    // nothing about the board: the total to beat stays as it was, or stays unknown, so a win is
    // not posted and told it made the leaderboard while the board cannot even be read.
    const LB_Controller* client = LB_Controller::instance;
    const bool failed = entries.empty() && (!client || client->lastBoardFailed);
    if (entries.size() < static_cast<std::size_t>(kShownRows) && !failed) {
        engine().Save().SaveInt(kLowestGlobalTotalScoreKey, 0);
    }
    if (verifiedMark) verifiedMark->SetActive(!entries.empty() && client && client->lastBoardVerified);
    if (entries.empty()) {
        if (errorText) errorText->SetActive(true);
        return;
    }
    if (errorText) errorText->SetActive(false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i < rankingUserNames.size() && rankingUserNames[i]) rankingUserNames[i]->SetText(entries[i].name);
        if (i < rankingUserScores.size() && rankingUserScores[i]) rankingUserScores[i]->SetNumber(entries[i].points);
        if (i + 1 == static_cast<std::size_t>(kShownRows)) {
            engine().Save().SaveInt(kLowestGlobalTotalScoreKey, entries[i].points);
            break;
        }
    }
    HighlightOwnRow();
}

void Leaderboard::HighlightOwnRow() {
    for (std::size_t i = 0; i < ownRowHighlights.size(); ++i) {
        if (!ownRowHighlights[i]) continue;
        const UIText* name = i < rankingUserNames.size() ? rankingUserNames[i] : nullptr;
        ownRowHighlights[i]->SetActive(name && !userName.empty() && name->Text() == userName);
    }
}

bool Leaderboard::IsWordProfanity(std::string_view word) {
    stringBuilder.clear();
    for (char c : word) {
        if (c != ' ') stringBuilder.push_back(c);
    }
    stringBuilder = LowerCaseName(stringBuilder);
    for (const std::string& bad : badWords) {
        if (stringBuilder.find(bad) != std::string::npos) return true;
    }
    return false;
}

void Leaderboard::OnOKChangeName() {
    // The list may not have been loaded yet: the page's first button press can come before this
    // component listens, and a name must never be tested against an empty list.
    LoadBadWords();
    const std::string wanted = inputedText ? inputedText->Text() : std::string();
    EventBus& events = engine().events;
    if (IsWordProfanity(wanted)) {
        events.Emit(EventName::Profanity);
        return;
    }
    if (!nameChangeInProgress) {
        if (LB_Controller* client = LB_Controller::instance) {
            client->ChangeUsername(userName, wanted);
            events.Emit(EventName::CheckingName);
            nameChangeInProgress = true;
        } else {
            engine().log.Write(LogSeverity::Warning, "leaderboard",
                               "no leaderboard client; the name change is not sent");
        }
    }
    events.Emit(EventName::PickedInvalid);
}

void Leaderboard::OnUsernameChaged(LB_ChangeUsernameResult result, const std::vector<LB_Entry>& entries) {
    nameChangeInProgress = false;
    switch (result) {
        case LB_ChangeUsernameResult::USERNAME_ALREADY_TAKEN: engine().events.Emit(EventName::NameExistsAlready); break;
        case LB_ChangeUsernameResult::USER_NOT_FOUND:
            // The service holds nothing under the old name yet: the name is simply taken here.
            TakeNewName();
            break;
        case LB_ChangeUsernameResult::OK:
            TakeNewName();
            OnLeaderboardUpdated(entries);
            break;
        default: break;  // the feedback line keeps "Loading..."
    }
}

void Leaderboard::TakeNewName() {
    engine().events.Emit(EventName::ChangedUserName);
    userName = inputedText ? inputedText->Text() : std::string();
    if (thisUserNameText) thisUserNameText->SetText(userName);
    engine().Save().SaveString(kUserNameKey, userName);
    HighlightOwnRow();
}

}  // namespace vortex
