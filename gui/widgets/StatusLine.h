#pragma once
// A line of centred text on white, as the status and turn lines of the
// network screen. Empty, it shows nothing at all, so that it is not taken for
// a box to type in. A text too long for it keeps a margin at both ends, is
// set a little smaller, and if it still does not fit is shortened in the
// middle; then the whole text is its tooltip. text() stays the whole text.
#include <QLabel>

namespace kestrova::gui {

class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // What the line paints: the text, or the text shortened to fit.
    QString ShownText() const;
    // The font it is painted in: the label's, or down to three quarters of it.
    QFont ShownFont() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
};

}  // namespace kestrova::gui
