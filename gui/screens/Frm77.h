/*
 * Joins a Qt window with the game it owns. GameView is a private base, so outside code cannot use
 * the window as a view; the class itself passes that base to the game, which calls back through
 * the overrides. Short overrides simply hand over to helpers of GameScreen.
 */
#pragma once
// The screen frm77 "一架飞机对战": paints the one-aircraft game and forwards
// its clicks and menu items to it.
#include "ai/SingleAircraftGame.h"
#include "GameScreen.h"

#include <memory>

class QLabel;

namespace kestrova::gui {

class CellGrid;
class PlacementCross;

class Frm77 : public GameScreen, private GameView {
    Q_OBJECT
public:
    explicit Frm77(RandomSource& random, QWidget* parent = nullptr);
    ~Frm77() override;

    // Read-only access for callers; changes go through the screen's own handlers.
    const ai::SingleAircraftGame& Game() const { return *game_; }

private:
    void MoveOwn(int aircraft, PlacementAction action);
    void BuildGrids(QWidget* central);
    void BuildSidePanel(QWidget* central);
    void BuildMenus();

    // GameView
    void ShowOwnCell(int cell, CellMark mark, int caption) override;
    void ShowTargetCell(int cell, CellMark mark) override;
    void PlayCue(StrikeResult result) override { PlayCueOf(result); }
    void ShowScore(const std::string& text) override;
    void ShowLevel(Level level) override { ShowLevelMarks(level); }
    void ShowLocked(bool locked) override;
    Answer Ask(const std::string& text, bool withCancel) override { return AskBox(text, withCancel); }
    void EndProgram() override { QuitProgram(); }

    // Owned here, unlike the widgets below, which belong to their Qt parents and must not be
    // deleted through these pointers.
    std::unique_ptr<ai::SingleAircraftGame> game_;
    CellGrid* ownGrid_ = nullptr;     // lblCube
    CellGrid* targetGrid_ = nullptr;  // lblCube1
    QLabel* score_ = nullptr;
    QWidget* picture1_ = nullptr;
    PlacementCross* cross_ = nullptr;  // Command2 and Command3
    QWidget* command4_ = nullptr;
};

}  // namespace kestrova::gui
