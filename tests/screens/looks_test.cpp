// The look of every window as a whole: each is rendered offscreen and compared with its
// reference picture, and what a picture cannot show (the caption, the client size, which
// controls take the focus and in what order) is read from one table walked for every window.
// On a dark desktop the title, the desk and the arena have pictures of their own, and every text
// of every window is measured against the ground it is drawn on, there and on a desktop whose
// text is mid-grey. Where the glyphs of a text fall is recorded as the control draws it: every
// label, box and button draws its whole text inside itself, the longest names and every line of
// a bout included, nothing cut at the top, the bottom or the left.
//
// With ZM_RENDER_LOOKS set, the pictures are written as the new references instead
// (tests/screens/render_looks.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegion>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "arena/arena_window.h"
#include "arena/bout.h"
#include "arena/game_form.h"
#include "entry/config_form.h"
#include "entry/entry_window.h"
#include "forms/program.h"
#include "roster/jobs.h"
#include "roster/random.h"
#include "roster/roster.h"
#include "screens/info_windows.h"
#include "screens/title_form.h"
#include "tests/support/desk.h"
#include "tests/support/fighters.h"
#include "tests/support/ink.h"
#include "tests/support/pixels.h"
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
  const auto [differing, where] = test::pixelDifference(drawn, reference);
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
  if (f.tabStops) {
    EXPECT_EQ(tabStops(window), *f.tabStops);
  }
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
    QApplication::setPalette(light);
    setBoutRunner({});
    forms::setYesNoAnswerer({});
    setGameRandom(nullptr);
    unloadEveryWindow();
    forms::resetProgramEnding();
    theRoster() = Roster{};
  }

  RecordingSound sound;
  // The bout's pauses and the arena's curtains and commentator share one virtual clock, so
  // the arena looks the same at the same step of the game on any machine.
  VirtualGameTime time;
  const QPalette light = QApplication::palette();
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

