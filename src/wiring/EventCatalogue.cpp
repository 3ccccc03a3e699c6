/*
 * Holds the table that pairs every catalogued event name with the form of its payload, and answers
 * lookups from it. The table is built at compile time and never changes, so the two public
 * functions share it without any setup or call order. FindEvent searches by halving, which works
 * only on sorted names; IsStrictlySorted and the static_assert check that order during the build.
 * A new event therefore needs a row in its sorted place and nothing else in this code.
 */
#include "wiring/EventCatalogue.h"

#include "wiring/EventName.h"

#include <algorithm>
#include <array>

namespace vortex {

namespace {

// Rows are ordered by the text behind each EventName constant, not by the constant's identifier.
// The comparison is byte-wise, so capitals come before small letters: a name starting with "OK"
// precedes one starting with "Ok". The array takes its size from the list, so a new row needs no
// count to be updated. The second column should agree with how listeners read the event: SpawnPop,
// for example, reads slots 0 and 1 of SpawnPopParticles, which is listed as a DataGroup.
constexpr std::array kEvents = std::to_array<EventInfo>({
    {EventName::ActivateShopButton, PayloadForm::None},
    {EventName::ActivatedPreGameAdScreen, PayloadForm::None},
    {EventName::AddedGems, PayloadForm::None},
    {EventName::BackButtonWorldHUD, PayloadForm::None},
    {EventName::BallAttached, PayloadForm::None},
    {EventName::BallCloseToEnd, PayloadForm::None},
    {EventName::BlackBall, PayloadForm::None},
    {EventName::BombBooster, PayloadForm::None},
    {EventName::BombButton, PayloadForm::None},
    {EventName::BombHitTrack, PayloadForm::Value},
    {EventName::BombPowerUpActivated, PayloadForm::None},
    {EventName::BoostersBack, PayloadForm::None},
    {EventName::BoostersForward, PayloadForm::None},
    {EventName::BossDied, PayloadForm::None},
    {EventName::BossTookDamage, PayloadForm::None},
    {EventName::BoughtBoosters, PayloadForm::None},
    {EventName::CanBallFired, PayloadForm::None},
    {EventName::CanBallHit, PayloadForm::IndexedDataGroup},
    {EventName::CancelChangeName, PayloadForm::None},
    {EventName::CannonFired, PayloadForm::None},
    {EventName::CannonMoved, PayloadForm::None},
    {EventName::ChainTriggered, PayloadForm::Value},
    {EventName::ChangeUserNameButton, PayloadForm::None},
    {EventName::ChangedUserName, PayloadForm::None},
    {EventName::CheckingName, PayloadForm::None},
    {EventName::CurrencyUse, PayloadForm::None},
    {EventName::DailyRewardAccepted, PayloadForm::None},
    {EventName::DeactivatedPreGameAdScreen, PayloadForm::None},
    {EventName::DefaultButton, PayloadForm::None},
    {EventName::FinishedBossLevel, PayloadForm::None},
    {EventName::FiredOnPlayer, PayloadForm::Value},
    {EventName::FirstStar, PayloadForm::None},
    {EventName::FreezeMineHit, PayloadForm::None},
    {EventName::FreezePlayer, PayloadForm::None},
    {EventName::FrostBeam, PayloadForm::None},
    {EventName::FrostBombDetonated, PayloadForm::None},
    {EventName::GamePaused, PayloadForm::None},
    {EventName::GameStarted, PayloadForm::None},
    {EventName::GemsBack, PayloadForm::None},
    {EventName::GoBackButton, PayloadForm::None},
    {EventName::HelpButton, PayloadForm::None},
    {EventName::HitBoss, PayloadForm::None},
    {EventName::HitShield, PayloadForm::None},
    {EventName::HitWall, PayloadForm::None},
    {EventName::HoleClosed, PayloadForm::Value},
    {EventName::HourGlassButton, PayloadForm::None},
    {EventName::HourglassBooster, PayloadForm::None},
    {EventName::IceBreak, PayloadForm::None},
    {EventName::InGameShopButton, PayloadForm::None},
    {EventName::KrajStaze, PayloadForm::IndexedDataGroup},
    {EventName::LanguageButton, PayloadForm::None},
    {EventName::LanguageChanged, PayloadForm::Value},
    {EventName::LeaderboardButton, PayloadForm::None},
    {EventName::LevelLost, PayloadForm::None},
    {EventName::LevelOneTutorialFreeze, PayloadForm::None},
    {EventName::LevelWon, PayloadForm::None},
    {EventName::LevelWonButton, PayloadForm::None},
    {EventName::LighteningBooster, PayloadForm::None},
    {EventName::LighteningButton, PayloadForm::None},
    {EventName::LightiningHit, PayloadForm::Value},
    {EventName::LightiningPowerUpActivated, PayloadForm::None},
    {EventName::LongRewind, PayloadForm::None},
    {EventName::LostLevelWithRewind, PayloadForm::None},
    {EventName::MainMenuButton, PayloadForm::None},
    {EventName::MusicButton, PayloadForm::None},
    {EventName::NameExistsAlready, PayloadForm::None},
    {EventName::NewGlobalScore, PayloadForm::None},
    {EventName::NextLevelActivated, PayloadForm::None},
    {EventName::NextLevelButton, PayloadForm::None},
    {EventName::NoGemsLeft, PayloadForm::None},
    {EventName::OKChangeName, PayloadForm::None},
    {EventName::OkButton, PayloadForm::None},
    {EventName::PaintBooster, PayloadForm::None},
    {EventName::PaintButton, PayloadForm::None},
    {EventName::PaintHitTrack, PayloadForm::Value},
    {EventName::PaintPowerUpActivated, PayloadForm::None},
    {EventName::PauseButton, PayloadForm::None},
    {EventName::PausePowerUpActivated, PayloadForm::None},
    {EventName::PickedInvalid, PayloadForm::None},
    {EventName::PickedLevel, PayloadForm::Value},
    {EventName::PickedWorld, PayloadForm::Value},
    {EventName::PlayButton, PayloadForm::None},
    {EventName::PobedaNaOvomMenadzeru, PayloadForm::DataGroup},
    {EventName::PowerUpActivated, PayloadForm::None},
    {EventName::PreGameAdWatchButton, PayloadForm::None},
    {EventName::PreGameAdXButton, PayloadForm::None},
    {EventName::PreGameBooster, PayloadForm::None},
    {EventName::PrivacyButton, PayloadForm::None},
    {EventName::Profanity, PayloadForm::None},
    {EventName::PurchaseComplete, PayloadForm::None},
    {EventName::RankingBack, PayloadForm::None},
    {EventName::ReachedLeaderboard, PayloadForm::None},
    {EventName::ReloadBoosterAmount, PayloadForm::None},
    {EventName::ReloadedWeapon, PayloadForm::None},
    {EventName::RestartButton, PayloadForm::None},
    {EventName::RestartLevel, PayloadForm::None},
    {EventName::ReturningSpeedToNormal, PayloadForm::None},
    {EventName::ReverseAddedBallsToSpawn, PayloadForm::Value},
    {EventName::ReverseBooster, PayloadForm::None},
    {EventName::ReverseButton, PayloadForm::None},
    {EventName::ReversePowerUpActivated, PayloadForm::None},
    {EventName::ScoreDisplayOnPauseMenuCanvasActivated, PayloadForm::None},
    {EventName::SecondStar, PayloadForm::None},
    {EventName::SetCurrentScore, PayloadForm::Value},
    {EventName::SettingsButton, PayloadForm::None},
    {EventName::ShopWatchAd, PayloadForm::None},
    {EventName::ShowVictoryScreen, PayloadForm::None},
    {EventName::SkippedRewind, PayloadForm::None},
    {EventName::SocialShare, PayloadForm::None},
    {EventName::SoundButton, PayloadForm::None},
    {EventName::SpawnPopParticles, PayloadForm::DataGroup},
    {EventName::StarAcquired, PayloadForm::None},
    {EventName::StartDramaticMusic, PayloadForm::None},
    {EventName::ThirdStar, PayloadForm::None},
    {EventName::ThreeSame, PayloadForm::None},
    {EventName::TrackMarkerFinished, PayloadForm::Value},
    {EventName::TurretTurn, PayloadForm::None},
    {EventName::TutorialComplete, PayloadForm::None},
    {EventName::UnfreezePlayer, PayloadForm::None},
    {EventName::VictoryMarkerFinished, PayloadForm::DataGroup},
    {EventName::VideoAdStoppedDuringPlay, PayloadForm::None},
    {EventName::WallTurnedOn, PayloadForm::None},
    {EventName::WatchRun, PayloadForm::Value},
    {EventName::WatchVideoAdButtonPressed, PayloadForm::None},
    {EventName::WatchVideoAdds, PayloadForm::None},
    {EventName::WatchedAd, PayloadForm::None},
    {EventName::WatchedPreGameAd, PayloadForm::None},
    {EventName::WatchedShopVideo, PayloadForm::None},
    {EventName::WonPointLocation, PayloadForm::DataGroup},
});

// Being constexpr, it can run inside the static_assert and costs nothing when the game runs.
// Comparing neighbours is enough, since if each name is less than the next, the first is less than
// all the others.
constexpr bool IsStrictlySorted() {
    // Starts at 1 because each row is compared with the one before it; a table with a single row
    // would count as sorted.
    for (std::size_t i = 1; i < kEvents.size(); ++i) {
        // Negating "less than" rejects equal names as well as reversed ones. For the names A, B, B
        // the check passes at i = 1 and fails at i = 2, where B is not less than B.
        if (!(kEvents[i - 1].name < kEvents[i].name)) return false;
    }
    return true;
}
// A misplaced row stops the build here. Otherwise the binary search could step past it and report
// a listed event as unknown, and the second of two equal names could never be found.
static_assert(IsStrictlySorted(), "event names must be unique and in byte-wise order");

}  // namespace

// The span views the table itself instead of copying it. The table has static storage, so the view
// stays valid for the whole run, and its entries come in the same sorted order.
std::span<const EventInfo> AllEvents() { return kEvents; }

// Gives a pointer into the table, or null when the name is not listed. The caller does not own the
// entry and can keep the pointer for the whole run. Names must match exactly, including upper and
// lower case.
const EventInfo* FindEvent(std::string_view name) {
    // Finds the first row whose name is not less than the wanted one, which is a match only if the
    // name is listed. Among the names A, C and E, a search for C stops at C, a search for D stops
    // at E, and a search for F gives end().
    const auto it = std::lower_bound(
        kEvents.begin(), kEvents.end(), name,
        [](const EventInfo& info, std::string_view wanted) { return info.name < wanted; });
    // The end test has to come first, because end() must not be dereferenced. The name test then
    // turns away a mere neighbour, such as E when D was wanted.
    return it != kEvents.end() && it->name == name ? &*it : nullptr;
}

}  // namespace vortex
