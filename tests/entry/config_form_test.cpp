// The entry desk window driven with keys and clicks: pages, hand-overs, redo, checks, quitting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena/arena_window.h"
#include "arena/bout.h"
#include "arena/game_form.h"
#include "entry/config_form.h"
#include "entry/entry_window.h"
#include "forms/program.h"
#include "roster/random.h"
#include "roster/roster.h"
#include "sound/sound_player.h"
#include "tests/support/desk.h"
#include "tests/support/focus_mark.h"
#include "tests/support/recording_sound.h"
#include "tests/support/waiting.h"

using namespace zm;
using namespace zm::test;

namespace {

// The game's virtual time, letting a test look at the desk each time the game reads it.
struct ProbeTime : VirtualGameTime {
  ProbeTime() : VirtualGameTime(100.0) {}
  double seconds() const override {
    const double now = VirtualGameTime::seconds();
    if (onRead) onRead(now);
    return now;
  }
  std::function<void(double)> onRead;
};

// Calls `seen` for every event of one type that reaches a widget.
struct Watch : QObject {
  Watch(QObject* target, QEvent::Type type, std::function<void()> seen)
      : type_(type), seen_(std::move(seen)) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == type_) seen_();
    return false;
  }
  QEvent::Type type_;
  std::function<void()> seen_;
};

constexpr std::uint32_t kBlue = 0x00C00000;
constexpr std::uint32_t kRed = 0x000000FF;

class DeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theRoster() = Roster{};
    theRoster().APPDIR = "/game";
    setGameRandom(&random);
    setRedoHandler(nullptr);
    // A bout that only records the roster it was given; its ending is set by the test.
    setBoutRunner([this](Stage&) {
      ++bouts;
      if (boutEnding) boutEnding();
      return outcome;
    });
  }
  void TearDown() override {
    setBoutRunner(nullptr);
    setRedoHandler(nullptr);
    setGameRandom(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* desk = qobject_cast<ConfigForm*>(w)) desk->markUnloading();
    }
    unloadArena();
    delete loadedEntryDesk();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  ConfigForm& open() {
    openEntryDesk();
    ConfigForm* desk = loadedEntryDesk();
    EXPECT_TRUE(QTest::qWaitForWindowActive(desk, test::kHangGuardMs));
    return *desk;
  }
  // A two-player redo page for East, prefilled from the roster: the budget is spent, and the
  // desk puts the focus on 御意！.
  void openEastRedoPage() {
    Roster& roster = theRoster();
    roster.YARINAOSI = 1;
    roster.CHARANAME(kName, kEast) = "東山";
    const std::int16_t east[] = {0, 30, 30, 20, 10, 10};
    for (int slot = 1; slot <= 5; ++slot) roster.PARA(slot, kEast) = east[slot];
    open();
  }
  QPushButton& button(const char* name) { return *desk().findChild<QPushButton*>(name); }
  QColor nokoriColour() { return box("Nokoritext").palette().color(QPalette::Base); }
  bool jobPictureShown() {
    return !desk().findChild<forms::ImageControl*>("JobImage")->picture().isNull();
  }

  RecordingSound sound;
  ProbeTime clock;
  ScriptedRandom random;
  int bouts = 0;
  Outcome outcome = Outcome::Redo;  // with no redo handler: the arena only hides
  std::function<void()> boutEnding;
};

