#pragma once
// One square cell of a 7x7 grid: a bordered label painted in its mark's colour.
#include <QLabel>

namespace kestrova {

class CellLabel : public QLabel {
    Q_OBJECT
public:
    explicit CellLabel(QWidget* parent = nullptr);

    void SetColour(const QColor& colour);
    QColor Colour() const;

signals:
    // A left-button press and release over the cell.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace kestrova
