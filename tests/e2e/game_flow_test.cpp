// Whole games on the real windows: title, desk, bouts, rematch, redo and the end, in both modes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arena/arena_window.h"
#include "arena/game_form.h"
#include "entry/computer_west.h"
#include "entry/config_form.h"
#include "forms/program.h"
#include "roster/jobs.h"
#include "roster/random.h"
#include "roster/roster.h"
#include "screens/game_setup.h"
#include "screens/title_form.h"
#include "sound/sound_player.h"
#include "tests/support/desk.h"
#include "tests/support/waiting.h"
#include "tests/support/windows.h"

using namespace zm;

namespace {

const QString kAgain = QString::fromUtf8("この組み手でもう一度やりますか？");
const QString kRedo = QString::fromUtf8("  登録からやりなおしますか？");

// The game reseeds before every turn; here each reseed moves to the next fixed seed, so a run
// plays the same bouts every time.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : seed_(seed), engine_(seed) {}
  double draw() override { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
  void reseed() override { engine_.seed(seed_ + ++reseeds_); }

 private:
  std::uint64_t seed_;
  std::uint64_t reseeds_ = 0;
  std::mt19937_64 engine_;
};

std::vector<GameForm*> arenas() {
  std::vector<GameForm*> found;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* arena = qobject_cast<GameForm*>(w)) found.push_back(arena);
  }
  return found;
}

std::vector<GameForm*> visibleArenas() {
  std::vector<GameForm*> found;
  for (GameForm* arena : arenas()) {
    if (arena->isVisible()) found.push_back(arena);
  }
  return found;
}

bool titleShown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<TitleForm*>(w) && w->isVisible()) return true;
  }
  return false;
}

QString lineOf(QWidget* form, const char* name) {
  return form->findChild<QLineEdit*>(name)->text();
}

// One side of the roster as the arena should show it.
struct Entry {
  std::string name;
  std::string job;
  std::array<std::int16_t, 6> stats{};  // slots 1..5
  std::int16_t code = 0;

  static Entry of(const Roster& roster, Side side) {
    Entry e;
    e.name = roster.CHARANAME(kName, side);
    e.job = roster.CHARANAME(kJobName, side);
    for (int slot = kHp; slot <= kLuck; ++slot) e.stats[slot] = roster.PARA(slot, side);
    e.code = roster.PARA(kJob, side);
    return e;
  }
  bool operator==(const Entry&) const = default;
};

// What the players saw as a bout began (the starting cue) and as each question was put.
struct BoutStart {
  GameForm* arena = nullptr;
  std::array<Entry, 3> roster;                  // sides 1 and 2
  std::array<std::array<QString, 8>, 3> panel;  // name, job, stats 1..5, start HP
  int visibleArenas = 0;
  bool deskHidden = false;
  bool titleShown = false;
};

struct Question {
  QString text;
  GameForm* arena = nullptr;
  std::array<Entry, 3> roster;
  QString winnerLine, prizeLine;
  std::array<QString, 3> startBox;
  int visibleArenas = 0;
  bool deskHidden = false;
  std::size_t soundCalls = 0;
};

class Recorder : public SoundService {
 public:
  void play(const std::string& path, bool loop, bool) override {
    calls.push_back(path + (loop ? " loop" : ""));
    if (path.ends_with("/KAN1.WAV")) starts.push_back(snapshotStart());
  }
  void stop() override { calls.push_back("stop"); }

  std::vector<std::string> calls;
  std::vector<BoutStart> starts;

 private:
  static BoutStart snapshotStart() {
    BoutStart s;
    const std::vector<GameForm*> shown = visibleArenas();
    s.visibleArenas = static_cast<int>(shown.size());
    s.arena = shown.empty() ? nullptr : shown.front();
    s.deskHidden = loadedEntryDesk() && !loadedEntryDesk()->isVisible();
    s.titleShown = titleShown();
    for (Side side : {kEast, kWest}) {
      s.roster[side] = Entry::of(theRoster(), side);
      if (!s.arena) continue;
      const char* p = side == kEast ? "H" : "N";
      auto box = [&](const std::string& rest) { return lineOf(s.arena, (p + rest).c_str()); };
      s.panel[side][0] = box("NAMEText");
      s.panel[side][1] = box("JOBText");
      for (int slot = kHp; slot <= kLuck; ++slot)
        s.panel[side][1 + slot] = box("PARAText_" + std::to_string(slot));
      s.panel[side][7] = box("MOTOText");
    }
    return s;
  }
};

