#pragma once
// The interface's icons: code points of the icon font the renderer draws beside the text font, as UTF-8
// to put in any Text ("\uf04b Play" reads as a play triangle and the word).
namespace engine::icons {

inline constexpr const char* kPlay = "\uf04b";
inline constexpr const char* kPause = "\uf04c";
inline constexpr const char* kSettings = "\uf013";
inline constexpr const char* kLock = "\uf023";
inline constexpr const char* kUnlock = "\uf09c";
inline constexpr const char* kCoins = "\uf1c0";  // a stack of discs
inline constexpr const char* kSoundOn = "\uf028";
inline constexpr const char* kSoundOff = "\uf026";
inline constexpr const char* kMusic = "\uf001";
inline constexpr const char* kBack = "\uf053";
inline constexpr const char* kNext = "\uf054";
inline constexpr const char* kHome = "\uf015";
inline constexpr const char* kClose = "\uf00d";
inline constexpr const char* kCheck = "\uf00c";
inline constexpr const char* kStar = "\uf005";
inline constexpr const char* kCar = "\uf1b9";
inline constexpr const char* kFlag = "\uf024";
inline constexpr const char* kMap = "\uf279";
inline constexpr const char* kSun = "\uf185";
inline constexpr const char* kCloud = "\uf0c2";
inline constexpr const char* kRain = "\uf0e9";  // an umbrella: the font has no rain cloud
inline constexpr const char* kSnow = "\uf2dc";
inline constexpr const char* kGamepad = "\uf11b";
inline constexpr const char* kKeyboard = "\uf11c";
inline constexpr const char* kDesktop = "\uf108";
inline constexpr const char* kQuit = "\uf011";
inline constexpr const char* kInfo = "\uf05a";
inline constexpr const char* kGlobe = "\uf0ac";
inline constexpr const char* kShield = "\uf132";
inline constexpr const char* kWrench = "\uf0ad";
inline constexpr const char* kVideo = "\uf03d";
inline constexpr const char* kRoad = "\uf018";
inline constexpr const char* kTree = "\uf1bb";
inline constexpr const char* kEye = "\uf06e";
inline constexpr const char* kTachometer = "\uf0e4";

}  // namespace engine::icons
