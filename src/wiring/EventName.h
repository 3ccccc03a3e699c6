// The name of every event of the game, as constants, so that emitters and listeners meet on
// one spelling. Names are case-sensitive and used exactly as they stand, also where they are
// not English (KrajStaze: "track's end"; PobedaNaOvomMenadzeru: "win on this manager", one
// track cleared; see docs/glossary.md). Buttons emit the event named like their scene object, so
// button names must match too.
#pragma once

#include <string_view>

namespace vortex::EventName {

/// Open the shop from the main menu.
inline constexpr std::string_view ActivateShopButton = "ActivateShopButton";
/// The pre-level reward offer is shown.
inline constexpr std::string_view ActivatedPreGameAdScreen = "ActivatedPreGameAdScreen";
/// The saved gem count went up (daily calendar or shop video).
inline constexpr std::string_view AddedGems = "AddedGems";
/// The device back key, or the back button, on any main-menu page but the front one.
inline constexpr std::string_view BackButtonWorldHUD = "BackButtonWorldHUD";
/// A shot joined the chain and popped nothing.
inline constexpr std::string_view BallAttached = "BallAttached";
/// A chain's lead ball is past three quarters of its track; re-armed once it drops back under that.
inline constexpr std::string_view BallCloseToEnd = "BallCloseToEnd";
/// A shot hit a black ball.
inline constexpr std::string_view BlackBall = "BlackBall";
/// Buy bomb boosters for gems (shop).
inline constexpr std::string_view BombBooster = "BombBooster";
/// Use a bomb booster from the booster bar.
inline constexpr std::string_view BombButton = "BombButton";
/// A bomb shot hit a chain ball. Payload: scene object: the chain ball that the bomb shot touched.
inline constexpr std::string_view BombHitTrack = "BombHitTrack";
/// Bomb power-up gained, from a shot "BombPowerUp" pick-up or the booster bar: the next ball fired
/// is a bomb.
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
/// The player touched the playfield; the cannon turns to face that point.
inline constexpr std::string_view CanBallFired = "CanBallFired";
/// Shot meets chain. Listeners use the shot during the call only: it goes back to its pool right
/// after. Payload: indexed data group, "CanBall" (the shot) and "hitGameObject" (the chain ball
/// hit), both scene objects.
inline constexpr std::string_view CanBallHit = "CanBallHit";
/// Cancel the name-change dialog.
inline constexpr std::string_view CancelChangeName = "CancelChangeName";
/// A ball left the cannon (lightning shots do not send it).
inline constexpr std::string_view CannonFired = "CannonFired";
/// The cannon was moved to a new position.
inline constexpr std::string_view CannonMoved = "CannonMoved";
/// A gap closed on a run of three or more of one colour, which pops. Payload: int: combo depth,
/// counting up from 2 for the first such pop.
inline constexpr std::string_view ChainTriggered = "ChainTriggered";
/// Open the name-change dialog.
inline constexpr std::string_view ChangeUserNameButton = "ChangeUserNameButton";
/// The leaderboard accepted the new player name.
inline constexpr std::string_view ChangedUserName = "ChangedUserName";
/// Waiting for the leaderboard to answer a name change.
inline constexpr std::string_view CheckingName = "CheckingName";
/// Pay gems for a rewind instead of watching a video.
inline constexpr std::string_view CurrencyUse = "CurrencyUse";
/// A daily-calendar booster reward was stored.
inline constexpr std::string_view DailyRewardAccepted = "DailyRewardAccepted";
/// The pre-level reward offer was closed.
inline constexpr std::string_view DeactivatedPreGameAdScreen = "DeactivatedPreGameAdScreen";
/// A step of the consent or privacy dialogs was confirmed; only plays the click.
inline constexpr std::string_view DefaultButton = "DefaultButton";
/// The defeated boss has faded away; the level is won.
inline constexpr std::string_view FinishedBossLevel = "FinishedBossLevel";
/// An enemy fired a projectile at the cannon. Payload: scene object: the projectile just fired.
inline constexpr std::string_view FiredOnPlayer = "FiredOnPlayer";
/// First star earned in this level.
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
/// A shot struck something tagged "Obstacle" and is gone.
inline constexpr std::string_view HitWall = "HitWall";
/// One of the gaps being watched on that track has shut. Payload: int: track number.
inline constexpr std::string_view HoleClosed = "HoleClosed";
/// Use an hourglass (pause) booster from the booster bar.
inline constexpr std::string_view HourGlassButton = "HourGlassButton";
/// Buy hourglass boosters for gems (shop).
inline constexpr std::string_view HourglassBooster = "HourglassBooster";
/// Ice cracked: a chain ball lost a layer, or a shot smashed a breakable enemy missile.
inline constexpr std::string_view IceBreak = "IceBreak";
/// Open the shop during a level.
inline constexpr std::string_view InGameShopButton = "InGameShopButton";
/// A chain ball got to its track's end; one send per ball. Payload: indexed data group,
/// "objectOnEndPath" (that ball, scene object) and "brojStaze" (its track, int).
inline constexpr std::string_view KrajStaze = "KrajStaze";
/// The language list was opened or closed.
inline constexpr std::string_view LanguageButton = "LanguageButton";
/// The player picked a language. Payload: string: the chosen language name.
inline constexpr std::string_view LanguageChanged = "LanguageChanged";
/// Open the leaderboard page.
inline constexpr std::string_view LeaderboardButton = "LeaderboardButton";
/// Defeat, sent the frame after the state turned Lost.
inline constexpr std::string_view LevelLost = "LevelLost";
/// The level-one lesson is up; the cannon fires only at its marked target.
inline constexpr std::string_view LevelOneTutorialFreeze = "LevelOneTutorialFreeze";
/// The game state became Victory.
inline constexpr std::string_view LevelWon = "LevelWon";
/// Continue from the victory panel.
inline constexpr std::string_view LevelWonButton = "LevelWonButton";
/// Buy lightning boosters for gems (shop).
inline constexpr std::string_view LighteningBooster = "LighteningBooster";
/// Use a lightning booster from the booster bar.
inline constexpr std::string_view LighteningButton = "LighteningButton";
/// Lightning shot cast. Payload: list of scene objects: up to 30 things the ray struck in its
/// first 100 world units.
inline constexpr std::string_view LightiningHit = "LightiningHit";
/// Lightning power-up gained, from a shot "LighteningPowerUp" pick-up or the booster bar.
inline constexpr std::string_view LightiningPowerUpActivated = "LightiningPowerUpActivated";
/// A long reverse of a chain starts.
inline constexpr std::string_view LongRewind = "LongRewind";
/// A second defeat, with the rewind already spent.
inline constexpr std::string_view LostLevelWithRewind = "LostLevelWithRewind";
/// Quit to the main menu; the device back key sends it too when the game is paused.
inline constexpr std::string_view MainMenuButton = "MainMenuButton";
/// Toggle music on or off.
inline constexpr std::string_view MusicButton = "MusicButton";
/// The requested player name is taken.
inline constexpr std::string_view NameExistsAlready = "NameExistsAlready";
/// The player's total made the board (beat its lowest entry) and was sent.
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
/// Paint power-up gained, from a shot "PaintPowerUp" pick-up or the booster bar.
inline constexpr std::string_view PaintPowerUpActivated = "PaintPowerUpActivated";
/// Toggle pause; the device back key sends it too while playing.
inline constexpr std::string_view PauseButton = "PauseButton";
/// Hourglass power-up gained, from a shot "PausePowerUp" pick-up or the booster bar.
inline constexpr std::string_view PausePowerUpActivated = "PausePowerUpActivated";
/// Refused: a locked world or level, not enough gems or boosters, an unusable name, no video.
inline constexpr std::string_view PickedInvalid = "PickedInvalid";
/// An unlocked level cell was picked. Payload: int: the level number shown on the picked cell.
inline constexpr std::string_view PickedLevel = "PickedLevel";
/// An unlocked world was picked. Payload: string: the world name shown on the picked world button.
inline constexpr std::string_view PickedWorld = "PickedWorld";
/// Start: open the world picker.
inline constexpr std::string_view PlayButton = "PlayButton";
/// A track has spawned all its balls and lost them all. Payload: data group: [0] which track (int),
/// [1] how far its last ball had got when it was removed (float).
inline constexpr std::string_view PobedaNaOvomMenadzeru = "PobedaNaOvomMenadzeru";
/// A pick-up on the field is gone: shot, or timed out after 5 s.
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
/// A reverse pushed balls off the track start. Payload: int: how many went back into the
/// spawner's remaining count.
inline constexpr std::string_view ReverseAddedBallsToSpawn = "ReverseAddedBallsToSpawn";
/// Buy reverse boosters for gems (shop).
inline constexpr std::string_view ReverseBooster = "ReverseBooster";
/// Use a reverse booster from the booster bar.
inline constexpr std::string_view ReverseButton = "ReverseButton";
/// Reverse power-up gained, from a shot "ReversePowerUp" pick-up or the booster bar.
inline constexpr std::string_view ReversePowerUpActivated = "ReversePowerUpActivated";
/// The panel score display became active.
inline constexpr std::string_view ScoreDisplayOnPauseMenuCanvasActivated = "ScoreDisplayOnPauseMenuCanvasActivated";
/// Second star earned in this level.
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
/// A chain ball popped. Payload: data group: [0] where it was (3-vector), [1] its BallMovement,
/// [2] bool: it came from the spawner, i.e. its scene object is not named "AddedBall".
inline constexpr std::string_view SpawnPopParticles = "SpawnPopParticles";
/// A flying star reached its HUD slot.
inline constexpr std::string_view StarAcquired = "StarAcquired";
/// HUD progress went over 80 %; fires once per program run at most.
inline constexpr std::string_view StartDramaticMusic = "StartDramaticMusic";
/// Third star earned in this level.
inline constexpr std::string_view ThirdStar = "ThirdStar";
/// Three or more of one colour are touching and will pop next.
inline constexpr std::string_view ThreeSame = "ThreeSame";
/// A track's opening marker has run its whole length, so balls may spawn there now. Payload: int:
/// track number.
inline constexpr std::string_view TrackMarkerFinished = "TrackMarkerFinished";
/// An ice turret starts turning towards its target.
inline constexpr std::string_view TurretTurn = "TurretTurn";
/// The player fired at the tutorial target.
inline constexpr std::string_view TutorialComplete = "TutorialComplete";
/// The cannon freeze has run out.
inline constexpr std::string_view UnfreezePlayer = "UnfreezePlayer";
/// The win marker has run the full length of that track. Payload: data group: [0] track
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
/// Rewind granted (video watched or gems paid); every track runs backwards now.
inline constexpr std::string_view WatchedAd = "WatchedAd";
/// The pre-level reward video was watched.
inline constexpr std::string_view WatchedPreGameAd = "WatchedPreGameAd";
/// Shop video finished; it earns 6 gems.
inline constexpr std::string_view WatchedShopVideo = "WatchedShopVideo";
/// A win's flag lands here (the window draws it there). Payload: data group: [0] the flag's
/// world position (3-vector).
inline constexpr std::string_view WonPointLocation = "WonPointLocation";

}  // namespace vortex::EventName