// The fresh East page, its music and roster clearing, and the refusal of an unfinished entry.
TEST_F(DeskTest, FreshPageRefusesAnUnfinishedEntry) {
  Roster& roster = theRoster();
  for (int side : {1, 2}) {
    for (int slot = 1; slot <= 5; ++slot) roster.PARA(slot, side) = 7;
    roster.PARA(kJob, side) = 4;
    roster.CHARANAME(kName, side) = "前の者";
  }
  ConfigForm& d = open();

  EXPECT_EQ(sound.calls, std::vector<std::string>{"/game/BGM2.wav loop"});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.windowTitle(), "ゾロモンタ～出場受付");
  EXPECT_EQ(pageColour(), forms::vbColor(kBlue));
  EXPECT_EQ(text("BugyoText"), "東の者、おもてをあげーい！");
  EXPECT_EQ(text("JobText"), "    ?    ");
  EXPECT_EQ(text("Nokoritext"), " 100");
  EXPECT_EQ(nokoriColour(), forms::vbColor(0xFFFFFF));
  EXPECT_EQ(focusName(), "NameText");
  // Stats are cleared; names and job codes are not.
  for (int side : {1, 2}) {
    for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(roster.PARA(slot, side), 0);
    EXPECT_EQ(roster.PARA(kJob, side), 4);
    EXPECT_EQ(roster.CHARANAME(kName, side), "前の者");
  }

  // Tab walks the name, the five stats and the three buttons, and round again.
  QStringList walked;
  for (int i = 0; i < 9; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked << focusName();
  }
  EXPECT_EQ(walked.join(' '),
            "Paratext_1 Paratext_2 Paratext_3 Paratext_4 Paratext_5 OKComm ClearComm CanselComm "
            "NameText");

  typeInto("Paratext_1", "50");
  click("OKComm");
  EXPECT_EQ(text("BugyoText"), "まだ登録が終わっておらぬぞ！");
  EXPECT_EQ(d.TOUROKU(), kEast);
  EXPECT_EQ(roster.PARA(kHp, kEast), 0);
  EXPECT_EQ(roster.CHARANAME(kName, kEast), "前の者");
  EXPECT_FALSE(arenaLoaded());
}

TEST_F(DeskTest, TwoPlayersRegisterEastThenWestAndGoToTheArena) {
  ConfigForm& d = open();
  typeEntry("東山", {"60", "20", "20"});  // the third box left with Enter
  EXPECT_EQ(text("Nokoritext"), " 0");
  EXPECT_EQ(nokoriColour(), forms::vbColor(0xC0C0C0));
  EXPECT_EQ(text("JobText"), "相撲取り");
  EXPECT_TRUE(jobPictureShown());
  EXPECT_EQ(focusName(), "OKComm");

  click("OKComm");
  Roster& roster = theRoster();
  EXPECT_EQ(roster.CHARANAME(kName, kEast), "東山");
  EXPECT_EQ(roster.CHARANAME(kJobName, kEast), "相撲取り");
  EXPECT_EQ(roster.PARA(kHp, kEast), 60);
  EXPECT_EQ(roster.PARA(kDefense, kEast), 20);
  EXPECT_EQ(roster.PARA(kSpeed, kEast), 0);
  EXPECT_EQ(roster.PARA(kJob, kEast), 1);

  // West's page: red, empty, greeting, the fresh placeholder, the name box focused.
  EXPECT_EQ(d.TOUROKU(), kWest);
  EXPECT_EQ(pageColour(), forms::vbColor(kRed));
  EXPECT_EQ(text("BugyoText"), "西の者、おもてをあげーい！");
  EXPECT_EQ(text("JobText"), "    ?    ");
  EXPECT_EQ(text("Nokoritext"), " 100");
  EXPECT_EQ(nokoriColour(), forms::vbColor(0xFFFFFF));
  for (const char* name :
       {"NameText", "Paratext_1", "Paratext_2", "Paratext_3", "Paratext_4", "Paratext_5"})
    EXPECT_EQ(text(name), "") << name;
  EXPECT_FALSE(jobPictureShown());
  EXPECT_EQ(focusName(), "NameText");
  EXPECT_FALSE(arenaLoaded());

  // West leaves the last box by clicking "御意！": the check ends before the click is taken.
  typeEntry("", {"20", "20", "20", "20"});
  typeInto("Paratext_5", "20");
  click("OKComm");
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(roster.CHARANAME(kName, kWest), "");
  EXPECT_EQ(roster.CHARANAME(kJobName, kWest), "変身人");
  EXPECT_EQ(roster.PARA(kJob, kWest), 10);
  EXPECT_EQ(roster.PARA(kLuck, kWest), 20);
  EXPECT_TRUE(arenaLoaded());
  EXPECT_EQ(bouts, 0);  // the bout starts once the click has returned
  ASSERT_TRUE(serveUntil([&] { return bouts >= 1; }));
  EXPECT_EQ(bouts, 1);
}

