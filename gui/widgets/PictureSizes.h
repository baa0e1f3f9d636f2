#pragma once
// The sizes the artwork is drawn at, shared by the artwork generator and the
// screens that show it.

namespace kestrova::gui::pictures {

struct Size {
    int width;
    int height;
};

inline constexpr Size kSplash{485, 362};       // bmp/first.bmp
inline constexpr Size kClosing{542, 406};      // bmp/end.bmp
inline constexpr Size kStartButton{56, 55};    // Picture1 of the game screens
inline constexpr int kSkyTile = 256;           // bmp/blue.bmp
inline constexpr int kSandTile = 128;          // bmp/sha.bmp

}  // namespace kestrova::gui::pictures