using namespace zm::test;

class GameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    theRoster() = Roster{};
    forms::resetProgramEnding();
    // Set up as the program sets itself up.
    setUpGame();
    setGameRandom(&random_);
    setSoundService(&sound_);
    forms::setYesNoAnswerer([this](const QString& text) { return answer(text); });
  }
  void TearDown() override {
    forms::setYesNoAnswerer({});
    setRedoHandler({});
    setSoundService(nullptr);
    setGameRandom(nullptr);
    unloadEveryWindow();
    forms::resetProgramEnding();
  }

  // Answers the end-of-bout questions from the script, recording what stood at each.
  bool answer(const QString& text) {
    Question q;
    q.text = text;
    const std::vector<GameForm*> shown = visibleArenas();
    q.visibleArenas = static_cast<int>(shown.size());
    q.arena = shown.empty() ? nullptr : shown.front();
    if (q.arena) {
      q.winnerLine = lineOf(q.arena, "Text2");
      q.prizeLine = lineOf(q.arena, "Text3");
      q.startBox[kEast] = lineOf(q.arena, "HMOTOText");
      q.startBox[kWest] = lineOf(q.arena, "NMOTOText");
    }
    for (Side side : {kEast, kWest}) q.roster[side] = Entry::of(theRoster(), side);
    q.deskHidden = loadedEntryDesk() && !loadedEntryDesk()->isVisible();
    q.soundCalls = sound_.calls.size();
    questions_.push_back(q);
    if (answers_.empty()) {
      ADD_FAILURE() << "an unexpected question: " << text.toStdString();
      return false;
    }
    const bool yes = answers_.front();
    answers_.erase(answers_.begin());
    return yes;
  }

  void register_(const QString& name, const std::array<int, 5>& stats) {
    typeInto("NameText", name);
    for (int k = 1; k <= 5; ++k) {
      typeInto(("Paratext_" + std::to_string(k)).c_str(), QString::number(stats[k - 1]));
    }
  }

  // Starts the game at the title and presses a mode button.
  void startAt(const char* modeButton) {
    auto* title = new TitleForm();
    QPointer<TitleForm> watch(title);
    title->load();
    title->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(title, test::kHangGuardMs));
    ASSERT_EQ(sound_.calls.size(), 1u);
    EXPECT_TRUE(sound_.calls[0].ends_with("/BGM1.WAV"));
    QTest::mouseClick(title->control<QPushButton>(modeButton), Qt::LeftButton);
    // The title is unloaded for good.
    EXPECT_TRUE(serveUntil([&] { return watch.isNull(); }));
    ASSERT_NE(loadedEntryDesk(), nullptr);
    EXPECT_TRUE(desk().isVisible());
    // On a desktop the window manager hands the new desk the keyboard a moment later.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&desk(), test::kHangGuardMs));
  }

  // Waits until `count` questions have been asked, or the program ends.
  bool waitForQuestions(std::size_t count) {
    return serveUntil([&] { return questions_.size() >= count || forms::programEnding(); });
  }

  // Waits until a redo has opened a desk other than `old` and the desk has become active.
  bool waitForNewDesk(ConfigForm* old) {
    return serveUntil([&] {
             return loadedEntryDesk() && loadedEntryDesk() != old && desk().isVisible();
           }) &&
           QTest::qWaitForWindowActive(&desk(), test::kHangGuardMs);
  }

  // Runs the application's own loop until the game ends it, as the program's main does;
  // returns its exit status (99 if the game hung and never ended).
  int runToTheEnd() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(kHangGuardMs);
    return QApplication::exec();
  }

  void expectPrefilled(const Entry& e, const std::array<int, 5>& stats) {
    EXPECT_EQ(text("NameText").toStdString(), e.name);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(text(("Paratext_" + std::to_string(k)).c_str()), QString::number(stats[k - 1]))
          << "box " << k;
    }
    EXPECT_EQ(text("Nokoritext"), " 0");
    EXPECT_EQ(desk().NOKORI(), 0);
  }

  // A bout start as the roster stood: the panels show exactly its names, jobs and stats.
  static void expectPanelsShowRoster(const BoutStart& s) {
    for (Side side : {kEast, kWest}) {
      SCOPED_TRACE(side == kEast ? "East" : "West");
      const Entry& e = s.roster[side];
      EXPECT_EQ(s.panel[side][0].toStdString(), e.name);
      EXPECT_EQ(s.panel[side][1].toStdString(), e.job);
      for (int slot = kHp; slot <= kLuck; ++slot)
        EXPECT_EQ(s.panel[side][1 + slot], QString::number(e.stats[slot])) << "slot " << slot;
      EXPECT_EQ(s.panel[side][7], QString::number(e.stats[kHp]));
    }
    EXPECT_EQ(s.visibleArenas, 1);
    EXPECT_TRUE(s.deskHidden);
    EXPECT_FALSE(s.titleShown);
  }

  // The end of a bout as the first question sees it: a winner, a prize and the roster back at
  // the bout's starting HP.
  static void expectEnded(const Question& q, const BoutStart& s) {
    EXPECT_EQ(q.text, kAgain);
    EXPECT_EQ(q.arena, s.arena);
    EXPECT_EQ(q.visibleArenas, 1);
    EXPECT_TRUE(q.deskHidden);
    EXPECT_TRUE(q.winnerLine.contains(QString::fromUtf8("の勝ち！"))) << q.winnerLine.toStdString();
    EXPECT_TRUE(q.prizeLine.startsWith(QString::fromUtf8("賞金として、小判を")))
        << q.prizeLine.toStdString();
    EXPECT_TRUE(q.prizeLine.endsWith(QString::fromUtf8("枚もらった")));
    for (Side side : {kEast, kWest}) {
      EXPECT_EQ(q.roster[side].stats[kHp], s.roster[side].stats[kHp]);
      EXPECT_EQ(q.startBox[side], QString::number(s.roster[side].stats[kHp]));
      EXPECT_EQ(q.roster[side].name, s.roster[side].name);
      EXPECT_EQ(q.roster[side].job, s.roster[side].job);
    }
  }

  static void expectComputerWest(const Entry& west) {
    EXPECT_EQ(west.name, kComputerName);
    int total = 0;
    StatEntry stats{};
    for (int slot = kHp; slot <= kLuck; ++slot) {
      EXPECT_GE(west.stats[slot], 1) << "slot " << slot;
      total += west.stats[slot];
      stats[slot] = west.stats[slot];
    }
    EXPECT_LE(total, 100);
    EXPECT_EQ(west.code, classifyJob(stats));
    std::string job;
    JOBmei(west.code, job);
    EXPECT_EQ(west.job, job);
  }

  VirtualGameTime time_;
  SeededRandom random_{20261214};
  Recorder sound_;
  std::vector<bool> answers_;
  std::vector<Question> questions_;
};