TEST_F(DeskTest, OnePlayerEastIsFollowedByTheComputersWestWithoutARedPage) {
  theRoster().HITORI = 1;
  random.push(drawFor(1, 2));   // mode 2
  random.push(drawFor(9, 10));  // kind 10: all five at 20, nothing more drawn
  ConfigForm& d = open();
  int redPages = 0;
  Watch palette(&d, QEvent::PaletteChange,
                [&] { redPages += pageColour() == forms::vbColor(kRed); });
  typeEntry("一人", {"10", "50", "35", "3", "2"});
  EXPECT_EQ(text("JobText"), "将 軍");
  click("OKComm");

  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(pageColour(), forms::vbColor(kBlue));
  EXPECT_EQ(redPages, 0);
  EXPECT_EQ(d.TOUROKU(), kWest);
  EXPECT_EQ(random.remaining(), 0u);
  const Roster& roster = theRoster();
  EXPECT_EQ(roster.PARA(kJob, kEast), 7);
  EXPECT_EQ(roster.CHARANAME(kName, kWest), "もじゃぽん");
  EXPECT_EQ(roster.CHARANAME(kJobName, kWest), "変身人");
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(roster.PARA(slot, kWest), 20);
  EXPECT_EQ(roster.PARA(kJob, kWest), 10);
  EXPECT_EQ(text("JobText"), "変身人");
  // West's page was reset for the computer and never prefilled or typed into.
  EXPECT_EQ(text("NameText"), "");
  EXPECT_EQ(text("Nokoritext"), " 100");
  EXPECT_TRUE(arenaLoaded());
  ASSERT_TRUE(serveUntil([&] { return bouts >= 1; }));
  EXPECT_EQ(bouts, 1);
}

// After a bout the player redoes the registration: both pages come back from the roster.
TEST_F(DeskTest, TwoPlayerRedoPrefillsBothPagesAndReplacesTheArena) {
  open();
  typeEntry("東山", {"60", "20", "20"});
  click("OKComm");
  typeEntry("西川", {"20", "20", "20", "20", "20"});
  click("OKComm");
  // The bout ends with a transformer at its last job; the player chooses the redo.
  setRedoHandler(openEntryDesk);
  boutEnding = [] {
    theRoster().PARA(kJob, kWest) = 3;
    theRoster().YARINAOSI = 1;
  };
  QPointer<ConfigForm> firstDesk = &desk();
  ASSERT_TRUE(serveUntil([&] { return bouts >= 1; }));
  ASSERT_EQ(bouts, 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(loadedEntryDesk(), test::kHangGuardMs));
  QPointer<QWidget> firstArena;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<GameForm*>(w)) firstArena = w;
  }
  ASSERT_TRUE(firstArena);
  EXPECT_FALSE(firstArena->isVisible());
  EXPECT_TRUE(firstDesk.isNull());  // the old desk was unloaded

  // East's page, prefilled, spent, focus on "御意！".
  EXPECT_EQ(pageColour(), forms::vbColor(kBlue));
  EXPECT_EQ(text("NameText"), "東山");
  EXPECT_EQ(text("Paratext_1"), "60");
  EXPECT_EQ(text("Paratext_5"), "0");
  EXPECT_EQ(text("Nokoritext"), " 0");
  EXPECT_EQ(nokoriColour(), forms::vbColor(0xC0C0C0));
  EXPECT_EQ(text("JobText"), "相撲取り");
  EXPECT_TRUE(jobPictureShown());
  EXPECT_EQ(focusName(), "OKComm");

  // Attack 20 raised to 35 is over the budget; "消去！" brings the roster's values back.
  typeInto("Paratext_2", "35");
  enter();
  EXPECT_EQ(text("Paratext_2"), "0");
  EXPECT_EQ(text("BugyoText"), "百を越えておるぞ！");
  EXPECT_EQ(text("Nokoritext"), " 20");
  click("ClearComm");
  EXPECT_EQ(text("Paratext_2"), "20");
  EXPECT_EQ(text("Nokoritext"), " 0");
  EXPECT_EQ(text("BugyoText"), "東の者、おもてをあげーい！");
  EXPECT_EQ(focusName(), "NameText");

  click("OKComm");
  EXPECT_EQ(pageColour(), forms::vbColor(kRed));
  EXPECT_EQ(text("NameText"), "西川");
  EXPECT_EQ(text("Paratext_3"), "20");
  EXPECT_EQ(text("JobText"), "変身人");  // derived from the stats, not the job it ended as
  EXPECT_EQ(focusName(), "NameText");

  boutEnding = nullptr;
  click("OKComm");
  EXPECT_EQ(theRoster().PARA(kJob, kWest), 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(firstArena.isNull());  // the old arena gave way to a fresh one
  EXPECT_TRUE(arenaLoaded());
  ASSERT_TRUE(serveUntil([&] { return bouts >= 2; }));
  EXPECT_EQ(bouts, 2);
}

