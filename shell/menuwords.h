#pragma once

class QLabel;

// The menu's two lines of words, set up alike wherever they are drawn: in
// the menu, and once by the build, which prints them into rasters
// (assets/printwords.cpp) so that the menu's first frame loads no font.
namespace menuwords {
// The caption: the game's name, large, heavy and dark grey, centred.
void setUpCaption(QLabel* label);
// The credits line: small grey type.
void setUpCredits(QLabel* label);
}
