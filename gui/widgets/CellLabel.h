#pragma once
// One grid cell of either game: a bordered label whose background shows the
// cell's mark, with an optional caption; a left click reports its index.
#include <QLabel>

namespace kestrova::gui {

class CellLabel : public QLabel {
    Q_OBJECT
public:
    CellLabel(int index, QWidget* parent = nullptr);

    void SetBackground(const QColor& colour);
    QColor Background() const;

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    bool pressed_ = false;
};

}  // namespace kestrova::gui
