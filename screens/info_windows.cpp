// The story and about windows: centred at every load, out of the taskbar, closed by their button.
#include "screens/info_windows.h"

#include <QPointer>
#include <QPushButton>

#include "roster/sprite_bank.h"

namespace zm {

namespace {

using forms::ControlDef;
using forms::kCentre;
using forms::kGothic;
using forms::Kind;
using forms::kMincho;
using forms::kRight;
using forms::kSystemWindow;
using forms::kSystemWindowText;

constexpr const char* kStoryCaption = "ゾロモンタ～あらすじ";
constexpr const char* kStoryHeading = "～ ここまでのあらすじ ～";
constexpr const char* kStory =
    "ときは江戸時代中期のある日、 江戸町奉行 鴨太衛門のもとに幕府から伝令が届いた。  "
    "”江戸一番のつわものを探してたもろ！ 将軍ちゃまより”   「やれやれ、将軍様も困ったものだ」 "
    "とはいうもののかりにも将軍様の命令、鴨太衛門はしかたなくつわもの探しをすることにした。"
    "「さて、どうやってさがしたらよかろう」と奉行所のもの達を集め、知恵を出させた。 "
    "するとその中の一人が進言した。 "
    "「武闘会を開くのはいかがでござろう。たくさん賞金をだせば腕に自信があるのもが向こうから"
    "わんさかやってくるであろうぞ。 探す手間も省ける、武闘会の収益も上がる、"
    "まさに一石二鳥まちがいなしでござる！」  "
    "鴨太衛門も大の武道好きであったので、この考えをいたく気にいった。 "
    "さっそく奉行所をあげて江戸中に武闘会開催をふれまわさせたのであった。"
    "これが後の○ゾロモンタといわれることになったかは定かではない・・・。";

// The story window, front to back: the story's white box lies in front of the heading.
// clang-format off
const ControlDef kStoryControls[] = {
    {"Command1", Kind::Button, 2040, 3480, 855, 495, "戻る", {}, {}, {kGothic, 9.75, false}},
    {"Label2", Kind::Label, 240, 360, 4575, 3015, kStory, 0x00000040, 0x00FFFFFF, {kMincho, 9.75, false}},
    // The heading stands on the system's window colour, not on the cherry blossoms.
    {"Label1", Kind::Label, 240, 120, 4575, 375, kStoryHeading, kSystemWindowText, kSystemWindow, {kMincho, 9.75, true}, kCentre},
};

constexpr const char* kAboutCaption = "ゾロモンタ";
const ControlDef kAboutControls[] = {
    {"Command1", Kind::Button, 1200, 1560, 735, 375, "ＯＫ", {}, {}, {kGothic, 9.75, true}},
    {"Label1", Kind::Label, 120, 120, 2895, 255, "ゾロモンタ Ｖｅｒ1.1", {}, {}, {kMincho, 9.75, true}},
    {"Label4", Kind::Label, 120, 360, 2895, 255, "江戸武闘会 実行委員会", {}, {}, {kGothic, 9.75, false}, kRight},
    {"Label2", Kind::Label, 120, 720, 2895, 255, "企画・絵・音 ゾロモンタ制作組", {}, {}, {kGothic, 9.75, false}, kCentre},
    {"Label3", Kind::Label, 120, 1080, 2895, 375, "ご意見は奉行所まで", {}, {}, {kGothic, 9.75, false}, kCentre},
};
// clang-format on

// A fixed dialog border without maximise or minimise box, kept out of the taskbar.
void makeInfoWindow(forms::Form& form) {
  form.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
  form.setAttribute(Qt::WA_DeleteOnClose);
  auto* button = form.control<QPushButton>("Command1");
  QObject::connect(button, &QPushButton::clicked, &form, &QWidget::close);
  button->setDefault(true);
  // The button is the only control that takes the focus.
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (w != button) w->setFocusPolicy(Qt::NoFocus);
  }
}

template <typename W>
W* showOne(QPointer<W>& one) {
  if (!one) {
    one = new W();
    one->centre();
    // Once a mode button has closed the title, it stays over the entry desk and then over the
    // arena: buried under them, with no place in the taskbar and no title left to open it
    // again, it could never be brought back. Over the title it need not stay, as a click
    // there brings it back to the front.
    forms::keepOverMainWindow(*one);
  }
  // Opened or brought to the front, the window takes the keyboard from the one that showed
  // it, with the focus on its button: a window manager gives a newly mapped window none. One
  // the player minimised comes back too, as it has no place in the taskbar to come back from.
  one->setWindowState(one->windowState() & ~Qt::WindowMinimized);
  one->show();
  one->raise();
  one->activateWindow();
  one->template control<QPushButton>("Command1")->setFocus();
  return one;
}

QPointer<ARAForm> story;
QPointer<heForm> about;

}  // namespace

ARAForm::ARAForm() : Form("ARAForm", kStoryCaption, 5085, 4125, 0) {
  setPalette(QPalette());  // the system's default window background
  setBackgroundPicture(SpriteBank::FChara().picture(Picture::Background));
  build(kStoryControls);
  makeInfoWindow(*this);
}

ARAForm* ARAForm::showStory() { return showOne(story); }
ARAForm* ARAForm::instance() { return story; }

heForm::heForm() : Form("heForm", kAboutCaption, 3105, 1965, 0) {
  setPalette(QPalette());
  build(kAboutControls);
  makeInfoWindow(*this);
}

heForm* heForm::showAbout() { return showOne(about); }
heForm* heForm::instance() { return about; }

}  // namespace zm
