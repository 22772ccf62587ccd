#pragma once

// The one table of notification names and stored-setting keys. Senders, receivers and readers
// use these constants instead of repeating the literals, so a typo cannot split a channel.

namespace zentik::framework {

/// Names of the game's notifications (the body each carries is noted beside it).
namespace Notifications {
inline constexpr const char* InitGame = "InitGame";                  // none
inline constexpr const char* IsInMainMenu = "IsInMainMenu";          // bool
inline constexpr const char* SetLevel = "SetLevel";                  // string: displayed level number
inline constexpr const char* DoAnim = "DoAnim";                      // none
inline constexpr const char* StopAnim = "StopAnim";                  // none
inline constexpr const char* RestoreAnim = "RestoreAnim";            // none
inline constexpr const char* RefreshProgress = "RefreshProgress";    // scene object: the collected piece
inline constexpr const char* Complete = "Complete";                  // none
inline constexpr const char* LevelProgress = "LevelProgress";        // LevelProgress record
inline constexpr const char* GameOver = "GameOver";                  // scene object: the red cube, or none
inline constexpr const char* Broken = "Broken";                      // scene object: the bad cube
inline constexpr const char* AddCoin = "AddCoin";                    // CoinData record
inline constexpr const char* JustAdd = "JustAdd";                    // int: coin change
inline constexpr const char* Next = "Next";                          // none
inline constexpr const char* RePlay = "RePlay";                      // none
inline constexpr const char* Revive = "Revive";                      // bool, always true
inline constexpr const char* Recovery = "Recovery";                  // none
inline constexpr const char* Win = "Win";                            // none
inline constexpr const char* Firework = "Firework";                  // none
inline constexpr const char* ChangeSkin = "ChangeSkin";              // int: skin id
inline constexpr const char* ShowBuyPanel = "ShowBuyPanel";          // BuyData record
inline constexpr const char* SetCurItem = "SetCurItem";              // component: the shop row
inline constexpr const char* MSG_SWITCH_SOUND = "MSG_SWITCH_SOUND";  // bool: new value
inline constexpr const char* MSG_SWITCH_MUSIC = "MSG_SWITCH_MUSIC";  // bool: new value
inline constexpr const char* MSG_SWITCH_VIBRATION = "MSG_SWITCH_VIBRATION";  // bool: new value
}  // namespace Notifications

/// Keys of the engine's settings store. Every reader passes the default beside its key.
namespace SettingsKeys {
inline constexpr const char* Level = "Level";        // string, level id in play
inline constexpr const char* Times = "Times";        // int, wraps past the last level
inline constexpr const char* Coin = "Coin";          // int, coin balance
inline constexpr const char* CurSkin = "CurSkin";    // int, skin the eater wears
inline constexpr const char* SFX = "SFX";            // int switch, also the sound-effect volume
inline constexpr const char* BGM = "BGM";            // int, music volume
inline constexpr const char* Shake = "Shake";        // int switch, vibration
inline constexpr const char* FiveStar = "FiveStar";  // int, 1 once the rating was confirmed; no default
inline constexpr const char* SkinData = "SkinData";  // string, skin list JSON; no default
inline constexpr const char* Theme = "Theme";        // int, id of the board's colour theme; no default
inline constexpr const char* FirstDragDone = "FirstDragDone";    // int switch, on after the first drag
inline constexpr const char* RedCalloutDone = "RedCalloutDone";  // int switch, on once red was explained
}  // namespace SettingsKeys

/// Defaults of the settings-store entries: what an absent key reads as.
namespace SettingsDefaults {
inline constexpr const char* Level = "1";
inline constexpr int Times = 0;
inline constexpr int Coin = 0;
inline constexpr int CurSkin = 0;
inline constexpr int SFX = 1;
inline constexpr int BGM = 1;
inline constexpr int Shake = 1;
}  // namespace SettingsDefaults

/// Integer switches in the settings store.
inline constexpr int kSwitchOn = 1;
inline constexpr int kSwitchOff = 0;

/// Keys of the boolean switches kept in encrypted local storage.
namespace LocalStorageKeys {
inline constexpr const char* SoundSwitch = "sound_switch";
inline constexpr const char* MusicSwitch = "music_switch";
inline constexpr const char* VibrationSwitch = "vibration_switch";
inline constexpr const char* Vibrate = "_vibrate_";
}  // namespace LocalStorageKeys

}  // namespace zentik::framework
