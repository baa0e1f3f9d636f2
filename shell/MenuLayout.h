#pragma once
// Where the main menu's picture buttons stand on its 800 x 600 panels, and
// what each one says. The artwork generator draws the panels and the button
// pictures to fit this, and frmBegin places the buttons by it.

namespace kestrova::menu {

constexpr int kPanelWidth = 800;
constexpr int kPanelHeight = 600;
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 31;
constexpr int kButtonLeft = 634;
constexpr int kBottomButtonTop = 528;
constexpr int kButtonStep = 46;

// Top edge of a button counted from the bottom of its column (0 = bottom).
constexpr int ButtonTop(int fromBottom) { return kBottomButtonTop - fromBottom * kButtonStep; }

struct ButtonEntry {
    const char* name;   // objectName, and the picture bmp/<name>.png
    const char* label;  // UTF-8, the text on its picture
};

// Top to bottom, as they stand on each panel.
constexpr ButtonEntry kMainButtons[] = {
    {"Command14", "单人游戏"},
    {"Command13", "网络游戏"},
    {"Command7", "游戏帮助"},
    {"Command6", "退出游戏"},
};
constexpr ButtonEntry kSingleButtons[] = {
    {"Command1", "一架飞机模式"},
    {"Command2", "两架飞机模式"},
    {"Command3", "返回上一级"},
};
constexpr ButtonEntry kNetworkButtons[] = {
    {"Command8", "双人一架飞机"},
    {"Command9", "双人两架飞机"},
    {"Command10", "三人一架飞机"},
    {"Command11", "三人两架飞机"},
    {"Command12", "返回上一级"},
};

// The panel pictures: main, single-player, network.
constexpr const char* kPanelFiles[] = {"bmp/begin1.bmp", "bmp/begin2.bmp", "bmp/begin3.bmp"};

}  // namespace kestrova::menu
