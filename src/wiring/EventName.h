// The name of every event of the game, as constants, so that emitters and listeners meet on
// one spelling. Names are case-sensitive and used exactly as they stand, also where they are
// not English (KrajStaze: end of track; PobedaNaOvomMenadzeru: victory on this track's chain
// owner). Buttons emit the event named like their scene object, so button names must match too.
#pragma once

#include <string_view>

namespace vortex::EventName {

/// Open the shop from the main menu.
inline constexpr std::string_view ActivateShopButton = "ActivateShopButton";
/// The pre-level reward offer is shown.
inline constexpr std::string_view ActivatedPreGameAdScreen = "ActivatedPreGameAdScreen";
/// Gems were added to the stored total (daily reward or shop video).
inline constexpr std::string_view AddedGems = "AddedGems";
/// Device back key on a main-menu page other than the main interface; also a button.
inline constexpr std::string_view BackButtonWorldHUD = "BackButtonWorldHUD";
/// A shot ball was inserted without completing a run of three.
inline constexpr std::string_view BallAttached = "BallAttached";
/// The furthest chain ball passed 75 % of its track; sent again only after it fell back below 75 %.
inline constexpr std::string_view BallCloseToEnd = "BallCloseToEnd";
/// A shot hit a black ball.
inline constexpr std::string_view BlackBall = "BlackBall";
/// Buy bomb boosters for gems (shop).
inline constexpr std::string_view BombBooster = "BombBooster";
/// Use a bomb booster from the booster bar.
inline constexpr std::string_view BombButton = "BombButton";
/// A bomb shot hit a chain ball. Payload: scene object: the chain ball that the bomb shot touched.
inline constexpr std::string_view BombHitTrack = "BombHitTrack";
/// The bomb power-up was taken (field pick-up "BombPowerUp" hit, or booster used); the next shot is
/// a bomb.
inline constexpr std::string_view BombPowerUpActivated = "BombPowerUpActivated";
/// Close the booster shop page.
inline constexpr std::string_view BoostersBack = "BoostersBack";
/// Open the booster shop page.
inline constexpr std::string_view BoostersForward = "BoostersForward";
/// The boss health bar reached zero.
inline constexpr std::string_view BossDied = "BossDied";
/// A hit on the unshielded boss landed.
inline constexpr std::string_view BossTookDamage = "BossTookDamage";
/// Boosters were bought for gems.
inline constexpr std::string_view BoughtBoosters = "BoughtBoosters";
/// Touch on the playfield surface: turn the cannon towards the touch.
inline constexpr std::string_view CanBallFired = "CanBallFired";
/// A fired ball touched a chain ball; the fired ball is returned to its pool as soon as the emit
/// returns. Payload: indexed data group: "CanBall" = the fired ball (scene object), "hitGameObject"
/// = the chain ball it touched (scene object).
inline constexpr std::string_view CanBallHit = "CanBallHit";
/// Cancel the name-change dialog.
inline constexpr std::string_view CancelChangeName = "CancelChangeName";
/// A ball left the cannon (not sent for a lightning shot).
inline constexpr std::string_view CannonFired = "CannonFired";
/// The cannon was moved to a new position.
inline constexpr std::string_view CannonMoved = "CannonMoved";
/// A closing gap brought three or more equal balls together and they pop. Payload: int: the chain
/// counter, 2 for the first pop caused by a closing gap, 3 for the next, and so on.
inline constexpr std::string_view ChainTriggered = "ChainTriggered";
/// Open the name-change dialog.
inline constexpr std::string_view ChangeUserNameButton = "ChangeUserNameButton";
/// The leaderboard accepted the new player name.
inline constexpr std::string_view ChangedUserName = "ChangedUserName";
/// A name-change request was sent and its answer is awaited.
inline constexpr std::string_view CheckingName = "CheckingName";
/// Pay gems for a rewind instead of watching a video.
inline constexpr std::string_view CurrencyUse = "CurrencyUse";
/// A daily-calendar booster reward was stored.
inline constexpr std::string_view DailyRewardAccepted = "DailyRewardAccepted";
/// The pre-level reward offer was closed.
inline constexpr std::string_view DeactivatedPreGameAdScreen = "DeactivatedPreGameAdScreen";
/// A consent or privacy dialog step was confirmed (click sound only).
inline constexpr std::string_view DefaultButton = "DefaultButton";
/// The defeated boss has faded away; the level is won.
inline constexpr std::string_view FinishedBossLevel = "FinishedBossLevel";
/// An enemy fired a projectile at the cannon. Payload: scene object: the projectile just fired.
inline constexpr std::string_view FiredOnPlayer = "FiredOnPlayer";
/// The level score reached the one-star threshold (once per level).
inline constexpr std::string_view FirstStar = "FirstStar";
/// An enemy iced or recoloured a chain ball.
inline constexpr std::string_view FreezeMineHit = "FreezeMineHit";
/// A freezing attack hit the cannon.
inline constexpr std::string_view FreezePlayer = "FreezePlayer";
/// A frost laser starts firing.
inline constexpr std::string_view FrostBeam = "FrostBeam";
/// A frost bomb exploded.
inline constexpr std::string_view FrostBombDetonated = "FrostBombDetonated";
/// The game state became Paused.
inline constexpr std::string_view GamePaused = "GamePaused";
/// The game state became Running.
inline constexpr std::string_view GameStarted = "GameStarted";
/// Close the gem shop page.
inline constexpr std::string_view GemsBack = "GemsBack";
/// Go back one main-menu page.
inline constexpr std::string_view GoBackButton = "GoBackButton";
/// The level screen's help button: open the card that shows how to play.
inline constexpr std::string_view HelpButton = "HelpButton";
/// A fired ball or a lightning ray touched the boss.
inline constexpr std::string_view HitBoss = "HitBoss";
/// A hit on the boss was absorbed by its shields.
inline constexpr std::string_view HitShield = "HitShield";
/// A fired ball hit an obstacle (tag "Obstacle") and was removed.
inline constexpr std::string_view HitWall = "HitWall";
/// A watched gap in the chain of that track has closed. Payload: int: track number.
inline constexpr std::string_view HoleClosed = "HoleClosed";
/// Use an hourglass (pause) booster from the booster bar.
inline constexpr std::string_view HourGlassButton = "HourGlassButton";
/// Buy hourglass boosters for gems (shop).
inline constexpr std::string_view HourglassBooster = "HourglassBooster";
/// An ice layer on a chain ball broke, or a shot destroyed a breakable enemy projectile.
inline constexpr std::string_view IceBreak = "IceBreak";
/// Open the shop during a level.
inline constexpr std::string_view InGameShopButton = "InGameShopButton";
/// A chain ball reached the end of its track (sent once per ball). Payload: indexed data group:
/// "objectOnEndPath" = the ball (scene object), "brojStaze" = track number (int).
inline constexpr std::string_view KrajStaze = "KrajStaze";
/// The language list was opened or closed.
inline constexpr std::string_view LanguageButton = "LanguageButton";
/// The player picked a language. Payload: string: the chosen language name.
inline constexpr std::string_view LanguageChanged = "LanguageChanged";
/// Open the leaderboard page.
inline constexpr std::string_view LeaderboardButton = "LeaderboardButton";
/// The level is lost (one frame after the game state became Lost).
inline constexpr std::string_view LevelLost = "LevelLost";
/// The first-level tutorial is shown; the cannon only accepts the tutorial target.
inline constexpr std::string_view LevelOneTutorialFreeze = "LevelOneTutorialFreeze";
/// The game state became Victory.
inline constexpr std::string_view LevelWon = "LevelWon";
/// Continue from the victory panel.
inline constexpr std::string_view LevelWonButton = "LevelWonButton";
/// Buy lightning boosters for gems (shop).
inline constexpr std::string_view LighteningBooster = "LighteningBooster";
/// Use a lightning booster from the booster bar.
inline constexpr std::string_view LighteningButton = "LighteningButton";
/// A lightning ray was fired. Payload: list of scene objects: the objects hit by the lightning ray
/// within 100 world units of its start (at most 30).
inline constexpr std::string_view LightiningHit = "LightiningHit";
/// The lightning power-up was taken (field pick-up "LighteningPowerUp" hit, or booster used).
inline constexpr std::string_view LightiningPowerUpActivated = "LightiningPowerUpActivated";
/// A long reverse of a chain starts.
inline constexpr std::string_view LongRewind = "LongRewind";
/// The level was lost again after the rewind had been used.
inline constexpr std::string_view LostLevelWithRewind = "LostLevelWithRewind";
/// Leave the level for the main menu (also the device back key while paused).
inline constexpr std::string_view MainMenuButton = "MainMenuButton";
/// Toggle music on or off.
inline constexpr std::string_view MusicButton = "MusicButton";
/// The requested player name is taken.
inline constexpr std::string_view NameExistsAlready = "NameExistsAlready";
/// The total score beat the lowest stored leaderboard score and was posted.
inline constexpr std::string_view NewGlobalScore = "NewGlobalScore";
/// Load the next level.
inline constexpr std::string_view NextLevelActivated = "NextLevelActivated";
/// Next-level button (click sound only).
inline constexpr std::string_view NextLevelButton = "NextLevelButton";
/// A gem payment was refused for lack of gems.
inline constexpr std::string_view NoGemsLeft = "NoGemsLeft";
/// Confirm the typed player name.
inline constexpr std::string_view OKChangeName = "OKChangeName";
/// Confirm a main-menu message (handled as going back).
inline constexpr std::string_view OkButton = "OkButton";
/// Buy paint boosters for gems (shop).
inline constexpr std::string_view PaintBooster = "PaintBooster";
/// Use a paint booster from the booster bar.
inline constexpr std::string_view PaintButton = "PaintButton";
/// A paint shot hit a chain ball. Payload: scene object: the chain ball that the paint shot
/// touched.
inline constexpr std::string_view PaintHitTrack = "PaintHitTrack";
/// The paint power-up was taken (field pick-up "PaintPowerUp" hit, or booster used).
inline constexpr std::string_view PaintPowerUpActivated = "PaintPowerUpActivated";
/// Pause or resume the level (also the device back key while running).
inline constexpr std::string_view PauseButton = "PauseButton";
/// The hourglass power-up was taken (field pick-up "PausePowerUp" hit, or booster used).
inline constexpr std::string_view PausePowerUpActivated = "PausePowerUpActivated";
/// A request was refused (locked level or world, too few gems or boosters, bad name, no video).
inline constexpr std::string_view PickedInvalid = "PickedInvalid";
/// An unlocked level cell was picked. Payload: int: the level number shown on the picked cell.
inline constexpr std::string_view PickedLevel = "PickedLevel";
/// An unlocked world was picked. Payload: string: the world name shown on the picked world button.
inline constexpr std::string_view PickedWorld = "PickedWorld";
/// Start: open the world picker.
inline constexpr std::string_view PlayButton = "PlayButton";
/// The chain of that track was spawned in full and destroyed. Payload: data group: [0] track number
/// (int), [1] distance travelled by the last removed ball (float).
inline constexpr std::string_view PobedaNaOvomMenadzeru = "PobedaNaOvomMenadzeru";
/// A field power-up pick-up was taken by a shot or expired after 5 seconds.
inline constexpr std::string_view PowerUpActivated = "PowerUpActivated";
/// Watch a video for the pre-level booster.
inline constexpr std::string_view PreGameAdWatchButton = "PreGameAdWatchButton";
/// Decline the pre-level reward offer.
inline constexpr std::string_view PreGameAdXButton = "PreGameAdXButton";
/// The pre-level reward booster reached the booster bar.
inline constexpr std::string_view PreGameBooster = "PreGameBooster";
/// Open the privacy and consent dialogs.
inline constexpr std::string_view PrivacyButton = "PrivacyButton";
/// The typed player name was refused by the word filter.
inline constexpr std::string_view Profanity = "Profanity";
/// A daily-calendar reward was taken.
inline constexpr std::string_view PurchaseComplete = "PurchaseComplete";
/// Leave the leaderboard page.
inline constexpr std::string_view RankingBack = "RankingBack";
/// The victory panel shows that the player entered the leaderboard.
inline constexpr std::string_view ReachedLeaderboard = "ReachedLeaderboard";
/// Stored booster counts changed; the booster bar reloads them.
inline constexpr std::string_view ReloadBoosterAmount = "ReloadBoosterAmount";
/// The cannon loaded its next ball.
inline constexpr std::string_view ReloadedWeapon = "ReloadedWeapon";
/// Restart the level (victory or defeat panel).
inline constexpr std::string_view RestartButton = "RestartButton";
/// Reload the current level.
inline constexpr std::string_view RestartLevel = "RestartLevel";
/// A temporary chain speed change has ended.
inline constexpr std::string_view ReturningSpeedToNormal = "ReturningSpeedToNormal";
/// A reverse pushed balls off the track start. Payload: int: number of balls pushed back behind the
/// track start and returned to the spawn count.
inline constexpr std::string_view ReverseAddedBallsToSpawn = "ReverseAddedBallsToSpawn";
/// Buy reverse boosters for gems (shop).
inline constexpr std::string_view ReverseBooster = "ReverseBooster";
/// Use a reverse booster from the booster bar.
inline constexpr std::string_view ReverseButton = "ReverseButton";
/// The reverse power-up was taken (field pick-up "ReversePowerUp" hit, or booster used).
inline constexpr std::string_view ReversePowerUpActivated = "ReversePowerUpActivated";
/// The panel score display became active.
inline constexpr std::string_view ScoreDisplayOnPauseMenuCanvasActivated = "ScoreDisplayOnPauseMenuCanvasActivated";
/// The level score reached the two-star threshold (once per level).
inline constexpr std::string_view SecondStar = "SecondStar";
/// The level score is final and is being stored. Payload: int: the level score.
inline constexpr std::string_view SetCurrentScore = "SetCurrentScore";
/// Open the settings page.
inline constexpr std::string_view SettingsButton = "SettingsButton";
/// Watch a video for gems in the shop.
inline constexpr std::string_view ShopWatchAd = "ShopWatchAd";
/// Show the victory panel.
inline constexpr std::string_view ShowVictoryScreen = "ShowVictoryScreen";
/// The player declined the rewind after losing.
inline constexpr std::string_view SkippedRewind = "SkippedRewind";
/// Share the game link.
inline constexpr std::string_view SocialShare = "SocialShare";
/// Toggle sound effects on or off.
inline constexpr std::string_view SoundButton = "SoundButton";
/// A chain ball popped. Payload: data group: [0] position of the popped ball (3-vector), [1] its
/// BallMovement, [2] bool, true when the ball was not inserted by a shot (scene-object name other
/// than "AddedBall").
inline constexpr std::string_view SpawnPopParticles = "SpawnPopParticles";
/// A flying star reached its HUD slot.
inline constexpr std::string_view StarAcquired = "StarAcquired";
/// The level progress shown on the HUD passed 80 %; sent at most once while the app runs.
inline constexpr std::string_view StartDramaticMusic = "StartDramaticMusic";
/// The level score reached the three-star threshold (once per level).
inline constexpr std::string_view ThirdStar = "ThirdStar";
/// A run of three or more equal balls is about to pop.
inline constexpr std::string_view ThreeSame = "ThreeSame";
/// The start marker of that track reached the track end; the track may start spawning. Payload:
/// int: track number.
inline constexpr std::string_view TrackMarkerFinished = "TrackMarkerFinished";
/// An ice turret starts turning towards its target.
inline constexpr std::string_view TurretTurn = "TurretTurn";
/// The player fired at the tutorial target.
inline constexpr std::string_view TutorialComplete = "TutorialComplete";
/// The cannon freeze has run out.
inline constexpr std::string_view UnfreezePlayer = "UnfreezePlayer";
/// The victory-run marker of that track reached the track end. Payload: data group: [0] track
/// number (int).
inline constexpr std::string_view VictoryMarkerFinished = "VictoryMarkerFinished";
/// A rewarded video was skipped.
inline constexpr std::string_view VideoAdStoppedDuringPlay = "VideoAdStoppedDuringPlay";
/// Walls were switched on.
inline constexpr std::string_view WallTurnedOn = "WallTurnedOn";
/// Watch the kept run of a level (the victory card's and the level grid's "watch"). Payload: int:
/// the level number.
inline constexpr std::string_view WatchRun = "WatchRun";
/// The rewind video was requested.
inline constexpr std::string_view WatchVideoAdButtonPressed = "WatchVideoAdButtonPressed";
/// Watch a video for a rewind after losing.
inline constexpr std::string_view WatchVideoAdds = "WatchVideoAdds";
/// A rewind was granted (after a watched video or paid with gems) and starts on every track.
inline constexpr std::string_view WatchedAd = "WatchedAd";
/// The pre-level reward video was watched.
inline constexpr std::string_view WatchedPreGameAd = "WatchedPreGameAd";
/// The shop video was watched; 6 gems are paid for it.
inline constexpr std::string_view WatchedShopVideo = "WatchedShopVideo";
/// The victory run scores one flag at that point. Payload: data group: [0] a point on the track
/// (3-vector).
inline constexpr std::string_view WonPointLocation = "WonPointLocation";

}  // namespace vortex::EventName