// A player on the keyboard walks a redo page with Enter and types over its numbers: each box
// that Enter reaches has its number selected, so what is typed replaces it. A click puts the
// cursor where the player clicked, and a correction that the check writes shows from its
// beginning.
TEST_F(DeskTest, EnterOnARedoPageSelectsEachNumberSoTypingReplacesIt) {
  openEastRedoPage();
  ASSERT_EQ(focusName(), "OKComm");

  QTest::mouseClick(&box("NameText"), Qt::LeftButton);
  enter();
  ASSERT_EQ(focusName(), "Paratext_1");
  type("25");
  enter();
  EXPECT_EQ(text("Paratext_1"), "25");
  EXPECT_EQ(desk().PARAIN()[kHp], 25);
  EXPECT_EQ(text("Nokoritext"), " 5");
  EXPECT_EQ(text("JobText"), "    ?     ");
  ASSERT_EQ(focusName(), "Paratext_2");
  type("35");
  enter();
  EXPECT_EQ(text("Paratext_2"), "35");
  EXPECT_EQ(text("Nokoritext"), " 0");
  EXPECT_EQ(focusName(), "OKComm");

  // A click at the right end of a box leaves the cursor there, with nothing selected.
  forms::TextBoxControl& defense = box("Paratext_3");
  QTest::mouseClick(&defense, Qt::LeftButton, {},
                    QPoint(defense.width() - 2, defense.height() / 2));
  EXPECT_FALSE(defense.hasSelectedText());
  type("5");
  EXPECT_EQ(text("Paratext_3"), "205");
  QTest::keyClick(&defense, Qt::Key_Tab);  // the check runs inside the box's own key press
  EXPECT_EQ(text("Paratext_3"), "0");
  EXPECT_EQ(text("BugyoText"), "百を越えておるぞ！");
  EXPECT_EQ(defense.cursorPosition(), 0) << "the check's correction is not shown from its start";
}

// The desk moves the focus itself: a key goes where the player sees the focus mark, as if the
// keyboard had brought it there, whether the focus came with the page or after the mouse.
TEST_F(DeskTest, ARedoPageShowsTheMarkOnTheFocusedConfirmButton) {
  openEastRedoPage();
  ASSERT_EQ(focusName(), "OKComm");
  expectKeyboardsFocusMark(button("OKComm"));
}

TEST_F(DeskTest, ASheetFilledWithTheMouseShowsTheMarkOnConfirmOnceTheBudgetIsSpent) {
  open();
  typeInto("NameText", "東山");
  const char* stats[] = {"30", "30", "20", "10", "10"};
  for (int k = 1; k <= 5; ++k) typeInto(("Paratext_" + std::to_string(k)).c_str(), stats[k - 1]);
  // Leaving the last box by a click spends the budget, and the desk moves the focus on.
  QTest::mouseClick(&box("NameText"), Qt::LeftButton);
  ASSERT_EQ(text("Nokoritext"), " 0");
  ASSERT_EQ(focusName(), "OKComm");
  expectKeyboardsFocusMark(button("OKComm"));
}

