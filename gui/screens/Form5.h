#pragma once
// The screen form5 "两架飞机对战": two aircraft against the computer on 9x9.
// It turns clicks into calls on VersusGame and paints what the game shows.
#include "ai/VersusGame.h"

#include "GameScreen.h"

#include <memory>

class QPushButton;

namespace kestrova::gui {

class CellGrid;
class PlacementCrossPair;
class ScoreBlock;

class Form5 : public GameScreen, private GameView {
    Q_OBJECT
public:
    explicit Form5(RandomSource& random, QWidget* parent = nullptr);
    ~Form5() override;

    ai::VersusGame& Game() { return *game_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void MoveOwn(int aircraft, PlacementAction action);
    void BuildMenus();
    void BuildControls();

    // GameView
    void ShowOwnCell(int cell, CellMark mark, int caption) override;
    void ShowTargetCell(int cell, CellMark mark) override;
    void PlayCue(StrikeResult result) override { PlayCueOf(result); }
    void ShowRoundLine(const std::string& text) override;
    void ShowScore(const std::string& text) override;
    void ShowLevel(Level level) override { ShowLevelMarks(level); }
    void ShowLocked(bool locked) override;
    Answer Ask(const std::string& text, bool withCancel) override { return AskBox(text, withCancel); }
    void EndProgram() override { QuitProgram(); }

    CellGrid* targetGrid_ = nullptr;
    CellGrid* ownGrid_ = nullptr;
    ScoreBlock* score_ = nullptr;  // Label6 and Label11
    QWidget* picture1_ = nullptr;
    PlacementCrossPair* crosses_ = nullptr;
    QPushButton* forth2_ = nullptr;

    std::unique_ptr<ai::VersusGame> game_;
};

}  // namespace kestrova::gui
