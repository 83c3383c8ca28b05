// Loading the arena: one bout at a time, the rematch, the redo, the quit, and ending the game
// from inside a pause of the bout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "arena/arena_window.h"
#include "arena/bout.h"
#include "arena/game_form.h"
#include "forms/program.h"
#include "roster/jobs.h"
#include "roster/random.h"
#include "roster/roster.h"
#include "sound/sound_player.h"
#include "tests/support/fighters.h"
#include "tests/support/recording_sound.h"
#include "tests/support/text_print.h"
#include "tests/support/waiting.h"

using namespace zm;

namespace {

const char* const kAgain = "この組み手でもう一度やりますか？";
const char* const kRedo = "  登録からやりなおしますか？";

// A short bout: a line, a one-second pause, the two questions.
Outcome shortBout(Stage& stage) {
  stage.showArena();
  stage.setLine(1, "試合はじめ！！！");
  stage.pause(1);
  if (stage.ask(kAgain)) return Outcome::Rematch;
  return stage.ask(kRedo) ? Outcome::Redo : Outcome::Quit;
}

std::vector<GameForm*> loadedForms() {
  std::vector<GameForm*> forms;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* f = qobject_cast<GameForm*>(w)) forms.push_back(f);
  }
  return forms;
}

class ArenaLoad : public ::testing::Test {
 protected:
  // Most of these end the program; the next test gets it back running.
  void TearDown() override {
    setBoutRunner({});
    setRedoHandler({});
    forms::setYesNoAnswerer({});
    unloadArena();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::resetProgramEnding();
  }
  // Serves events until the program ends or `done` holds; false if the game hung instead.
  static bool runUntil(const std::function<bool()>& done) {
    return test::serveUntil([&] { return forms::programEnding() || done(); });
  }

  test::VirtualGameTime time_;
  test::RecordingSound sound_;
};

}  // namespace

TEST_F(ArenaLoad, TenRematchesRunOneBoutAtATimeAtTheSameDepth) {
  int running = 0, most = 0, bouts = 0;
  std::vector<std::uintptr_t> depth;
  std::vector<std::size_t> formsAlive;
  setBoutRunner([&](Stage& stage) {
    ++running;
    most = std::max(most, running);
    ++bouts;
    char probe = 0;
    depth.push_back(reinterpret_cast<std::uintptr_t>(&probe));
    formsAlive.push_back(loadedForms().size());
    const Outcome outcome = shortBout(stage);
    --running;
    return outcome;
  });
  int asked = 0;
  forms::setYesNoAnswerer([&](const QString& text) {
    if (text == QString::fromUtf8(kAgain)) return ++asked <= 10;
    return false;  // then no redo either: the game ends
  });

  loadArena();
  EXPECT_EQ(bouts, 0);  // the bout starts from the event loop, not inside loadArena
  ASSERT_TRUE(runUntil([] { return false; })) << "the game hung";

  EXPECT_TRUE(forms::programEnding());
  EXPECT_EQ(bouts, 11);
  EXPECT_EQ(most, 1);
  ASSERT_EQ(depth.size(), 11u);
  for (std::size_t i = 1; i < depth.size(); ++i) {
    EXPECT_EQ(depth[i], depth[0]) << "bout " << i + 1;
  }
  // The finished arena is gone before the next one plays.
  for (std::size_t alive : formsAlive) EXPECT_EQ(alive, 1u);
  // Answering No twice ends the game with no sound call.
  EXPECT_TRUE(sound_.calls.empty());
}

