// The title window: the mode buttons, the quit button, and the doors to the story and about.
#include "screens/title_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>

#include "entry/entry_window.h"
#include "forms/program.h"
#include "roster/roster.h"
#include "roster/sprite_bank.h"
#include "screens/info_windows.h"
#include "sound/sound_player.h"

namespace zm {

namespace {

using forms::ControlDef;
using forms::kBorder;
using forms::kCentre;
using forms::kGothic;
using forms::Kind;
using forms::kMincho;
using forms::kRight;
using forms::kSystemWindow;
using forms::kSystemWindowText;
using forms::kTransparent;

constexpr const char* kCaption = "ゾロモンタ ";
constexpr const char* kCredit = "ゾロモンタ制作組";

// Front to back: the three buttons above everything, then the labels and the shadows.
// clang-format off
const ControlDef kControls[] = {
    {"Command3", Kind::Button, 2520, 2040, 1935, 375, "一人でたのもう！", {}, {}, {kMincho, 9.75, true}},
    {"Command1", Kind::Button, 2520, 2400, 1935, 375, "二人でたのもう！", {}, 0x0080FFFF, {kMincho, 9.75, true}},
    {"Command2", Kind::Button, 2520, 2760, 1935, 375, "失敬！", {}, kSystemWindow, {kMincho, 9.75, true}},
    {"Label7", Kind::Label, 1080, 2400, 975, 255, "Vｅｒ１．１", 0x000000FF, {}, {kMincho, 9, true},
     kRight | kTransparent},
    {"Label6", Kind::Label, 3000, 600, 255, 1095, "町奉行 鴨太", 0x000000FF, kSystemWindow,
     {kMincho, 9, true, true}, kCentre},
    {"Label5", Kind::Label, 3360, 360, 255, 735, "花盛り", 0x000000FF, kSystemWindow,
     {kMincho, 9, true, true}, kCentre},
    {"Shape2", Kind::Shape, 2640, 2160, 1935, 1095, "", {}, 0x000040C0, {}, 0, kSystemWindowText, 1},
    {"Label4", Kind::Label, 120, 120, 1335, 255, "Windows95版", 0x00C00000, {}, {kMincho, 9, true},
     kTransparent},
    {"Label3", Kind::Label, 3000, 3360, 1695, 255, kCredit, 0x00404040, {}, {kMincho, 9, true, true},
     kRight | kTransparent},
    {"Label1", Kind::Label, 240, 480, 1815, 1695, "ゾロモンタ", 0x00000000, 0x00FFFFFF,
     {kGothic, 26.25, true}, kCentre | kBorder},
    {"Label2", Kind::Label, 3600, 240, 255, 1455, "今日もお江戸は", 0x000000FF, 0x00FFFFFF,
     {kMincho, 9, true, true}, kCentre},
    {"Shape1", Kind::Shape, 360, 600, 1815, 1695, "", {}, 0x00800000},
    {"Shape3", Kind::Shape, 2880, 120, 1095, 1695, "", {}, kSystemWindow, {}, 0, 0x00808080, 2},
};
// clang-format on

}  // namespace

TitleForm::TitleForm() : Form("TitleForm", kCaption, 4800, 3600, 0x00FFFFFF) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  build(kControls);

  // Only the buttons take the focus, in their tab order.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (!qobject_cast<QPushButton*>(w)) w->setFocusPolicy(Qt::NoFocus);
  }
  auto* one = control<QPushButton>("Command3");
  auto* two = control<QPushButton>("Command1");
  auto* bye = control<QPushButton>("Command2");
  setTabOrder(one, two);
  setTabOrder(two, bye);
  connect(one, &QPushButton::clicked, this, [this] { chooseMode(1); });
  connect(two, &QPushButton::clicked, this, [this] { chooseMode(0); });
  connect(bye, &QPushButton::clicked, this, [this] { quit(); });
  connect(control<forms::LabelControl>("Label1"), &forms::LabelControl::clicked, this,
          [] { ARAForm::showStory(); });
}

void TitleForm::load() {
  centre();
  Roster& roster = theRoster();
  roster.APPDIR = QDir::currentPath().toStdString();
  SOUNDPLAY(roster.APPDIR + kBgm1, 1);
  const SpriteBank& bank = SpriteBank::FChara();
  setWindowIcon(bank.picture(Picture::Icon));
  setBackgroundPicture(bank.picture(Picture::Background));
  control<QPushButton>("Command3")->setFocus();
}

void TitleForm::mousePressEvent(QMouseEvent* event) { backgroundClick_.press(event); }

void TitleForm::mouseReleaseEvent(QMouseEvent* event) {
  // A click on the background, or on one of the shapes, opens the about window.
  if (backgroundClick_.release(this, event)) heForm::showAbout();
}

void TitleForm::chooseMode(std::int16_t hitori) {
  theRoster().HITORI = hitori;
  // The title is unloaded for good; the story and about windows stay open.
  hide();
  deleteLater();
  openEntryDesk();
}

void TitleForm::quit() {
  SOUNDPLAY("", 1);
  forms::endProgram();
}

void TitleForm::closeEvent(QCloseEvent* event) {
  // The close box does what "失敬！" does.
  event->accept();
  if (!forms::programEnding()) quit();
}

}  // namespace zm
