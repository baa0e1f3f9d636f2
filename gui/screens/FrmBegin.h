#pragma once
// frmBegin, the main menu: three full-window picture panels at the same place,
// one visible at a time, each with its column of picture buttons. The window
// caption follows the panel; the panel survives while the menu is hidden.
#include "MenuLayout.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class QAbstractButton;
class QLabel;

namespace kestrova::gui {

class FrmBegin : public QWidget {
    Q_OBJECT
public:
    enum class Panel { Main, SinglePlayer, Network };

    explicit FrmBegin(QWidget* parent = nullptr);

    QAbstractButton* Button(const QString& name) const;

protected:
    // Closing: start music off, then the closing screen.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPanel(Panel panel);
    void Clicked(menu::MenuAction action);
    static QPixmap PanelPicture(int index, qreal ratio);
    // The panels and button pictures for a screen of that device pixel ratio.
    void LoadPictures(qreal ratio);

    std::array<QLabel*, 3> panels_{};  // Picture1, Picture2, Picture3
};

}  // namespace kestrova::gui
