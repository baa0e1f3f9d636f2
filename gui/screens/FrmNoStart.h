#pragma once
// frmNoStart, the notice for menu entries not built yet. Borderless, not in
// the task bar; it closes itself at its second 500 ms tick, about a second
// after it opened. Opened again while shown, it is the same window.
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace kestrova::gui {

class FrmNoStart : public QWidget {
    Q_OBJECT
public:
    explicit FrmNoStart(QWidget* parent = nullptr);

    // Timer1: the counter grows by one; past 1 the notice closes.
    void Tick();

    QTimer& Timer1() { return timer_; }
    int Counter() const { return counter_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    std::int16_t counter_ = 0;
};

}  // namespace kestrova::gui
