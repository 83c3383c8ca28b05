// The look of every window as a whole: each is rendered offscreen and compared with its
// reference picture, and what a picture cannot show (the caption, the client size, which
// controls take the focus and in what order) is read from one table walked for every window.
//
// With ZM_RENDER_LOOKS set, the pictures are written as the new references instead
// (tests/screens/render_looks.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "arena/arena_window.h"
#include "arena/game_form.h"
#include "entry/config_form.h"
#include "entry/entry_window.h"
#include "forms/program.h"
#include "roster/random.h"
#include "roster/roster.h"
#include "screens/info_windows.h"
#include "screens/title_form.h"
#include "tests/support/desk.h"
#include "tests/support/fighters.h"
#include "tests/support/recording_sound.h"
#include "tests/support/waiting.h"
#include "tests/support/windows.h"

using namespace zm;
using namespace zm::test;

namespace {

bool rendering() { return qEnvironmentVariableIsSet("ZM_RENDER_LOOKS"); }

// The window as drawn, compared pixel for pixel with its reference. A difference leaves the
// drawing beside the test's working folder for a look.
void expectLooksLike(QWidget& window, const char* name) {
  QApplication::processEvents();
  const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QString file = QStringLiteral(ZM_LOOKS_DIR "/%1.png").arg(name);
  if (rendering()) {
    ASSERT_TRUE(drawn.save(file)) << file.toStdString();
    return;
  }
  const QImage reference = QImage(file).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(reference.isNull()) << file.toStdString();
  ASSERT_EQ(drawn.size(), reference.size()) << name;
  int differing = 0;
  QRect where;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (drawn.pixel(x, y) != reference.pixel(x, y)) {
        ++differing;
        where |= QRect(x, y, 1, 1);
      }
  if (differing > 0) drawn.save(QStringLiteral("%1.actual.png").arg(name));
  EXPECT_EQ(differing, 0) << name << ": pixels differ within (" << where.x() << ", " << where.y()
                          << ") " << where.width() << " x " << where.height() << "; drawn as "
                          << name << ".actual.png";
}

// The controls that the Tab key visits, from the window's first stop round to it again.
QStringList tabStops(QWidget& window) {
  QStringList stops;
  QWidget* w = &window;
  for (int guard = 0; guard < 200; ++guard) {
    w = w->nextInFocusChain();
    if (w == &window) break;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window))
      stops << w->objectName();
  }
  return stops;
}

// What a picture does not show.
struct Facts {
  const char* caption;
  QSize client;
  std::optional<QStringList> tabStops;  // none where the game leaves the tab order open
  const char* focus = nullptr;          // the control that has the focus at that point
};

void expectFacts(QWidget& window, const Facts& f) {
  EXPECT_EQ(window.windowTitle().toStdString(), f.caption);
  EXPECT_EQ(window.size(), f.client);
  if (f.tabStops) EXPECT_EQ(tabStops(window), *f.tabStops);
  if (f.focus) {
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus ? focus->objectName().toStdString() : "(none)", f.focus);
  }
}

class WindowLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    theRoster() = Roster{};
    theRoster().APPDIR = "/game";
    forms::resetProgramEnding();
    // A caret that never blinks draws the same at every moment.
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override {
    setBoutRunner({});
    forms::setYesNoAnswerer({});
    setGameRandom(nullptr);
    unloadEveryWindow();
    forms::resetProgramEnding();
  }

  RecordingSound sound;
  // The bout's pauses and the arena's curtains and commentator share one virtual clock, so
  // the arena looks the same at the same step of the game on any machine.
  VirtualGameTime time;
};

}  // namespace

TEST_F(WindowLooks, TitleStoryAndAbout) {
  auto* title = new TitleForm();
  title->load();
  title->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(title, test::kHangGuardMs));
  expectFacts(*title, {"ゾロモンタ ", QSize(320, 240),
                       QStringList{"Command3", "Command1", "Command2"}, "Command3"});
  expectLooksLike(*title, "title");

  ARAForm* story = ARAForm::showStory();
  ASSERT_TRUE(QTest::qWaitForWindowActive(story, test::kHangGuardMs));
  expectFacts(*story,
              {"ゾロモンタ～あらすじ", QSize(339, 275), QStringList{"Command1"}, "Command1"});
  expectLooksLike(*story, "story");

  heForm* about = heForm::showAbout();
  ASSERT_TRUE(QTest::qWaitForWindowActive(about, test::kHangGuardMs));
  expectFacts(*about, {"ゾロモンタ", QSize(207, 131), QStringList{"Command1"}, "Command1"});
  expectLooksLike(*about, "about");
}

TEST_F(WindowLooks, DeskEmptyAndWithTheWestPageFilledIn) {
  theRoster().HITORI = 0;
  openEntryDesk();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&desk(), test::kHangGuardMs));
  const QStringList stops = {"NameText",   "Paratext_1", "Paratext_2", "Paratext_3", "Paratext_4",
                             "Paratext_5", "OKComm",     "ClearComm",  "CanselComm"};
  expectFacts(desk(), {"ゾロモンタ～出場受付", QSize(345, 282), stops, "NameText"});
  expectLooksLike(desk(), "desk_empty");

  // East registers; West fills in a whole entry, and the desk shows West's job.
  typeEntry(QString::fromUtf8("東山"), {"60", "20", "20"});
  click("OKComm");
  ASSERT_EQ(desk().TOUROKU(), kWest);
  typeEntry(QString::fromUtf8("西川小次郎"), {"20", "10", "10", "35", "25"});
  ASSERT_EQ(text("Nokoritext"), " 0");
  EXPECT_EQ(focusName(), "OKComm");
  expectFacts(desk(), {"ゾロモンタ～出場受付", QSize(345, 282), stops, "OKComm"});
  expectLooksLike(desk(), "desk_west");
}

// The arena as the first end-of-bout question is put, after a bout played from a fixed seed.
TEST_F(WindowLooks, ArenaAtTheEndOfASeededBout) {
  registerFighter(theRoster(), kEast, "弁慶", {30, 30, 20, 10, 10});
  registerFighter(theRoster(), kWest, "小次郎", {20, 20, 20, 20, 20});
  FixedSeedRandom random(216);  // East wins by a knock-out in the third turn
  setGameRandom(&random);

  GameForm* seen = nullptr;
  forms::setYesNoAnswerer([&](const QString&) {
    if (!seen) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* arena = qobject_cast<GameForm*>(w)) seen = arena;
      if (seen) {
        expectFacts(*seen, {"ゾロモンタ", QSize(636, 453), std::nullopt});
        expectLooksLike(*seen, "arena");
      }
    }
    return false;
  });
  loadArena();
  ASSERT_TRUE(serveUntil([] { return forms::programEnding(); })) << "the game hung";
  ASSERT_NE(seen, nullptr);
}
