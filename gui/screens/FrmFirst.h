#pragma once
// frmFirst, the start-up splash: orange, borderless, not in the task bar. One
// second after it opens it draws its picture with the sweeping fan of lines
// and hands over to the main menu; a click, Enter, Space or Escape skips
// straight to the menu.
#include <QImage>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace kestrova::gui {

class FrmFirst : public QWidget {
    Q_OBJECT
public:
    explicit FrmFirst(QWidget* parent = nullptr);

    // The splash timer's tick: the first one runs the reveal, then hands over.
    void Tick();
    // A click anywhere: the whole picture at once, then the menu.
    void Click();

    QTimer& Timer1() { return timer_; }
    const QImage& Canvas() const { return canvas_; }
    const QImage& Picture() const { return picture_; }
    int ColumnsDrawn() const { return columnsDrawn_; }

    static constexpr QRgb kBackground = 0xFFFF8000;  // RGB(255, 128, 0)

signals:
    void ColumnDrawn(int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Closed by the system (not by its own hand-over): hand over as a click
    // does, so the program is never left without a window.
    void closeEvent(QCloseEvent* event) override;

private:
    void CloseOnce();
    // The splash picture for a screen of that device pixel ratio, and a blank canvas.
    void LoadPicture(qreal ratio);

    QLabel* holder_ = nullptr;  // Picture1
    QImage picture_;
    QImage canvas_;             // what the window shows
    QTimer timer_;
    bool revealing_ = false;
    bool clicked_ = false;
    bool closed_ = false;
    int columnsDrawn_ = 0;
};

}  // namespace kestrova::gui