namespace {

struct RoleColour {
  QPalette::ColorRole role;
  QRgb rgb;
};

// A desktop's colours for every role a window may draw with.
QPalette desktopPalette(QPalette palette, std::span<const RoleColour> colours) {
  for (const RoleColour& c : colours) palette.setColor(c.role, QColor(c.rgb));
  return palette;
}

// A desktop in a dark theme: light text on dark grounds.
constexpr RoleColour kDarkDesktop[] = {
    {QPalette::Window, 0x303030},
    {QPalette::WindowText, 0xE0E0E0},
    {QPalette::Base, 0x202020},
    {QPalette::AlternateBase, 0x282828},
    {QPalette::Text, 0xF0F0F0},
    {QPalette::Button, 0x404040},
    {QPalette::ButtonText, 0xE8E8E8},
    {QPalette::Light, 0x606060},
    {QPalette::Midlight, 0x505050},
    {QPalette::Mid, 0x383838},
    {QPalette::Dark, 0x181818},
    {QPalette::Shadow, 0x000000},
    {QPalette::Highlight, 0x2A5A8A},
    {QPalette::HighlightedText, 0xFFFFFF},
    {QPalette::PlaceholderText, 0x909090},
};

// A desktop whose text is mid-grey: it reads on the desktop's own black grounds (5.3 : 1 and
// more, enough for thin strokes drawn antialiased) but poorly on light ones (3.9 : 1 on white).
constexpr RoleColour kMidGreyDesktop[] = {
    {QPalette::Window, 0x000000},
    {QPalette::WindowText, 0x808080},
    {QPalette::Base, 0x000000},
    {QPalette::AlternateBase, 0x080808},
    {QPalette::Text, 0x858585},
    {QPalette::Button, 0x000000},
    {QPalette::ButtonText, 0x999999},
    {QPalette::Light, 0x303030},
    {QPalette::Midlight, 0x242424},
    {QPalette::Mid, 0x1A1A1A},
    {QPalette::Dark, 0x080808},
    {QPalette::Shadow, 0x000000},
    {QPalette::Highlight, 0x404040},
    {QPalette::HighlightedText, 0xA0A0A0},
    {QPalette::PlaceholderText, 0x707070},
};

QWidget* openTitle() {
  auto* title = new TitleForm();
  title->load();
  title->show();
  return QTest::qWaitForWindowActive(title, kHangGuardMs) ? title : nullptr;
}

QWidget* openStory() {
  ARAForm* story = ARAForm::showStory();
  return QTest::qWaitForWindowActive(story, kHangGuardMs) ? story : nullptr;
}

QWidget* openAbout() {
  heForm* about = heForm::showAbout();
  return QTest::qWaitForWindowActive(about, kHangGuardMs) ? about : nullptr;
}

// The desk with East registered and West's whole entry typed in, every box holding a text.
QWidget* openWestPage() {
  theRoster().HITORI = 0;
  openEntryDesk();
  if (!QTest::qWaitForWindowActive(&desk(), kHangGuardMs)) return nullptr;
  typeEntry(QString::fromUtf8("東山"), {"60", "20", "20"});
  click("OKComm");
  typeEntry(QString::fromUtf8("西川小次郎"), {"20", "10", "10", "35", "25"});
  return text("Nokoritext") == " 0" && text("JobText") != "" ? &desk() : nullptr;
}

// A fresh arena filled through the stage alone, as a bout leaves it between two steps: no
// timer, no pause. Only the curtains are put where the opening leaves them.
QWidget* openFilledArena() {
  auto* arena = new GameForm();
  const struct {
    Side side;
    const char* name;
    std::array<std::int16_t, 5> stats;
    const char* boxes[kStartBox];  // HP, attack, defense, speed, luck, starting HP
  } sides[] = {{kEast, "弁慶", {30, 30, 20, 10, 10}, {"26", "30", "20", "10", "10", "30"}},
               {kWest, "小次郎", {20, 20, 20, 20, 20}, {"7", "20", "20", "20", "20", "20"}}};
  for (const auto& s : sides) {
    // The job the desk gives these stats, so the arena shows a fighter the game can make.
    const std::int16_t code = jobOf(s.stats);
    std::string job;
    JOBmei(code, job);
    arena->setNameBox(s.side, s.name);
    arena->setJobBox(s.side, job);
    for (int box = 1; box <= kStartBox; ++box) arena->setPanelBox(s.side, box, s.boxes[box - 1]);
    arena->showPortrait(s.side, code, 0);
    arena->showPose(s.side, code, 0);
  }
  arena->showPose(kWest, kTransformer, 2);
  arena->showMarker(kEast, Marker::Arrow);
  arena->setLine(1, "第 2ターン");
  arena->setLine(2, "弁慶の攻撃！");
  arena->setLine(3, "小次郎に 13 のダメージ！");
  arena->control("Picture1_0")->move(forms::px(-4800), 0);
  arena->control("Picture1_1")->move(forms::px(9600), 0);
  arena->showArena();
  return QTest::qWaitForWindowActive(arena, kHangGuardMs) ? arena : nullptr;
}

}  // namespace

// The title, the desk and the arena on a dark desktop: the texts that the definitions leave to
// the desktop on grounds of their own read as on a light desktop, while the desktop's colours
// go on where the definitions name them or name nothing. The same picture whether the windows
// are built on the dark palette or see the desktop turn dark once they are open.
TEST_F(WindowLooks, TitleDeskAndArenaOnADarkDesktop) {
  const QPalette dark = desktopPalette(light, kDarkDesktop);
  const struct {
    const char* look;
    QWidget* (*open)();
  } windows[] = {
      {"title_dark", openTitle}, {"desk_dark", openWestPage}, {"arena_dark", openFilledArena}};
  for (const bool darkFirst : {true, false}) {
    SCOPED_TRACE(darkFirst ? "built on the dark palette" : "palette turned dark later");
    for (const auto& w : windows) {
      SCOPED_TRACE(w.look);
      QApplication::setPalette(darkFirst ? dark : light);
      QWidget* window = w.open();
      ASSERT_NE(window, nullptr);
      if (!darkFirst) QApplication::setPalette(dark);
      expectLooksLike(*window, w.look);
      unloadEveryWindow();
    }
  }
}

