#pragma once
// One grid cell: a bordered label whose background shows the cell's mark,
// with an optional caption, clickable.
#include <QLabel>

namespace kestrova::board9 {

class CellLabel : public QLabel {
    Q_OBJECT
public:
    CellLabel(int index, QWidget* parent = nullptr);

    int Index() const { return index_; }
    void SetBackground(const QColor& colour);
    QColor Background() const;

signals:
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    bool pressed_ = false;
};

}  // namespace kestrova::board9
