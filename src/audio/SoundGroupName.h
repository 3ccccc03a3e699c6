// The name of every sound group the game plays and every music playlist, as constants, so that
// the sound players, the scene builder and the synthesiser that makes the clips meet on one spelling.
#pragma once

#include <array>
#include <string_view>

namespace vortex::SoundGroupName {

// --- level sounds ---
inline constexpr std::string_view LightiningHitTrack = "LightiningHitTrack";
inline constexpr std::string_view LightiningPowerActivated = "LightiningPowerActivated";
inline constexpr std::string_view PaintPowerUpActivated = "PaintPowerUpActivated";
inline constexpr std::string_view PaintHitTrack = "PaintHitTrack";
inline constexpr std::string_view PausePowerUpActivated = "PausePowerUpActivated";
inline constexpr std::string_view BombPowerUpActivated = "BombPowerUpActivated";
inline constexpr std::string_view BombHitTrack = "BombHitTrack";
inline constexpr std::string_view ReversePowerUpActivated = "ReversePowerUpActivated";
inline constexpr std::string_view LevelWon = "LevelWon";
inline constexpr std::string_view LevelLost = "LevelLost";
inline constexpr std::string_view BallCloseToEnd = "BallCloseToEnd";
inline constexpr std::string_view KrajStaze = "KrajStaze";
inline constexpr std::string_view CannonFired = "CannonFired";
inline constexpr std::string_view BallAttached = "BallAttached";
inline constexpr std::string_view ThreeSame = "ThreeSame";
inline constexpr std::string_view LongRewind = "LongRewind";
inline constexpr std::string_view IceBreak = "IceBreak";
inline constexpr std::string_view ReloadedWeapon = "ReloadedWeapon";
inline constexpr std::string_view StarAcquired = "StarAcquired";
inline constexpr std::string_view FreezePlayer = "FreezePlayer";
inline constexpr std::string_view FiredOnPlayer = "FiredOnPlayer";
inline constexpr std::string_view FreezeMineHit = "FreezeMineHit";
inline constexpr std::string_view CannonMoved = "CannonMoved";
inline constexpr std::string_view ReachedLeaderboard = "ReachedLeaderboard";
inline constexpr std::string_view BossTookDamage = "BossTookDamage";
inline constexpr std::string_view HitShield = "HitShield";
inline constexpr std::string_view HitWall = "HitWall";
inline constexpr std::string_view WallTurnedOn = "WallTurnedOn";
inline constexpr std::string_view FrostBombDetonated = "FrostBombDetonated";
inline constexpr std::string_view FrostBeam = "FrostBeam";
inline constexpr std::string_view TurretTurn = "TurretTurn";
/// The chain-reaction chime; played at a pitch that rises with the reaction.
inline constexpr std::string_view ChainSound = "ChainSound";

// --- danger near the hole ---
/// The warning while a chain's front ball nears its hole; repeated sooner and higher the nearer it is.
inline constexpr std::string_view DangerWarning = "DangerWarning";

// --- interface sounds ---
/// A button click (the interface sound player's buttonSound).
inline constexpr std::string_view ButtonClick = "ButtonClick";
/// A reward or purchase (the interface sound player's chaChingSound).
inline constexpr std::string_view ChaChing = "ChaChing";
/// A refused action.
inline constexpr std::string_view Fail = "fail";

/// Every sound group, for the synthesiser and for checks that none is missing.
inline constexpr std::array kAll{
    LightiningHitTrack, LightiningPowerActivated, PaintPowerUpActivated, PaintHitTrack, PausePowerUpActivated,
    BombPowerUpActivated, BombHitTrack, ReversePowerUpActivated, LevelWon, LevelLost, BallCloseToEnd, KrajStaze,
    CannonFired, BallAttached, ThreeSame, LongRewind, IceBreak, ReloadedWeapon, StarAcquired, FreezePlayer,
    FiredOnPlayer, FreezeMineHit, CannonMoved, ReachedLeaderboard, BossTookDamage, HitShield, HitWall,
    WallTurnedOn, FrostBombDetonated, FrostBeam, TurretTurn, ChainSound, ButtonClick, ChaChing, Fail,
    DangerWarning,
};

// --- music playlists ---
inline constexpr std::string_view NormalGamePlayList = "NormalGamePlayList";
inline constexpr std::string_view DramaticPlayList = "DramaticPlayList";
inline constexpr std::string_view VictoryPlayList = "VictoryPlayList";

inline constexpr std::array kAllPlaylists{NormalGamePlayList, DramaticPlayList, VictoryPlayList};

}  // namespace vortex::SoundGroupName