namespace {

// Relative luminance and contrast ratio, as legibility guidance measures them.
double luminance(QRgb rgb) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrastRatio(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a control's text stands out as drawn in its window: the ground is the colour that most of
// the control's visible inside shows (its edges left out: borders, a button's bevel); the text is
// taken at its strongest few pixels, as antialiased strokes reach their full colour only there.
double drawnContrast(const QImage& window, QWidget& control) {
  QRegion visible(control.geometry().adjusted(3, 3, -3, -3));
  QWidget* parent = control.parentWidget();
  const QObjectList& stack = parent->children();  // back to front
  for (qsizetype i = stack.indexOf(&control) + 1; i < stack.size(); ++i) {
    auto* front = qobject_cast<QWidget*>(stack[i]);
    if (front && front->isVisibleTo(parent)) visible -= front->geometry();
  }
  QHash<QRgb, int> counts;
  for (const QRect& r : visible) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) ++counts[window.pixel(x, y)];
  }
  QRgb ground = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), ground = it.key();
  std::vector<double> ratios;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    ratios.insert(ratios.end(), it.value(), contrastRatio(it.key(), ground));
  constexpr std::size_t kStrongest = 5;
  if (ratios.size() < kStrongest) return 1.0;
  std::nth_element(ratios.begin(), ratios.begin() + (kStrongest - 1), ratios.end(),
                   std::greater<>());
  return ratios[kStrongest - 1];
}

QString textOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  return {};
}

}  // namespace

// A desktop of other colours takes no text's legibility away. Every text of every window, the
// boxes filled in, stands out from its ground on a dark desktop, or on one whose text is
// mid-grey, as far as on a light one, or at least by the 4.5 : 1 that body text needs where the
// desktop's own colours make the difference.
TEST_F(WindowLooks, EveryTextReadsAsWellOnADarkOrGreyDesktop) {
  const struct {
    const char* name;
    QPalette palette;
  } desktops[] = {{"light", light},
                  {"dark", desktopPalette(light, kDarkDesktop)},
                  {"mid-grey text", desktopPalette(light, kMidGreyDesktop)}};
  const struct {
    const char* name;
    QWidget* (*open)();
  } windows[] = {{"title", openTitle},
                 {"story", openStory},
                 {"about", openAbout},
                 {"desk", openWestPage},
                 {"arena", openFilledArena}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    QHash<QString, double> onLight;
    for (const auto& desktop : desktops) {
      SCOPED_TRACE(desktop.name);
      const bool isLight = &desktop == &desktops[0];
      QApplication::setPalette(desktop.palette);
      QWidget* window = w.open();
      ASSERT_NE(window, nullptr);
      QApplication::processEvents();
      const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
      for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(window) ||
            (!qobject_cast<QLabel*>(control) && !qobject_cast<QLineEdit*>(control) &&
             !qobject_cast<QPushButton*>(control)))
          continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(textOf(control).isEmpty());
        const double ratio = drawnContrast(drawn, *control);
        if (isLight) {
          onLight.insert(control->objectName(), ratio);
        } else {
          ASSERT_TRUE(onLight.contains(control->objectName()));
          EXPECT_GE(ratio, std::min(onLight.value(control->objectName()), 4.5));
        }
      }
      unloadEveryWindow();
    }
    EXPECT_FALSE(onLight.isEmpty());
  }
}