const QColor kBlue = forms::vbColor(0x00C00000);
const QColor kRed = forms::vbColor(0x000000FF);

TEST_F(GameFlow, OnePlayerPlaysRematchesRedoesAndEnds) {
  answers_ = {true, false, true, false, false};
  startAt("Command3");
  Roster& roster = theRoster();
  EXPECT_EQ(roster.HITORI, 1);
  EXPECT_EQ(roster.YARINAOSI, 0);
  EXPECT_EQ(pageColour(), kBlue);
  EXPECT_EQ(focusName(), "NameText");
  EXPECT_TRUE(sound_.calls.back().ends_with("/BGM2.wav loop"));

  // East: a transformer (20 in every stat).
  const QString eastName = QString::fromUtf8("弁慶");
  register_(eastName, {20, 20, 20, 20, 20});
  ConfigForm* firstDesk = loadedEntryDesk();
  click("OKComm");
  // The desk hides at once, still blue, never having shown West's page.
  EXPECT_FALSE(firstDesk->isVisible());
  EXPECT_EQ(pageColour(), kBlue);
  EXPECT_TRUE(arenaLoaded());
  const Entry east = Entry::of(roster, kEast);
  EXPECT_EQ(east, (Entry{eastName.toStdString(), "変身人", {0, 20, 20, 20, 20, 20}, 10}));
  const Entry west1 = Entry::of(roster, kWest);
  expectComputerWest(west1);

  // The first bout, then Yes: a rematch in a fresh arena from the same roster.
  ASSERT_TRUE(waitForQuestions(2));
  ASSERT_EQ(sound_.starts.size(), 2u);
  expectPanelsShowRoster(sound_.starts[0]);
  EXPECT_EQ(sound_.starts[0].roster[kEast], east);
  EXPECT_EQ(sound_.starts[0].roster[kWest], west1);
  expectEnded(questions_[0], sound_.starts[0]);

  // The rematch starts from the roster as registered: the transformer is one again.
  const BoutStart& rematch = sound_.starts[1];
  expectPanelsShowRoster(rematch);
  EXPECT_NE(rematch.arena, sound_.starts[0].arena);
  EXPECT_EQ(rematch.roster[kEast], east);
  EXPECT_EQ(rematch.roster[kWest], west1);
  EXPECT_EQ(rematch.panel[kEast][1], QString::fromUtf8("変身人"));
  expectEnded(questions_[1], rematch);

  // No, then Yes: the redo opens a fresh desk, East's page prefilled, West's stats cleared.
  ASSERT_TRUE(waitForNewDesk(firstDesk));
  ASSERT_EQ(questions_.size(), 3u);
  EXPECT_EQ(questions_[2].text, kRedo);
  EXPECT_EQ(roster.YARINAOSI, 1);
  EXPECT_TRUE(arenaLoaded());
  EXPECT_TRUE(visibleArenas().empty());
  EXPECT_FALSE(titleShown());
  EXPECT_EQ(pageColour(), kBlue);
  expectPrefilled(east, {20, 20, 20, 20, 20});
  EXPECT_EQ(text("JobText"), QString::fromUtf8("変身人"));
  EXPECT_EQ(focusName(), "OKComm");
  for (int slot = kHp; slot <= kLuck; ++slot) EXPECT_EQ(roster.PARA(slot, kWest), 0);
  EXPECT_EQ(roster.CHARANAME(kName, kWest), kComputerName);
  // A transformer keeps the job it last turned into; any other job stays as registered.
  if (west1.code == kTransformer) {
    EXPECT_GE(roster.PARA(kJob, kWest), 0);
    EXPECT_LE(roster.PARA(kJob, kWest), 9);
  } else {
    EXPECT_EQ(roster.PARA(kJob, kWest), west1.code);
  }
  EXPECT_TRUE(sound_.calls.back().ends_with("/BGM2.wav loop"));

  // "消去！" on a redo brings the roster's entry back; then East becomes a wrestler.
  click("ClearComm");
  expectPrefilled(east, {20, 20, 20, 20, 20});
  EXPECT_EQ(focusName(), "NameText");
  for (const char* k : {"Paratext_3", "Paratext_4", "Paratext_5"}) typeInto(k, "10");
  typeInto("Paratext_1", "50");
  GameForm* oldArena = arenas().front();
  ConfigForm* secondDesk = loadedEntryDesk();
  click("OKComm");
  EXPECT_FALSE(secondDesk->isVisible());
  const Entry east2 = Entry::of(roster, kEast);
  EXPECT_EQ(east2, (Entry{eastName.toStdString(), "相撲取り", {0, 50, 20, 10, 10, 10}, 1}));
  const Entry west2 = Entry::of(roster, kWest);
  expectComputerWest(west2);
  EXPECT_EQ(roster.YARINAOSI, 1);

  // The last bout, then No, No: the program ends with status 0 and no further sound.
  const int status = runToTheEnd();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(forms::programEnding());
  ASSERT_EQ(questions_.size(), 5u);
  ASSERT_EQ(sound_.starts.size(), 3u);
  const BoutStart& last = sound_.starts[2];
  expectPanelsShowRoster(last);
  EXPECT_NE(last.arena, oldArena);
  EXPECT_EQ(last.roster[kEast], east2);
  EXPECT_EQ(last.roster[kWest], west2);
  expectEnded(questions_[3], last);
  EXPECT_EQ(questions_[4].text, kRedo);
  EXPECT_EQ(sound_.calls.size(), questions_[3].soundCalls);
  EXPECT_TRUE(answers_.empty());
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(GameFlow, TwoPlayersRegisterBothPagesAndRedoPrefillsBoth) {
  answers_ = {true, false, true, false, false};
  startAt("Command1");
  Roster& roster = theRoster();
  EXPECT_EQ(roster.HITORI, 0);
  EXPECT_EQ(pageColour(), kBlue);

  const QString eastName = QString::fromUtf8("弁慶");
  const QString westName = QString::fromUtf8("小次郎");
  register_(eastName, {20, 20, 20, 20, 20});
  click("OKComm");
  // West's page: red, empty, greeted, the focus in the name box; East is in the roster.
  EXPECT_TRUE(desk().isVisible());
  EXPECT_EQ(pageColour(), kRed);
  EXPECT_EQ(desk().TOUROKU(), kWest);
  EXPECT_EQ(text("BugyoText"), QString::fromUtf8("西の者、おもてをあげーい！"));
  EXPECT_EQ(text("NameText"), "");
  EXPECT_EQ(text("Nokoritext"), " 100");
  EXPECT_EQ(focusName(), "NameText");
  EXPECT_FALSE(arenaLoaded());
  const Entry east{eastName.toStdString(), "変身人", {0, 20, 20, 20, 20, 20}, 10};
  EXPECT_EQ(Entry::of(roster, kEast), east);

  // West: a ninja (attack and speed above 34).
  register_(westName, {10, 35, 15, 35, 5});
  ConfigForm* firstDesk = loadedEntryDesk();
  click("OKComm");
  EXPECT_FALSE(firstDesk->isVisible());
  const Entry west{westName.toStdString(), "忍 者", {0, 10, 35, 15, 35, 5}, 8};
  EXPECT_EQ(Entry::of(roster, kWest), west);

  ASSERT_TRUE(waitForQuestions(2));
  ASSERT_EQ(sound_.starts.size(), 2u);
  for (int bout = 0; bout < 2; ++bout) {
    SCOPED_TRACE(bout);
    expectPanelsShowRoster(sound_.starts[bout]);
    EXPECT_EQ(sound_.starts[bout].roster[kEast], east);
    EXPECT_EQ(sound_.starts[bout].roster[kWest], west);
    expectEnded(questions_[bout], sound_.starts[bout]);
  }
  EXPECT_NE(sound_.starts[1].arena, sound_.starts[0].arena);

  // The redo: nothing is cleared; East's page comes prefilled with the focus on "御意！".
  ASSERT_TRUE(waitForNewDesk(firstDesk));
  EXPECT_EQ(roster.YARINAOSI, 1);
  EXPECT_TRUE(visibleArenas().empty());
  // The transformer still holds the job it last turned into until it is confirmed again.
  EXPECT_GE(roster.PARA(kJob, kEast), 0);
  EXPECT_LE(roster.PARA(kJob, kEast), 9);
  EXPECT_EQ(Entry::of(roster, kWest), west);
  EXPECT_EQ(pageColour(), kBlue);
  expectPrefilled(east, {20, 20, 20, 20, 20});
  EXPECT_EQ(focusName(), "OKComm");

  click("OKComm");
  // Confirmed unchanged, East is a transformer again; West's page comes prefilled too.
  EXPECT_EQ(Entry::of(roster, kEast), east);
  EXPECT_EQ(pageColour(), kRed);
  expectPrefilled(west, {10, 35, 15, 35, 5});
  EXPECT_EQ(text("JobText"), QString::fromUtf8("忍 者"));
  EXPECT_EQ(focusName(), "NameText");
  GameForm* oldArena = arenas().front();
  click("OKComm");
  EXPECT_FALSE(desk().isVisible());

  const int status = runToTheEnd();
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(forms::programEnding());
  ASSERT_EQ(questions_.size(), 5u);
  ASSERT_EQ(sound_.starts.size(), 3u);
  expectPanelsShowRoster(sound_.starts[2]);
  EXPECT_NE(sound_.starts[2].arena, oldArena);
  EXPECT_EQ(sound_.starts[2].roster[kEast], east);
  EXPECT_EQ(sound_.starts[2].roster[kWest], west);
  expectEnded(questions_[3], sound_.starts[2]);
  EXPECT_EQ(sound_.calls.size(), questions_[3].soundCalls);
  EXPECT_TRUE(answers_.empty());
}

}  // namespace