// What the rules change during a bout: HP, attack and defense of both sides, and the job code
// of a transformer.
struct Fighters {
  std::int16_t hp[3], attack[3], defense[3], job[3];
  static Fighters of(Roster& roster) {
    Fighters f{};
    for (Side side : {kEast, kWest}) {
      f.hp[side] = roster.PARA(kHp, side);
      f.attack[side] = roster.PARA(kAttack, side);
      f.defense[side] = roster.PARA(kDefense, side);
      f.job[side] = roster.PARA(kJob, side);
    }
    return f;
  }
  bool operator==(const Fighters&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fighters& f) {
  for (Side side : {kEast, kWest}) {
    out << (side == kEast ? "east" : " west") << " hp " << f.hp[side] << " attack "
        << f.attack[side] << " defense " << f.defense[side] << " job " << f.job[side];
  }
  return out;
}

// East is a komuso, whose flute lowers West's attack and defense; West is a transformer, whose
// job changes and who lowers East's as a komuso. Every rematch must start from the roster as
// it was registered.
TEST_F(ArenaLoad, TenRematchesOfRealBoutsEachInAFreshArena) {
  test::FixedSeedRandom random(7);
  Roster& roster = theRoster();
  test::registerFighter(roster, kEast, "弁慶", {10, 10, 35, 10, 35});
  test::registerFighter(roster, kWest, "小次郎", {20, 20, 20, 20, 20});
  ASSERT_EQ(roster.PARA(kJob, kEast), kKomuso);
  ASSERT_EQ(roster.PARA(kJob, kWest), kTransformer);
  const Fighters registered = Fighters::of(roster);

  std::vector<Fighters> atStart, atEnd;
  setBoutRunner([&](Stage& stage) {
    atStart.push_back(Fighters::of(roster));
    Bout bout(roster, stage, random);
    return bout.run();
  });
  std::vector<std::uintptr_t> depth;
  std::vector<GameForm*> arenas;
  std::vector<std::size_t> formsAlive;
  std::vector<QString> prizes;
  forms::setYesNoAnswerer([&](const QString& text) {
    if (text != QString::fromUtf8(kAgain)) return false;
    atEnd.push_back(Fighters::of(roster));
    char probe = 0;
    depth.push_back(reinterpret_cast<std::uintptr_t>(&probe));
    formsAlive.push_back(loadedForms().size());
    arenas.push_back(loadedForms().front());
    prizes.push_back(arenas.back()->control<QLineEdit>("Text3")->text());
    return depth.size() <= 10;
  });
  loadArena();
  ASSERT_TRUE(runUntil([] { return false; })) << "the game hung";

  ASSERT_TRUE(forms::programEnding());
  ASSERT_EQ(depth.size(), 11u);
  ASSERT_EQ(atStart.size(), 11u);
  for (std::size_t i = 0; i < depth.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(depth[i], depth[0]);
    EXPECT_EQ(formsAlive[i], 1u);
    EXPECT_TRUE(prizes[i].startsWith(QString::fromUtf8("賞金として、小判を")))
        << prizes[i].toStdString();
    if (i > 0) {
      EXPECT_NE(arenas[i], arenas[i - 1]);  // each bout in a freshly loaded arena
    }
    EXPECT_EQ(atStart[i], registered);
  }
  // The bouts did change what the rematches put back, on both sides.
  const auto changed = [&](auto field, Side side) {
    return std::any_of(atEnd.begin(), atEnd.end(), [&](const Fighters& f) {
      return (f.*field)[side] != (registered.*field)[side];
    });
  };
  for (Side side : {kEast, kWest}) {
    SCOPED_TRACE(side);
    EXPECT_TRUE(changed(&Fighters::attack, side));
    EXPECT_TRUE(changed(&Fighters::defense, side));
  }
  EXPECT_TRUE(changed(&Fighters::job, kWest));
}

TEST_F(ArenaLoad, RedoHidesTheArenaAndHandsOverToTheDesk) {
  setBoutRunner(shortBout);
  forms::setYesNoAnswerer([](const QString& text) { return text == QString::fromUtf8(kRedo); });
  bool deskOpened = false;
  setRedoHandler([&] {
    deskOpened = true;
    // The arena is already hidden and stays loaded when the desk opens.
    ASSERT_TRUE(arenaLoaded());
    EXPECT_FALSE(loadedForms().front()->isVisible());
  });
  loadArena();
  ASSERT_TRUE(runUntil([&] { return deskOpened; })) << "the game hung";
  ASSERT_TRUE(deskOpened);
  EXPECT_FALSE(forms::programEnding());
  EXPECT_TRUE(arenaLoaded());
  EXPECT_EQ(loadedForms().front()->control<QLineEdit>("Text1")->text(),
            QString::fromUtf8("試合はじめ！！！"));

  unloadArena();
  EXPECT_FALSE(arenaLoaded());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(loadedForms().empty());
}

// A press on the commentator dragged off it and released on the stage is no click: the bout
// goes on.
TEST_F(ArenaLoad, ACommentatorPressDraggedOffDoesNotEndTheBout) {
  std::vector<std::string> steps;
  setBoutRunner([&](Stage& stage) {
    stage.showArena();
    GameForm* form = loadedForms().at(0);
    QTimer::singleShot(0, [&, form] {
      QWidget* commentator = form->control("JIKKYOImg");
      QTest::mousePress(commentator, Qt::LeftButton, {}, QPoint(10, 10));
      QTest::mouseRelease(commentator, Qt::LeftButton, {}, QPoint(-200, -100));
      steps.push_back("dragged off");
    });
    stage.pause(1);
    steps.push_back("after");
    return Outcome::Redo;
  });
  loadArena();
  ASSERT_TRUE(runUntil([&] { return steps.size() == 2; })) << "the game hung";
  EXPECT_FALSE(forms::programEnding());
  EXPECT_EQ(steps, (std::vector<std::string>{"dragged off", "after"}));
}

// Both ways out of a running bout: the commentator's click and the close box.
class ArenaQuit : public ArenaLoad, public ::testing::WithParamInterface<bool> {};

TEST_P(ArenaQuit, EndsTheBoutInsideAPauseWithNoFurtherStep) {
  const bool byClick = GetParam();
  std::vector<std::string> steps;
  GameForm* form = nullptr;
  setBoutRunner([&](Stage& stage) {
    stage.showArena();
    form = loadedForms().at(0);
    // Served by the pause below: the player clicks the commentator or closes the window.
    QTimer::singleShot(0, [&] {
      steps.push_back("quit");
      if (byClick) {
        QTest::mouseClick(form->control("JIKKYOImg"), Qt::LeftButton);
      } else {
        form->close();
      }
    });
    stage.pause(5);
    steps.push_back("after");  // must never run
    stage.setLine(2, "after");
    return Outcome::Rematch;
  });
  loadArena();
  ASSERT_TRUE(runUntil([] { return false; })) << "the game hung";

  ASSERT_TRUE(forms::programEnding());
  EXPECT_EQ(steps, std::vector<std::string>{"quit"});
  EXPECT_EQ(sound_.calls, std::vector<std::string>{"stop"});  // silenced first, once
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(form->control<QLineEdit>("Text2")->text().isEmpty());
  EXPECT_EQ(loadedForms().size(), 1u);  // no rematch was started
}

INSTANTIATE_TEST_SUITE_P(ClickOrClose, ArenaQuit, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Click" : "CloseBox"; });