namespace {

// The longest names the game is tried with here: 47 characters each.
constexpr const char* kLongEastName =
    "ぎゅうぎゅう詰めの長屋で生まれた八百八町一の暴れん坊にして"
    "天下無双の怪力を誇る権兵衛太郎左衛門";
constexpr const char* kLongWestName =
    "じゃじゃ馬ならしで鳴らした品川宿一の韋駄天にして"
    "神出鬼没の忍びを名乗る藪睨みの伝助どんぶり勘定";

QString withoutBlanks(const QString& text) {
  QString kept;
  for (const QChar c : text) {
    if (!c.isSpace()) kept += c;
  }
  return kept;
}

// What of a control's text is drawn outside its clip at the top, the bottom or the left (a text
// longer than its box may run out at the right), by the pixels its glyphs cover and by their
// outlines; and whether the control drew its whole text. One line for each fault; none if there
// is none. Hinting moves a glyph's edges to whole pixels, so an outline may stand up to half a
// pixel beyond the pixels drawn from it: the pixels must lie inside, the outlines within that.
std::vector<std::string> cutsOf(QWidget& control) {
  constexpr double kHinting = 0.5;
  std::vector<std::string> cuts;
  QString drawn;
  for (const InkRun& run : textRunsDrawnBy(control)) {
    drawn += run.text;
    const QRectF& clip = run.clip;
    const QRectF pixels(run.pixels);
    const struct {
      const char* edge;
      double outline, pixels;  // how far beyond the edge; zero or less is inside
    } edges[] = {
        {"top", clip.top() - run.outline.top(), clip.top() - pixels.top()},
        {"bottom", run.outline.bottom() - clip.bottom(), pixels.bottom() - clip.bottom()},
        {"left", clip.left() - run.outline.left(), clip.left() - pixels.left()},
    };
    for (const auto& e : edges) {
      if (e.outline < kHinting && e.pixels <= 0) continue;
      cuts.push_back(QStringLiteral("%1 \"%2\" is cut at the %3: its outline reaches %4 px and "
                                    "its ink %5 px beyond the clip")
                         .arg(control.objectName(), run.text, e.edge)
                         .arg(e.outline, 0, 'f', 2)
                         .arg(e.pixels, 0, 'f', 0)
                         .toStdString());
    }
  }
  if (withoutBlanks(drawn) != withoutBlanks(textOf(&control))) {
    cuts.push_back(QStringLiteral("%1 draws \"%2\" of \"%3\"")
                       .arg(control.objectName(), drawn, textOf(&control))
                       .toStdString());
  }
  return cuts;
}

template <typename Lines>
std::string joined(const Lines& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

std::vector<std::string> first(const std::set<std::string>& lines, std::size_t count) {
  return {lines.begin(), std::next(lines.begin(), std::min(count, lines.size()))};
}

// The cuts of every text control of a window.
std::vector<std::string> cutsInWindow(QWidget& window) {
  std::vector<std::string> cuts;
  for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isVisibleTo(&window) || textOf(control).isEmpty()) continue;
    for (std::string& cut : cutsOf(*control)) cuts.push_back(std::move(cut));
  }
  return cuts;
}

QWidget* openEmptyDesk() {
  theRoster().HITORI = 0;
  openEntryDesk();
  return QTest::qWaitForWindowActive(&desk(), kHangGuardMs) ? &desk() : nullptr;
}

// The desk as a redo brings East's page back, under the longest name.
QWidget* openRedoPage() {
  registerFighter(theRoster(), kEast, kLongEastName, {30, 30, 20, 10, 10});
  registerFighter(theRoster(), kWest, kLongWestName, {20, 20, 20, 20, 20});
  theRoster().YARINAOSI = 1;
  return openEmptyDesk() && text("NameText") == QString::fromUtf8(kLongEastName) ? &desk()
                                                                                 : nullptr;
}

// The real bout played in the arena, with every box looked at each time the bout writes into it.
class BoxWatchingStage final : public Stage {
 public:
  explicit BoxWatchingStage(GameForm& arena) : arena_(arena) {}

