// The title, story and about windows: layout, the story text, one instance each, the doors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "arena/game_form.h"
#include "entry/config_form.h"
#include "forms/forms.h"
#include "forms/program.h"
#include "roster/roster.h"
#include "screens/info_windows.h"
#include "screens/title_form.h"
#include "sound/sound_player.h"
#include "tests/support/focus_mark.h"
#include "tests/support/recording_sound.h"
#include "tests/support/text_print.h"
#include "tests/support/waiting.h"

using namespace zm;

namespace {

class Screens : public ::testing::Test {
 protected:
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
  }
  test::RecordingSound sound;
};

QRect twips(int left, int top, int width, int height) {
  return forms::pxRect(left, top, width, height);
}

}  // namespace

TEST_F(Screens, TitleLoadTakesTheFolderPlaysTheMusicAndFocusesOnePlayer) {
  auto* title = new TitleForm();
  title->load();
  title->show();
  EXPECT_EQ(theRoster().APPDIR, QDir::currentPath().toStdString());
  ASSERT_EQ(sound.calls.size(), 1u);
  EXPECT_EQ(sound.calls[0], theRoster().APPDIR + "/BGM1.WAV");
  EXPECT_EQ(title->windowTitle(), "ゾロモンタ ");
  EXPECT_EQ(title->size(), QSize(320, 240));
  // The focus starts on "一人でたのもう！" as the window becomes active.
  EXPECT_EQ(title->focusWidget(), title->control<QPushButton>("Command3"));
  const struct {
    const char* name;
    QRect rect;
  } layout[] = {
      {"Command3", twips(2520, 2040, 1935, 375)}, {"Command1", twips(2520, 2400, 1935, 375)},
      {"Command2", twips(2520, 2760, 1935, 375)}, {"Label1", twips(240, 480, 1815, 1695)},
      {"Shape1", twips(360, 600, 1815, 1695)},    {"Label2", twips(3600, 240, 255, 1455)},
      {"Shape3", twips(2880, 120, 1095, 1695)},   {"Label7", twips(1080, 2400, 975, 255)},
  };
  for (const auto& c : layout) {
    auto* w = title->control<QWidget>(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->geometry(), c.rect) << c.name;
  }
  // The title box lies in front of its shadow, the buttons in front of theirs.
  const QObjectList& order = title->children();
  EXPECT_GT(order.indexOf(title->control<QWidget>("Label1")),
            order.indexOf(title->control<QWidget>("Shape1")));
  EXPECT_GT(order.indexOf(title->control<QWidget>("Command2")),
            order.indexOf(title->control<QWidget>("Shape2")));
}

// The focus that the title gives "一人でたのもう！" shows, as it does once the keyboard has moved
// it: the space bar goes where the player sees the mark.
TEST_F(Screens, TitleShowsTheFocusMarkOnOnePlayerAtOpening) {
  auto* title = new TitleForm();
  title->load();
  title->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(title, test::kHangGuardMs));
  test::expectKeyboardsFocusMark(*title->control<QPushButton>("Command3"));
}

TEST_F(Screens, StoryAndAboutOpenOnceEachAndCloseByTheirButton) {
  auto* title = new TitleForm();
  title->load();
  title->show();
  QTest::mouseClick(title->control<QWidget>("Label1"), Qt::LeftButton);
  QTest::mouseClick(title->control<QWidget>("Label1"), Qt::LeftButton);
  QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(5, 200));
  // A click on a shape counts as a click on the background.
  QTest::mouseClick(title->control<QWidget>("Shape3"), Qt::LeftButton);
  int stories = 0, abouts = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "ARAForm" && w->isVisible()) ++stories;
    if (w->objectName() == "heForm" && w->isVisible()) ++abouts;
  }
  EXPECT_EQ(stories, 1);
  EXPECT_EQ(abouts, 1);
  ASSERT_NE(ARAForm::instance(), nullptr);
  ASSERT_NE(heForm::instance(), nullptr);

  // The about window's ＯＫ closes it; then a click on another label of the title does nothing.
  auto* ok = heForm::instance()->control<QPushButton>("Command1");
  EXPECT_EQ(ok->text(), QString::fromUtf8("ＯＫ"));
  QTest::mouseClick(ok, Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(heForm::instance(), nullptr);
  QTest::mouseClick(title->control<QWidget>("Label4"), Qt::LeftButton);
  EXPECT_EQ(heForm::instance(), nullptr);

  // The space bar on the focused button closes the story window.
  ARAForm* story = ARAForm::instance();
  QTest::keyClick(story->control<QPushButton>("Command1"), Qt::Key_Space);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ARAForm::instance(), nullptr);
}

