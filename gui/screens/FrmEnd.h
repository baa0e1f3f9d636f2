#pragma once
// frmEnd, the closing screen: the closing picture opens like window blinds
// while the end music plays, and the program ends about 3 s after it opened.
// It takes no input.
#include "gui/widgets/WipeArea.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class QLabel;

namespace kestrova::gui {

class FrmEnd : public QWidget {
    Q_OBJECT
public:
    explicit FrmEnd(QWidget* parent = nullptr);

    // Timer1 (200 ms): 21 strips w / 20 apart, each widening by w / 200.
    void BlindsWipe();
    // Timer2 (250 ms): the end counter; the program ends at the 12th tick.
    void EndTick();

    QTimer& Timer1() { return wipeTimer_; }
    QTimer& Timer2() { return endTimer_; }
    const QImage& Picture() const { return picture_; }
    const QImage& WipeCanvas() const { return area_->Canvas(); }
    float WipeWidth() const { return wipeWidth_; }

protected:
    // The closing screen takes no input: a close from the system is refused,
    // and the screen ends the program on its own timer.
    void closeEvent(QCloseEvent* event) override;

private:
    // The closing picture for a screen of that device pixel ratio, in front of an empty area.
    void LoadPicture(qreal ratio);
    // Copies the 21 strips of the present wipe width onto the area.
    void CopyStrips();

    QLabel* holder_ = nullptr;  // Picture1
    WipeArea* area_ = nullptr;  // Picture2
    QImage picture_;
    QTimer wipeTimer_;
    QTimer endTimer_;
    float wipeWidth_ = 0.0f;
    std::int16_t endCounter_ = 1;
    bool ended_ = false;
};

}  // namespace kestrova::gui
