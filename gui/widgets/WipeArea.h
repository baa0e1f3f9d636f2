#pragma once
// Picture2 of the closing screen: the drawing area in front of the closing
// picture. It shows the button-face colour until the wipe copies the picture
// onto its canvas.
#include <QImage>
#include <QWidget>

namespace kestrova::gui {

class WipeArea : public QWidget {
public:
    WipeArea(QSize size, QWidget* parent);
    QImage& Canvas() { return canvas_; }
    // An empty canvas again, of scale pixels per unit (2 for a screen of
    // device pixel ratio 2).
    void ClearCanvas(int scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage canvas_;
};

}  // namespace kestrova::gui
