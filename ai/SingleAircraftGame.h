#pragma once
// One aircraft against the computer on 7x7 grids: the rounds, the match to
// 10 wins, the level and the placement between rounds. Owns both grids, the
// computer's hidden aircraft and its candidate table; paints through its view.
#include "CandidateTable7.h"
#include "game/GameView.h"
#include "game/MatchScore.h"
#include "game/OwnGrid7.h"
#include "game/PlacementAction.h"
#include "game/RoundEnd.h"
#include "game/RandomSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova::ai {

namespace texts7 {
inline constexpr const char* kStartFirst = "请点开始开始本局游戏";
inline constexpr RoundEndTexts kRoundEnd{"本局你赢了", "本局计算机赢了", "恭喜你！你赢了！是否再来？",
                                         "哈哈！你输了！还要来吗？"};
inline constexpr const char* kScoreSeparator = "  :  ";
}  // namespace texts7

class SingleAircraftGame {
public:
    SingleAircraftGame(GameView& view, RandomSource& random);
    SingleAircraftGame(const SingleAircraftGame&) = delete;
    SingleAircraftGame& operator=(const SingleAircraftGame&) = delete;

    // Paints every cell, the score and the level, for a view that starts blank.
    void ShowAll();

    // Picture1 / MnuRestart: hide the computer's aircraft and strike first.
    void StartRound();
    // A click on lblCube1 element n.
    void PlayerStrike(int cell);
    // The computer chooses a cell by level, strikes it and learns.
    void ComputerTurn();
    // The computer's strike on (column, row) of the own grid; empty when the
    // cell was struck before (the turn is spent).
    std::optional<StrikeResult> ResolveIncomingStrike(int column, int row);
    // After every round and every change of level: clean board, default aircraft.
    void PrepareNewRound();
    // MnuD / MnuZ / MnuG: between rounds only; always starts a new match.
    void SetLevel(Level level);

    // Placement buttons; ignored while a round is played.
    void MoveOwnAircraft(PlacementAction action);
    // Any legal placement, between rounds only (tools and tests place directly).
    bool PlaceOwnAircraft(const Aircraft& a);

    bool RoundActive() const { return roundActive_; }
    bool OpeningDone() const { return openingDone_; }
    bool ProgramEnded() const { return programEnded_; }
    Level CurrentLevel() const { return level_; }
    int ComputerRoundWins() const { return score_.OpponentWins(); }
    int PlayerRoundWins() const { return score_.PlayerWins(); }
    std::string ScoreText() const { return score_.Text(texts7::kScoreSeparator); }
    const std::optional<Aircraft>& HiddenAircraft() const { return hiddenAircraft_; }
    CellPos LastTarget() const { return {targetColumn_, targetRow_}; }
    const OwnGrid7& Own() const { return own_; }
    const MarkGrid7& Target() const { return target_; }
    const CandidateTable7& Candidates() const { return candidates_; }

private:
    // The round's winning head: mark it, reveal, then the message.
    void FinishRound(MarkGrid7& struckGrid, int cell, bool playerWon);

    GameView& view_;
    RandomSource& random_;

    bool roundActive_ = false;
    bool computerBusy_ = false;
    bool openingDone_ = false;
    bool programEnded_ = false;
    Level level_ = Level::High;
    MatchScore score_;
    OwnGrid7 own_;
    MarkGrid7 target_{GridSide::Target};
    std::optional<Aircraft> hiddenAircraft_;
    CandidateTable7 candidates_;
    std::int16_t targetColumn_ = 0;
    std::int16_t targetRow_ = 0;
};

}  // namespace kestrova::ai
