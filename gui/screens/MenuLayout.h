#pragma once
// Where the main menu's picture buttons stand on its 800 x 600 panels, and
// what each one says. The artwork generator draws the panels and the button
// pictures to fit this, and frmBegin places the buttons by it.

namespace kestrova::gui::menu {

constexpr int kPanelWidth = 800;
constexpr int kPanelHeight = 600;
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 31;
constexpr int kButtonLeft = 634;
constexpr int kBottomButtonTop = 528;
constexpr int kButtonStep = 46;

// Top edge of a button counted from the bottom of its column (0 = bottom).
constexpr int ButtonTop(int fromBottom) { return kBottomButtonTop - fromBottom * kButtonStep; }

// What a click on a menu button does.
enum class MenuAction {
    ShowSinglePanel,
    ShowNetworkPanel,
    ShowMainPanel,
    Help,
    Quit,
    OneAircraftGame,
    TwoAircraftGame,
    NetworkGame,
    NotBuilt,  // the notice
};

struct ButtonEntry {
    const char* name;   // objectName, and the picture bmp/<name>.png
    const char* label;  // UTF-8, the text on its picture
    MenuAction action;
};

// Top to bottom, as they stand on each panel.
constexpr ButtonEntry kMainButtons[] = {
    {"Command14", "单人游戏", MenuAction::ShowSinglePanel},
    {"Command13", "网络游戏", MenuAction::ShowNetworkPanel},
    {"Command7", "游戏帮助", MenuAction::Help},
    {"Command6", "退出游戏", MenuAction::Quit},
};
constexpr ButtonEntry kSingleButtons[] = {
    {"Command1", "一架飞机模式", MenuAction::OneAircraftGame},
    {"Command2", "两架飞机模式", MenuAction::TwoAircraftGame},
    {"Command3", "返回上一级", MenuAction::ShowMainPanel},
};
constexpr ButtonEntry kNetworkButtons[] = {
    {"Command8", "双人一架飞机", MenuAction::NotBuilt},
    {"Command9", "双人两架飞机", MenuAction::NetworkGame},
    {"Command10", "三人一架飞机", MenuAction::NotBuilt},
    {"Command11", "三人两架飞机", MenuAction::NotBuilt},
    {"Command12", "返回上一级", MenuAction::ShowMainPanel},
};

// The panel pictures: main, single-player, network.
constexpr const char* kPanelFiles[] = {"bmp/begin1.bmp", "bmp/begin2.bmp", "bmp/begin3.bmp"};
// What a screen reader calls each panel (UTF-8).
constexpr const char* kPanelNames[] = {"Kestrova", "单人游戏", "网络游戏"};

}  // namespace kestrova::gui::menu
