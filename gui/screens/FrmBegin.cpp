/*
 * Builds the main menu from the tables in menu:: and carries out the action behind each button.
 * All three panels exist from the start, stacked at the same place, and ShowPanel switches which
 * one is visible. A click travels from a picture button through the shared callback to Clicked,
 * which either changes the panel or asks Screens to open, hide or close a window. Pictures are
 * loaded at construction and again when the pixel ratio of the display changes.
 */
#include "FrmBegin.h"

#include "MenuLayout.h"
#include "Screens.h"

#include "gui/widgets/Decoration.h"
#include "gui/widgets/PictureButton.h"
#include "gui/widgets/PictureFile.h"
#include "gui/widgets/PictureScaleWatch.h"
#include "gui/widgets/ProgramFiles.h"
#include "gui/widgets/Sound.h"

#include <QCloseEvent>
#include <QLabel>

namespace kestrova::gui {

namespace {
// The button's name is also its file name: a button named X takes bmp/X.png. Renaming a table
// entry therefore means renaming its picture.
QPixmap ButtonPicture(const QString& name, qreal ratio) {
    return ReadPixmap(ProgramFile(QStringLiteral("bmp/%1.png").arg(name)), ratio);
}

// Taking the table as an array reference lets the compiler supply N, so a table can grow without a
// separate count.
template <std::size_t N>
void AddButtons(QLabel* panel, const menu::ButtonEntry (&entries)[N], FrmBegin* menuScreen,
                const std::function<void(menu::MenuAction)>& clicked) {
    for (std::size_t k = 0; k < N; ++k) {
        const QString name = QString::fromUtf8(entries[k].name);
        const QString label = QString::fromUtf8(entries[k].label);
        auto* button = new PictureButton(label, ButtonPicture(name, menuScreen->devicePixelRatioF()), panel);
        button->setObjectName(name);
        // Positions are given out in reverse: in a table of four, entry 0 gets ButtonTop(3) and
        // entry 3 gets ButtonTop(0).
        button->setGeometry(menu::kButtonLeft, menu::ButtonTop(static_cast<int>(N - 1 - k)), menu::kButtonWidth,
                            menu::kButtonHeight);
        // The callback is captured by copy because the parameter refers to a temporary
        // std::function that is gone once AddButtons returns. The action is copied too, so each
        // button keeps its own.
        QObject::connect(button, &QAbstractButton::clicked, menuScreen,
                         [clicked, action = entries[k].action] { clicked(action); });
    }
}
}  // namespace

FrmBegin::FrmBegin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBegin"));
    // These flags replace the default set; the maximise button is left out, in keeping with the
    // fixed size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(menu::kPanelWidth, menu::kPanelHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(20, 60, 120));
    setPalette(pal);
    setAutoFillBackground(true);

    // The index serves as panel number, as index into the name and file tables, and as the value
    // of the Panel enum: Main is 0, SinglePlayer 1, Network 2. All of them must keep the same
    // order.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Picture%1").arg(i + 1));
        panel->setAccessibleName(QString::fromUtf8(menu::kPanelNames[i]));
        panel->setGeometry(0, 0, menu::kPanelWidth, menu::kPanelHeight);
        panel->setPixmap(PanelPicture(i, devicePixelRatioF()));
        panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        panels_[i] = panel;
    }
    const auto clicked = [this](menu::MenuAction action) { Clicked(action); };
    AddButtons(panels_[0], menu::kMainButtons, this, clicked);
    AddButtons(panels_[1], menu::kSingleButtons, this, clicked);
    AddButtons(panels_[2], menu::kNetworkButtons, this, clicked);

    WatchPictureScale(this, [this](qreal ratio) { LoadPictures(ratio); });

    CentreOnDisplay(this);
    ShowPanel(Panel::Main);
}

QPixmap FrmBegin::PanelPicture(int index, qreal ratio) {
    return ReadPixmap(ProgramFile(QString::fromUtf8(menu::kPanelFiles[index])), ratio);
}

// Each button's picture is found again through its object name, so the name given in AddButtons
// must not change afterwards.
void FrmBegin::LoadPictures(qreal ratio) {
    for (int i = 0; i < 3; ++i) {
        panels_[i]->setPixmap(PanelPicture(i, ratio));
        for (auto* button : panels_[i]->findChildren<PictureButton*>(QString(), Qt::FindDirectChildrenOnly))
            button->SetPicture(ButtonPicture(button->objectName(), ratio));
    }
}

QAbstractButton* FrmBegin::Button(const QString& name) const { return findChild<QAbstractButton*>(name); }

void FrmBegin::ShowPanel(Panel panel) {
    for (int i = 0; i < 3; ++i) panels_[i]->setVisible(i == static_cast<int>(panel));
    // The keyboard goes on from the first button of the panel shown.
    const QWidget* focused = focusWidget();
    // Hiding a panel can leave the remembered focus on a button no longer visible. Children are
    // searched in the order they were created, so the first table entry gets the focus. During
    // construction nothing is visible yet, and the main panel's first button is chosen.
    if (!focused || !focused->isVisible())
        if (auto* first = panels_[static_cast<int>(panel)]->findChild<QAbstractButton*>()) first->setFocus();
    switch (panel) {
        case Panel::Main: setWindowTitle(QStringLiteral("Kestrova")); break;
        case Panel::SinglePlayer: setWindowTitle(QStringLiteral("人机对战")); break;
        case Panel::Network: setWindowTitle(QStringLiteral("网络对战")); break;
    }
}

// Changing panels keeps the menu open, while help and the games hide it. NotBuilt opens its screen
// with the menu left in place.
void FrmBegin::Clicked(menu::MenuAction action) {
    using menu::MenuAction;
    Screens& screens = Screens::Instance();
    switch (action) {
    case MenuAction::ShowSinglePanel:
        StartMusicOff();
        ShowPanel(Panel::SinglePlayer);
        break;
    case MenuAction::ShowNetworkPanel:
        StartMusicOff();
        ShowPanel(Panel::Network);
        break;
    case MenuAction::ShowMainPanel: ShowPanel(Panel::Main); break;
    case MenuAction::Help:
        StartMusicOff();
        screens.OpenOrShow(ScreenId::frmHelp);
        screens.Hide(ScreenId::frmBegin);
        break;
    // The closing screen is not opened here, since closeEvent does that.
    case MenuAction::Quit:
        StartMusicOff();
        screens.Close(ScreenId::frmBegin);
        break;
    case MenuAction::OneAircraftGame:
        screens.Hide(ScreenId::frmBegin);
        screens.OpenOrShow(ScreenId::frm77);
        break;
    case MenuAction::TwoAircraftGame:
        screens.Hide(ScreenId::frmBegin);
        screens.OpenOrShow(ScreenId::form5);
        break;
    case MenuAction::NetworkGame:
        screens.OpenOrShow(ScreenId::Form6);
        screens.Hide(ScreenId::frmBegin);
        break;
    case MenuAction::NotBuilt: screens.OpenOrShow(ScreenId::frmNoStart); break;
    }
}

// Also runs when the title bar's close button is used, so work needed on every way of closing
// belongs here and not in Clicked.
void FrmBegin::closeEvent(QCloseEvent* event) {
    StartMusicOff();
    Screens::Instance().OpenOrShow(ScreenId::frmEnd);
    event->accept();
}

}  // namespace kestrova::gui
