#include "Form6.h"

#include "shell/Decoration.h"
#include "shell/Fonts.h"
#include "shell/StartButton.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace kestrova {

namespace {
constexpr int kWidth = 800;
constexpr int kAreaHeight = 620;
}  // namespace

Form6::Form6(QWidget* parent) : GameScreen(ScreenId::Form6, ScreenId::frmH99net, parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("网络对战"));

    // Menus: 开始 (开始, 退出), 设置声音 (开启声音), 游戏帮助 (帮助).
    QMenu* game = menuBar()->addMenu(QStringLiteral("开始"));
    game->setObjectName(QStringLiteral("mnuS"));
    QAction* start = game->addAction(QStringLiteral("开始"));
    start->setObjectName(QStringLiteral("mnuStart"));
    game->addSeparator();
    QAction* exit = game->addAction(QStringLiteral("退出"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    QMenu* sound = menuBar()->addMenu(QStringLiteral("设置声音"));
    sound->setObjectName(QStringLiteral("mnuWav"));
    AddSoundItem(sound);
    QMenu* help = menuBar()->addMenu(QStringLiteral("游戏帮助"));
    help->setObjectName(QStringLiteral("mnuH"));
    QAction* helpItem = help->addAction(QStringLiteral("帮助"));
    helpItem->setObjectName(QStringLiteral("mnuHelp"));

    // The grids stand on the left (target above, own below), the placement
    // crosses and the score in the middle, the chat on the right.
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("area"));
    setCentralWidget(area_);
    area_->setFixedSize(kWidth, kAreaHeight);

    start_ = new StartButton(area_);
    start_->move(476, 470);

    back_ = new QPushButton(QStringLiteral("返回上一级"), area_);
    back_->setObjectName(QStringLiteral("Command4"));
    back_->setFont(SongFont(10.5));
    back_->setCursor(Qt::PointingHandCursor);
    back_->setGeometry(650, 566, 120, 32);

    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(back_, &QPushButton::clicked, this, &QWidget::close);
    connect(helpItem, &QAction::triggered, this, [this] { ShowHelp(); });

    // Load steps.
    ApplySoundSwitch();
    ApplyRoundOutline(start_, 100, 100);
    layout()->activate();
    setFixedSize(sizeHint());
    CentreOnDisplay(this);
    background_ = LoadPictureHolder(this, QStringLiteral("bmp/blue.bmp"));
    TileBackground(this, background_);
}

}  // namespace kestrova