TEST_F(DeskTest, OnePlayerRedoClearsWestAndMakesANewComputerFighter) {
  Roster& roster = theRoster();
  roster.HITORI = 1;
  roster.YARINAOSI = 1;
  roster.CHARANAME(kName, kEast) = "東山";
  const std::int16_t east[] = {0, 40, 30, 10, 10, 10};
  for (int slot = 1; slot <= 5; ++slot) {
    roster.PARA(slot, kEast) = east[slot];
    roster.PARA(slot, kWest) = 20;
  }
  roster.CHARANAME(kName, kWest) = "もじゃぽん";
  roster.CHARANAME(kJobName, kWest) = "変身人";
  roster.PARA(kJob, kWest) = 6;

  open();
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(roster.PARA(slot, kWest), 0);
  EXPECT_EQ(roster.PARA(kJob, kWest), 6);
  EXPECT_EQ(roster.CHARANAME(kJobName, kWest), "変身人");
  EXPECT_EQ(text("Paratext_2"), "30");
  EXPECT_EQ(text("JobText"), "田舎侍");
  EXPECT_EQ(focusName(), "OKComm");

  // Mode 1: HP 30, attack 30, defense 20, speed 10, luck the rest.
  std::vector<double> script = {drawFor(0, 2)};
  for (int v : {30, 30, 20, 10}) script.push_back(drawFor(v - 1, 90));
  random = ScriptedRandom(script);
  click("OKComm");
  EXPECT_EQ(random.remaining(), 0u);
  EXPECT_EQ(roster.PARA(kHp, kWest), 30);
  EXPECT_EQ(roster.PARA(kLuck, kWest), 10);
  EXPECT_EQ(roster.PARA(kJob, kWest), 0);
  EXPECT_EQ(roster.CHARANAME(kJobName, kWest), "田舎侍");
  EXPECT_FALSE(desk().isVisible());
  EXPECT_TRUE(arenaLoaded());
}

// 100 in HP spends the budget with attack at 0: the warning is painted, stays two seconds,
// and the page resets.
TEST_F(DeskTest, SpendingEverythingOnHpWarnsThenResets) {
  open();
  QLineEdit& bugyo = box("BugyoText");
  int paints = 0;
  Watch painted(&bugyo, QEvent::Paint, [&] { ++paints; });

  struct Read {
    double at;
    QString line;
    int paints;
  };
  std::vector<Read> reads;
  clock.onRead = [&](double now) { reads.push_back({now, bugyo.text(), paints}); };
  typeEntry("力持ち", {"100"});
  clock.onRead = nullptr;

  ASSERT_GE(reads.size(), 2u);
  EXPECT_EQ(reads.front().line, "体力、攻撃力、防御力は一以上にすべし");
  EXPECT_GT(reads.front().paints, 0);  // on screen before the pause began
  EXPECT_EQ(reads.back().at - reads.front().at, 2.0);
  for (const Read& r : reads) EXPECT_EQ(r.line, "体力、攻撃力、防御力は一以上にすべし");

  EXPECT_EQ(text("BugyoText"), "東の者、おもてをあげーい！");
  EXPECT_EQ(text("Paratext_1"), "");
  EXPECT_EQ(text("NameText"), "");
  EXPECT_EQ(text("Nokoritext"), " 100");
  EXPECT_EQ(desk().NOKORI(), 100);
  EXPECT_EQ(focusName(), "NameText");
}

TEST_F(DeskTest, OverTheBudgetEmptiesTheBoxAndEnterNeverReachesAButton) {
  open();
  typeInto("Paratext_1", "70");
  typeInto("Paratext_2", "40");
  enter();
  EXPECT_EQ(text("Paratext_2"), "0");
  EXPECT_EQ(text("BugyoText"), "百を越えておるぞ！");
  EXPECT_EQ(text("Nokoritext"), " 30");
  EXPECT_EQ(nokoriColour(), forms::vbColor(0xFFFFFF));
  EXPECT_EQ(text("JobText"), "    ?     ");
  EXPECT_EQ(focusName(), "Paratext_3");

  // Text that is no number is emptied without a word; bad input never ends the program.
  for (const char* bad : {"abc", "-40000", "４０ａ", "\x01\x02"}) {
    typeInto("Paratext_3", QString::fromUtf8(bad));
    enter();
    EXPECT_EQ(text("Paratext_3"), "") << bad;
  }
  typeInto("Paratext_4", "４０000");
  enter();
  EXPECT_EQ(text("Paratext_4"), "0");
  EXPECT_EQ(text("Nokoritext"), " 30");

  typeInto("Paratext_5", "12.5");
  enter();
  EXPECT_EQ(text("Paratext_5"), "12.5");
  EXPECT_EQ(text("Nokoritext"), " 18");
  EXPECT_EQ(focusName(), "Paratext_1");
  enter();
  EXPECT_EQ(focusName(), "Paratext_2");
  EXPECT_FALSE(forms::programEnding());
}