  void showArena() override { arena_.showArena(); }
  void closeCurtains() override { arena_.closeCurtains(); }
  void setTimerMode(std::int16_t mode) override { arena_.setTimerMode(mode); }
  void startTimer() override { arena_.startTimer(); }
  void pause(std::int16_t seconds) override { arena_.pause(seconds); }
  void playCue(const std::string& name, std::int16_t mode) override { arena_.playCue(name, mode); }
  void showPortrait(Side side, std::int16_t job, std::int16_t pose) override {
    arena_.showPortrait(side, job, pose);
  }
  void showPose(Side side, std::int16_t job, std::int16_t pose) override {
    arena_.showPose(side, job, pose);
  }
  void moveSprite(Side side, int left) override { arena_.moveSprite(side, left); }
  void shake(Side side) override { arena_.shake(side); }
  void showMarker(Side side, Marker marker) override { arena_.showMarker(side, marker); }
  void hideMarker(Side side) override { arena_.hideMarker(side); }
  std::string panelBox(Side side, int box) const override { return arena_.panelBox(side, box); }
  bool ask(const std::string& question) override { return arena_.ask(question); }

  void setLine(int line, const std::string& text) override {
    arena_.setLine(line, text);
    look(QStringLiteral("Text%1").arg(line));
  }
  void setNameBox(Side side, const std::string& text) override {
    arena_.setNameBox(side, text);
    look(side == kEast ? "HNAMEText" : "NNAMEText");
  }
  void setJobBox(Side side, const std::string& text) override {
    arena_.setJobBox(side, text);
    look(side == kEast ? "HJOBText" : "NJOBText");
  }
  void setPanelBox(Side side, int box, const std::string& text) override {
    arena_.setPanelBox(side, box, text);
    const QString panel = side == kEast ? "H" : "N";
    look(box == kStartBox ? panel + "MOTOText" : panel + QStringLiteral("PARAText_%1").arg(box));
  }

  // Each fault once, however often the bout shows it.
  std::set<std::string> cuts;
  int looks = 0;

 private:
  void look(const QString& box) {
    ++looks;
    for (std::string& cut : cutsOf(*arena_.control(box))) cuts.insert(std::move(cut));
  }

  GameForm& arena_;
};

}  // namespace

// The labels, boxes and buttons of every window draw their whole text inside themselves,
// nothing cut at the top, the bottom or the left, with the longest names in the boxes.
TEST_F(WindowLooks, EveryTextIsDrawnWhole) {
  const struct {
    const char* name;
    QWidget* (*open)();
  } windows[] = {{"title", openTitle},          {"story", openStory},
                 {"about", openAbout},          {"empty desk", openEmptyDesk},
                 {"West's page", openWestPage}, {"redo page", openRedoPage},
                 {"arena", openFilledArena}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    theRoster() = Roster{};
    QWidget* window = w.open();
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    const std::vector<std::string> cuts = cutsInWindow(*window);
    EXPECT_TRUE(cuts.empty()) << joined(cuts);
    unloadEveryWindow();
  }
}

// Every line a bout narrates, with both names at their longest, as each box shows it: these
// four bouts between them show every line the bout's rules write, the time-out's included.
TEST_F(WindowLooks, EveryLineOfABoutIsDrawnWholeUnderTheLongestNames) {
  const struct {
    std::array<std::int16_t, 5> east, west;
    std::uint64_t seed;
  } bouts[] = {{{20, 20, 20, 20, 20}, {20, 20, 20, 20, 20}, 3},
               {{50, 20, 10, 10, 10}, {10, 10, 35, 10, 35}, 11},
               {{30, 30, 20, 10, 10}, {20, 20, 20, 20, 20}, 22},
               {{20, 10, 60, 5, 5}, {20, 20, 20, 20, 20}, 33}};
  for (const auto& b : bouts) {
    SCOPED_TRACE(b.seed);
    theRoster() = Roster{};
    registerFighter(theRoster(), kEast, kLongEastName, b.east);
    registerFighter(theRoster(), kWest, kLongWestName, b.west);
    FixedSeedRandom random(b.seed);
    setGameRandom(&random);
    std::optional<BoxWatchingStage> stage;
    setBoutRunner([&](Stage& arena) {
      stage.emplace(dynamic_cast<GameForm&>(arena));
      Bout bout(theRoster(), *stage, gameRandom());
      return bout.run();
    });
    forms::setYesNoAnswerer([](const QString&) { return false; });
    loadArena();
    ASSERT_TRUE(serveUntil([] { return forms::programEnding(); })) << "the game hung";
    ASSERT_TRUE(stage.has_value());
    EXPECT_GT(stage->looks, 0);
    EXPECT_TRUE(stage->cuts.empty()) << stage->cuts.size() << " faults, the first:\n"
                                     << joined(first(stage->cuts, 12));
    unloadEveryWindow();
    // Nothing is left pointing at this bout's generator and stage.
    setBoutRunner({});
    setGameRandom(nullptr);
    forms::resetProgramEnding();
  }
}