// The heading and the background act on a release inside the control that took the press: a
// press dragged off it and released elsewhere opens nothing.
TEST_F(Screens, TitleDoorsOpenOnAReleaseInsideTheControlPressed) {
  auto* title = new TitleForm();
  title->load();
  title->show();
  auto* heading = title->control<QWidget>("Label1");
  const QPoint background(5, 200);
  const QPoint onHeading = heading->geometry().center();
  // The panel's corner: the vertical labels stand on the rest of it.
  const QPoint onShape = title->control<QWidget>("Shape3")->geometry().topLeft() + QPoint(4, 4);
  const auto open = [](const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == name && w->isVisible()) return true;
    }
    return false;
  };

  // From the heading onto the background, and from the background onto the heading.
  QTest::mousePress(heading, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(heading, Qt::LeftButton, {}, heading->mapFrom(title, background));
  QTest::mousePress(title, Qt::LeftButton, {}, background);
  QTest::mouseRelease(title, Qt::LeftButton, {}, onHeading);
  EXPECT_FALSE(open("ARAForm"));
  EXPECT_FALSE(open("heForm"));

  // Pressed and released on the heading: the story. On the background, a shape counting as
  // the background: the about window.
  QTest::mousePress(heading, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(heading, Qt::LeftButton, {}, QPoint(30, 40));
  EXPECT_TRUE(open("ARAForm"));
  EXPECT_FALSE(open("heForm"));
  QTest::mousePress(title, Qt::LeftButton, {}, background);
  QTest::mouseRelease(title, Qt::LeftButton, {}, onShape);
  EXPECT_TRUE(open("heForm"));
}

TEST_F(Screens, StoryTextStandsExactlyWithItsBlanks) {
  ARAForm* story = ARAForm::showStory();
  const QString text = story->control<QLabel>("Label2")->text();
  // The whole story, its odd spellings kept: two blanks after "届いた。" and "ござる！」",
  // three after "より”", and ” on both sides of the shogun's message.
  EXPECT_EQ(
      text,
      QString::fromUtf8(
          "ときは江戸時代中期のある日、 江戸町奉行 鴨太衛門のもとに幕府から伝令が届いた。  "
          "”江戸一番のつわものを探してたもろ！ 将軍ちゃまより”   "
          "「やれやれ、将軍様も困ったものだ」 "
          "とはいうもののかりにも将軍様の命令、鴨太衛門はしかたなくつわもの探しをすることにした。"
          "「さて、どうやってさがしたらよかろう」と奉行所のもの達を集め、知恵を出させた。 "
          "するとその中の一人が進言した。 "
          "「武闘会を開くのはいかがでござろう。たくさん賞金をだせば腕に自信があるのもが向こうから"
          "わんさかやってくるであろうぞ。 "
          "探す手間も省ける、武闘会の収益も上がる、まさに一石二鳥まちがいなしでござる！」  "
          "鴨太衛門も大の武道好きであったので、この考えをいたく気にいった。 "
          "さっそく奉行所をあげて江戸中に武闘会開催をふれまわさせたのであった。"
          "これが後の○ゾロモンタといわれることになったかは定かではない・・・。"));
  // Wrapped to the width of its white box, every line inside it, nothing lost but the blanks
  // that end a line.
  auto* box = story->control<forms::LabelControl>("Label2");
  const QStringList lines = box->wrappedLines();
  const QFontMetrics metrics(box->font());
  QString joined;
  for (const QString& line : lines) {
    EXPECT_LE(metrics.horizontalAdvance(line), box->contentsRect().width()) << line.toStdString();
    joined += line;
  }
  EXPECT_LE(lines.size() * QFontInfo(box->font()).pixelSize(), box->height());
  QString withoutBlanks = text;
  EXPECT_EQ(joined.remove(' '), withoutBlanks.remove(' '));
  EXPECT_EQ(story->windowTitle(), "ゾロモンタ～あらすじ");
  EXPECT_TRUE(story->windowFlags() & Qt::Tool);
}

TEST_F(Screens, StoryHeadingStandsOnTheWindowColourNotOnTheBlossoms) {
  ARAForm* story = ARAForm::showStory();
  auto* heading = story->control<QLabel>("Label1");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->geometry(), twips(240, 120, 4575, 375));
  // A corner of the heading holds no text: it shows the window colour, white.
  const QImage drawn = story->grab().toImage();
  const QPoint corner = heading->geometry().topLeft() + QPoint(2, 2);
  EXPECT_EQ(drawn.pixelColor(corner), QColor(Qt::white));
  // The story's white box lies in front of the heading's lower part.
  const QObjectList& order = story->children();
  EXPECT_GT(order.indexOf(story->control<QWidget>("Label2")), order.indexOf(heading));
}

