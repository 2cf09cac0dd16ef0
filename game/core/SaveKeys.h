// Every key the game keeps between runs, in one place, so that a typo in a component cannot
// start a second, silently empty value. The strings are the save format: never rename one
// (a player's progress is stored under it); add new keys instead.
#pragma once

#include <array>
#include <string_view>

namespace zk {

// Save store (SaveStore): progress.
namespace savekey {

// Restaurant scene controller. All three are written at the first start so that a fresh
// install begins with 5000 cents, level 0 and gift 0.
inline constexpr std::string_view kTotalMoney = "totalMoney";  // int, whole cents
inline constexpr std::string_view kLevelNumber = "levelNumber";  // int, restaurant level 0..3
inline constexpr std::string_view kGiftIndex = "gift_index";    // int, next gift

// Checkpoint step of each restaurant level: the int value of the level's step enumeration,
// so those enumerations' values are part of the save format too.
inline constexpr std::string_view kLevelThreeWorks = "Level_Three_Works";  // level 0
inline constexpr std::string_view kLevelFourWorks = "Level_four_Works";    // level 1
inline constexpr std::string_view kLevelFiveWorks = "Level_five_Works";    // level 2
inline constexpr std::string_view kLevelSixWorks = "Level_Six_Works";      // level 3

// Finished kitchen products: flags, only their presence is read.
// Bakery station.
inline constexpr std::string_view kFinalBurgerBun = "FinalBurgerBun";
inline constexpr std::string_view kFinalSandBreadOnPlate = "FinalSandBreadOnPlate";
// Fried-items station.
inline constexpr std::string_view kFrenchFryMachine = "FrenchFryMachine";
inline constexpr std::string_view kFrenchFryOnTray = "FrenchFryOnTray";
inline constexpr std::string_view kFinalGrilledPatty = "finalgriledPatty";
// Cleaning and organising station.
inline constexpr std::string_view kFinalApples = "FinalsApples";
inline constexpr std::string_view kFinalOrange = "FinalOrange";
inline constexpr std::string_view kFinalStrawberry = "finalstrawbery";
inline constexpr std::string_view kMainDishwasher = "mainDIswasher";

inline constexpr std::array kAll = {
    kTotalMoney,      kLevelNumber,      kGiftIndex,       kLevelThreeWorks,
    kLevelFourWorks,  kLevelFiveWorks,   kLevelSixWorks,   kFinalBurgerBun,
    kFinalSandBreadOnPlate, kFrenchFryMachine, kFrenchFryOnTray, kFinalGrilledPatty,
    kFinalApples,     kFinalOrange,      kFinalStrawberry, kMainDishwasher,
};

}  // namespace savekey

// Preference store (PreferenceStore): settings, all ints.
namespace prefkey {

// Sound settings (AudioManager): 1 = on. Both are created with 1 when absent.
inline constexpr std::string_view kAudioActive = "audioActive";
inline constexpr std::string_view kVibrationActive = "vibrationActive";
// Consent dialog and its ad manager: 0/1 answers, absent until the player has answered.
inline constexpr std::string_view kGdprConsent = "GDPR_consent";
inline constexpr std::string_view kCoppaConsent = "COPPA_consent";
inline constexpr std::string_view kCcpaConsent = "CCPA_consent";
// Read only there: the sound is on unless this exists with 0.
inline constexpr std::string_view kGameSound = "gamesound";
// Review prompt: 1 once a review flow finished without error, so it is not asked again.
inline constexpr std::string_view kIsRated = "IsRated";

inline constexpr std::array kAll = {
    kAudioActive, kVibrationActive, kGdprConsent, kCoppaConsent,
    kCcpaConsent, kGameSound,       kIsRated,
};

}  // namespace prefkey

}  // namespace zk
