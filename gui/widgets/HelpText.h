#pragma once
// The text of a help screen: shown word-wrapped as a label would, except that
// a lone carriage return in the text starts a new line. text() stays exactly
// the text that was set.
#include <QLabel>

namespace kestrova::gui {

class HelpText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // What is drawn: the text with every carriage return as a line break.
    QString DisplayText() const;
    // Height the wrapped text needs at a width.
    int NeededHeight(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrova::gui
