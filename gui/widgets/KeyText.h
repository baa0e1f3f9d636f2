#pragma once
// A text whose parts, as its blanks divide them, stand one under another,
// each at the left edge and one line apart: the colour key beside its three
// bars. text() stays as given, blanks included.
#include <QLabel>

namespace kestrova::gui {

class KeyText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QStringList Lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kestrova::gui
