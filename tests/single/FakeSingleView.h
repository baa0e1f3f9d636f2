/*
 * Records what the game shows, plays and asks, without drawing anything. Marks, score and level
 * keep only the latest value, while messages and cues pile up in call order. A test fills the
 * answers and the hook beforehand, lets the game run, then reads the public fields.
 */
#pragma once
// A view that keeps what the one-aircraft game painted and answers its
// questions from a script (OK once the script is used up).
#include "single/SingleAircraftView.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kestrova {

struct FakeSingleView final : SingleAircraftView {
    struct Message {
        std::string text;
        bool withCancel;
        std::string scoreWhileOpen;
    };

    // at() throws for a cell outside 0 to 49, so a wrong cell number cannot pass unnoticed.
    void ShowOwnMark(int cell, CellMark mark) override { own.at(cell) = mark; }
    void ShowTargetMark(int cell, CellMark mark) override { target.at(cell) = mark; }
    void ShowScore(const std::string& text) override { score = text; }
    void ShowLevel(Level l) override { level = l; }
    MessageAnswer ShowMessage(const std::string& text, bool withCancel) override {
        messages.push_back({text, withCancel, score});
        // Runs before the answers are looked at, so the hook can still queue the answer to this
        // very message. Its reference holds only until another message is added.
        if (onShow) onShow(messages.back());
        if (answers.empty()) return MessageAnswer::Ok;
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void PlayHeadHitCue() override { cues.push_back("head"); }
    void PlayBodyHitCue() override { cues.push_back("body"); }
    void EndProgram() override { ++endCalls; }

    int CountOwn(CellMark m) const {
        int n = 0;
        // Cells count from 1 to 49; slot 0 is never counted.
        for (int c = 1; c <= 49; ++c) n += own[c] == m;
        return n;
    }
    int CountTarget(CellMark m) const {
        int n = 0;
        for (int c = 1; c <= 49; ++c) n += target[c] == m;
        return n;
    }

    std::array<CellMark, 50> own{};
    std::array<CellMark, 50> target{};
    std::string score;
    Level level = Level::Low;
    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;
    std::function<void(const Message&)> onShow;
    std::vector<std::string> cues;
    int endCalls = 0;
};

}  // namespace kestrova