TEST_F(Screens, TitleQuitAndCloseBoxSilenceAndEndTheGameWithTheStoryOpen) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "失敬！");
    forms::resetProgramEnding();
    auto* title = new TitleForm();
    title->load();
    title->show();
    QTest::mouseClick(title->control<QWidget>("Label1"), Qt::LeftButton);
    ASSERT_NE(ARAForm::instance(), nullptr);
    sound.calls.clear();
    if (closeBox) {
      title->close();
    } else {
      QTest::mouseClick(title->control<QPushButton>("Command2"), Qt::LeftButton);
    }
    EXPECT_EQ(sound.calls, std::vector<std::string>{"stop"});
    EXPECT_TRUE(forms::programEnding());
    EXPECT_FALSE(title->isVisible());
    EXPECT_FALSE(ARAForm::instance()->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
  }
  forms::resetProgramEnding();
}

// Where a window's definition names a system colour (the window colour, the window-text colour),
// it comes from the desktop's palette: with a dark palette the story heading's text and its
// background, and the shapes' fills and borders, are the palette's own pair, before or after
// the windows are built.
TEST_F(Screens, SystemColoursFollowTheDesktopsPalette) {
  const QPalette light = QApplication::palette();
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
  dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
  dark.setColor(QPalette::ButtonText, QColor(0xE8, 0xE8, 0xE8));
  const QColor window = dark.color(QPalette::Base), text = dark.color(QPalette::Text);

  for (const bool darkFirst : {true, false}) {
    SCOPED_TRACE(darkFirst ? "windows built on the dark palette" : "palette changed later");
    QApplication::setPalette(darkFirst ? dark : light);
    TitleForm title;
    ARAForm story;
    ConfigForm desk;
    GameForm arena;
    if (!darkFirst) {
      QApplication::setPalette(dark);
      QApplication::processEvents();  // the desktop's change reaches the windows as an event
    }

    // Where a control is sampled: its middle, or the middle of its top edge (a border).
    enum At { Middle, TopEdge, Corner };
    const struct {
      forms::Form* form;
      const char* name;
      At at;
      QColor want;
    } samples[] = {
        {&story, "Label1", Corner, window},
        {&title, "Label5", Corner, window},
        {&title, "Label6", Corner, window},
        {&title, "Shape3", Middle, window},
        {&title, "Shape3", TopEdge, QColor(0x80, 0x80, 0x80)},  // a fixed grey border
        {&title, "Shape2", TopEdge, text},
        {&title, "Shape2", Middle, QColor(0xC0, 0x40, 0x00)},  // a fixed fill
        {&desk, "Shape2", TopEdge, text},
        {&arena, "Shape5", TopEdge, text},
    };
    for (const auto& s : samples) {
      SCOPED_TRACE(std::string(s.form->objectName().toStdString()) + " " + s.name);
      QWidget* control = s.form->control<QWidget>(s.name);
      ASSERT_NE(control, nullptr);
      const QImage drawn = control->grab().toImage();
      const QPoint at = s.at == Middle    ? QPoint(drawn.width() / 2, drawn.height() / 2)
                        : s.at == TopEdge ? QPoint(drawn.width() / 2, 0)
                                          : QPoint(2, 2);
      EXPECT_EQ(drawn.pixelColor(at).name().toStdString(), s.want.name().toStdString());
    }

    // The heading's text is drawn in the palette's text colour, on the palette's window colour.
    const QImage heading = story.control<QWidget>("Label1")->grab().toImage();
    int textPixels = 0;
    for (int y = 0; y < heading.height(); ++y) {
      for (int x = 0; x < heading.width(); ++x) textPixels += heading.pixelColor(x, y) == text;
    }
    EXPECT_GT(textPixels, 20);
    // "失敬！" stands on the window colour; its text keeps the palette's button text.
    const QPalette quit = title.control<QPushButton>("Command2")->palette();
    EXPECT_EQ(quit.color(QPalette::Button).name().toStdString(), window.name().toStdString());
    EXPECT_EQ(quit.color(QPalette::ButtonText).name().toStdString(),
              dark.color(QPalette::ButtonText).name().toStdString());
  }
  QApplication::setPalette(light);
}
