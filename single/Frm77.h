#pragma once
// The screen frm77 "一架飞机对战": paints the one-aircraft game and forwards
// its clicks and menu items to it.
#include "SingleAircraftGame.h"
#include "shell/GameScreen.h"

#include <QColor>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QPushButton;

namespace kestrova {

class CellLabel;
class ClockSeededRandom;

class Frm77 : public GameScreen, private SingleAircraftView {
    Q_OBJECT
public:
    explicit Frm77(QWidget* parent = nullptr);
    ~Frm77() override;

    const SingleAircraftGame& Game() const { return *game_; }

private:
    void BuildGrids(QWidget* central);
    void BuildSidePanel(QWidget* central);
    void BuildMenus();
    void LoadSteps();

    // SingleAircraftView
    void ShowOwnMark(int cell, CellMark mark) override;
    void ShowTargetMark(int cell, CellMark mark) override;
    void ShowScore(const std::string& text) override;
    void ShowLevel(Level level) override;
    MessageAnswer ShowMessage(const std::string& text, bool withCancel) override;
    void PlayHeadHitCue() override;
    void PlayBodyHitCue() override;
    void EndProgram() override;

    std::unique_ptr<ClockSeededRandom> ownRandom_;  // only when no process-wide source is installed
    std::unique_ptr<SingleAircraftGame> game_;
    std::array<CellLabel*, kCells7 + 1> lblCube_{};   // own grid, [0] unused
    std::array<CellLabel*, kCells7 + 1> lblCube1_{};  // target grid, [0] unused
    QLabel* score_ = nullptr;
    QPushButton* picture1_ = nullptr;
    QAction* mnuD_ = nullptr;
    QAction* mnuZ_ = nullptr;
    QAction* mnuG_ = nullptr;
};

}  // namespace kestrova