// No button is a default or a cancel button: Enter and Escape press none, wherever the focus
// stands, even on a finished entry whose 御意！ has the focus.
TEST_F(DeskTest, EnterAndEscapePressNoButton) {
  ConfigForm& d = open();
  typeEntry("東山", {"60", "20", "20"});
  ASSERT_EQ(focusName(), "OKComm");
  std::vector<std::unique_ptr<QSignalSpy>> presses;
  for (const char* name : {"OKComm", "ClearComm", "CanselComm"}) {
    presses.push_back(std::make_unique<QSignalSpy>(&button(name), &QPushButton::pressed));
  }
  for (const char* name : {"OKComm", "ClearComm", "CanselComm", "NameText"}) {
    d.findChild<QWidget*>(name)->setFocus();
    ASSERT_EQ(focusName(), name);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(QApplication::focusWidget(), key);
    }
  }
  for (const auto& pressed : presses) EXPECT_EQ(pressed->count(), 0);
  EXPECT_EQ(d.TOUROKU(), kEast);
  EXPECT_EQ(text("Nokoritext"), " 0");  // 消去！ did not reset the page
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(forms::programEnding());
}

TEST_F(DeskTest, QuitAndTheCloseBoxSilenceTheMusicAndEndTheGame) {
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "失敬！");
    forms::resetProgramEnding();
    sound.calls.clear();
    open();
    if (closeBox) {
      desk().close();
    } else {
      click("CanselComm");
    }
    ASSERT_EQ(sound.calls.size(), 2u);
    EXPECT_EQ(sound.calls[1], "stop");  // silenced
    EXPECT_TRUE(forms::programEnding());
    EXPECT_FALSE(desk().isVisible());
    EXPECT_FALSE(arenaLoaded());
  }
  forms::resetProgramEnding();
}

}  // namespace

// Text boxes in the game have no length limit: a pasted name far longer than a box's usual
// 32,767 characters is stored whole and shown whole in the arena, a stat pasted behind as
// many blanks still counts, and no window hangs over them.
TEST_F(DeskTest, ANameOrStatOfAnyLengthIsKeptWholeAndNoWindowHangs) {
  const QString name = QString(40000, QChar(0x4F8D)) + "end";  // 侍…侍end
  QString shownName, shownLine;
  int ran = 0;
  setBoutRunner([&](Stage& stage) {
    ++ran;
    stage.showArena();
    Bout bout{theRoster(), stage, random};
    bout.PARASET();
    stage.setLine(3, theRoster().CHARANAME(kName, kEast) + " は体勢を崩した！ 大ピンチ！");
    auto& arena = dynamic_cast<GameForm&>(stage);
    arena.repaint();
    shownName = arena.findChild<QLineEdit*>("HNAMEText")->text();
    shownLine = arena.findChild<QLineEdit*>("Text3")->text();
    return Outcome::Redo;
  });
  auto paste = [&](const char* into, const QString& text) {
    QTest::mouseClick(&box(into), Qt::LeftButton);
    QApplication::clipboard()->setText(text);
    QTest::keySequence(&box(into), QKeySequence::Paste);
  };
  open();
  paste("NameText", name);
  desk().repaint();
  paste("Paratext_1", QString(40000, ' ') + "20");
  for (const char* stat : {"Paratext_2", "Paratext_3", "Paratext_4", "Paratext_5"}) {
    typeInto(stat, "20");
  }
  enter();
  ASSERT_EQ(text("Nokoritext"), " 0") << "the pasted stat was cut";
  click("OKComm");
  // Compared whole, reported by length: the texts are too long to print.
  const std::string& stored = theRoster().CHARANAME(kName, kEast);
  ASSERT_TRUE(stored == name.toStdString()) << "stored " << stored.size() << " bytes";
  typeEntry("西", {"20", "20", "20", "20", "20"});
  click("OKComm");
  // The arena's bout starts from the event loop once the click has returned.
  ASSERT_TRUE(serveUntil([&] { return ran >= 1; }));
  ASSERT_EQ(ran, 1);
  EXPECT_TRUE(shownName == name) << "name box " << shownName.size() << " characters";
  EXPECT_TRUE(shownLine == name + " は体勢を崩した！ 大ピンチ！")
      << "line " << shownLine.size() << " characters";
}