// A box the program fills shows its text from the beginning; while the player works in it, it
// follows the cursor: typing a long name shows its end, and so does the End key on a name the
// program put there, until the program puts a name there again.
TEST_F(WindowLooks, ABoxShowsTheProgramsTextFromItsBeginningAndFollowsThePlayersCursor) {
  // Whether the box shows the last character of its text whole at its right end.
  const auto showsItsEnd = [](QWidget& box) {
    const std::vector<InkRun> runs = textRunsDrawnBy(box);
    return !runs.empty() && runs.back().outline.right() <= runs.back().clip.right() &&
           QRectF(runs.back().pixels).right() <= runs.back().clip.right();
  };
  ASSERT_NE(openEmptyDesk(), nullptr);
  typeInto("NameText", QString::fromUtf8(kLongWestName));
  EXPECT_TRUE(showsItsEnd(box("NameText")));
  EXPECT_FALSE(cutsOf(box("NameText")).empty())
      << "the beginning of the typed name is out of sight";
  unloadEveryWindow();

  ASSERT_NE(openRedoPage(), nullptr);
  const std::vector<std::string> prefilled = cutsOf(box("NameText"));
  EXPECT_TRUE(prefilled.empty()) << joined(prefilled);
  QTest::mouseClick(&box("NameText"), Qt::LeftButton);
  QTest::keyClick(&box("NameText"), Qt::Key_End);
  EXPECT_TRUE(showsItsEnd(box("NameText")));
  click("ClearComm");  // the redo's page comes back
  const std::vector<std::string> prefilledAgain = cutsOf(box("NameText"));
  EXPECT_TRUE(prefilledAgain.empty()) << joined(prefilledAgain);
  unloadEveryWindow();

  // The same text written again shows its beginning as the first write did.
  GameForm arena;
  arena.setNameBox(kWest, kLongWestName);
  arena.setNameBox(kWest, kLongWestName);
  const std::vector<std::string> setAgain = cutsOf(*arena.control("NNAMEText"));
  EXPECT_TRUE(setAgain.empty()) << joined(setAgain);
}

// The check itself sees a text cut at the bottom: a label too low for the second of its lines.
TEST_F(WindowLooks, TheInkCheckSeesALabelCutAtTheBottom) {
  constexpr const char* kFiveKana = "あいうえお";
  forms::Form form("Form", "", 1500, 1500, 0x00FFFFFF);
  // Three characters wide at 16 pixels an em, 22 pixels high.
  forms::ControlDef low{"Low", forms::Kind::Label, 0, 0, 720, 330, kFiveKana};
  low.font = {forms::kGothic, 12, true};
  form.addControl(low);
  const std::vector<std::string> cuts = cutsOf(*form.control("Low"));
  EXPECT_TRUE(std::any_of(cuts.begin(), cuts.end(), [](const std::string& cut) {
    return cut.find("\"えお\" is cut at the bottom") != std::string::npos;
  })) << joined(cuts);
}
