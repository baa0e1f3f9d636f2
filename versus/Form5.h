#pragma once
// The screen form5 "两架飞机对战": two aircraft against the computer on 9x9.
// It turns clicks into calls on VersusGame and paints what the game shows.
#include "VersusGame.h"

#include "shell/GameScreen.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;

namespace kestrova {

class ClockSeededRandom;

namespace board9 {
class CellGrid9;
class PlacementCross;
}  // namespace board9

class Form5 : public GameScreen, private versus::VersusView {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;

    versus::VersusGame& Game() { return *game_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildControls();
    void ChooseLevel(Level level);

    // VersusView
    void ShowOwnCell(int cell, CellMark mark, int caption) override;
    void ShowTargetCell(int cell, CellMark mark) override;
    void PlayCue(StrikeResult result) override;
    void ShowTurnLabel(const std::string& text) override;
    void ShowScoreLabel(const std::string& text) override;
    void ShowLevel(Level level) override;
    versus::BoxAnswer ShowMessage(const std::string& text, bool withCancel) override;
    void EndProgram() override;

    board9::CellGrid9* targetGrid_ = nullptr;
    board9::CellGrid9* ownGrid_ = nullptr;
    board9::PlacementCross* cross1_ = nullptr;
    board9::PlacementCross* cross2_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label11_ = nullptr;
    QWidget* picture1_ = nullptr;
    QPushButton* forth2_ = nullptr;
    QAction* mnuD_ = nullptr;
    QAction* mnuZ_ = nullptr;
    QAction* mnuG_ = nullptr;

    std::unique_ptr<ClockSeededRandom> ownRandom_;  // only when no process-wide one is installed
    std::unique_ptr<versus::VersusGame> game_;
};

}  // namespace kestrova
