// The arena window: its layout, its panels, the curtain and commentator timer, and the quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "arena/bout.h"
#include "arena/game_form.h"
#include "forms/program.h"
#include "roster/random.h"
#include "roster/sprite_bank.h"
#include "sound/sound_player.h"
#include "tests/support/recording_sound.h"
#include "tests/support/text_print.h"
#include "tests/support/waiting.h"

using namespace zm;

namespace {

// A control's name with its defined position and size, all in twips.
struct Geometry {
  const char* name;
  int left, top, width, height;
};

// The arena's definition, in twips.
const Geometry kLayout[] = {
    {"Text1", 1200, 5160, 6255, 375},      {"Text2", 1560, 5640, 6735, 375},
    {"Text3", 1680, 6120, 6495, 375},      {"HImage1", 3600, 3720, 480, 480},
    {"NImage1", 5520, 3720, 480, 480},     {"JUNImg_1", 3600, 3240, 480, 480},
    {"JUNImg_2", 5520, 3240, 480, 480},    {"ARROWImg", 3960, 2280, 480, 480},
    {"LIGHTImg", 5280, 2280, 480, 480},    {"Shape5", 2880, 3840, 3855, 1215},
    {"Shape1", 3480, 0, 255, 3975},        {"Shape4", 5880, 0, 255, 3975},
    {"Shape3", 0, 0, 2895, 5055},          {"Shape2", 6720, 0, 2895, 5055},
    {"Label1", 1200, 120, 615, 495},       {"Label2", 7920, 120, 615, 495},
    {"Himage", 360, 1080, 480, 480},       {"Nimage", 7080, 1080, 480, 480},
    {"HNAMEText", 1200, 840, 1455, 420},   {"NNAMEText", 7920, 840, 1455, 420},
    {"HJOBText", 1200, 1440, 1455, 420},   {"NJOBText", 7920, 1440, 1455, 420},
    {"HPARAText_1", 1320, 2280, 495, 420}, {"NPARAText_1", 8040, 2280, 495, 420},
    {"Label14", 1800, 2280, 255, 375},     {"Label15", 8520, 2280, 255, 375},
    {"HMOTOText", 2040, 2280, 495, 420},   {"NMOTOText", 8760, 2280, 495, 420},
    {"HPARAText_2", 1680, 2760, 495, 420}, {"NPARAText_2", 8400, 2760, 495, 420},
    {"HPARAText_5", 1680, 4200, 495, 420}, {"NPARAText_5", 8400, 4200, 495, 420},
    {"Label3", 480, 2280, 615, 375},       {"Label4", 360, 2760, 855, 375},
    {"Label7", 480, 4200, 615, 375},       {"Label10", 7080, 2760, 855, 375},
    {"Label13", 7200, 4200, 615, 375},     {"Shape7", 0, 5040, 9615, 1815},
    {"Shape6", 120, 5040, 8535, 1695},     {"JIKKYOImg", 8760, 5760, 735, 600},
    {"Label16", 8760, 6360, 735, 255},     {"Image2", 8640, 5160, 480, 480},
    {"DMPic", 9240, 5400, 255, 255},       {"Label8", 3120, 360, 3375, 975},
    {"Shape14", 3000, 240, 3615, 1215},    {"Picture1_0", -4320, 0, 4815, 6735},
    {"Picture1_1", 9000, 0, 4695, 6735},
};

// Converts at 15 twips per pixel. Positions truncate, while the +7 rounds sizes to the nearest
// pixel: 232 twips give 239/15 = 15 and 233 give 240/15 = 16. The layout test allows one pixel
// either way on sizes.
QRect pixels(const Geometry& g) {
  return QRect(g.left / 15, g.top / 15, (g.width + 7) / 15, (g.height + 7) / 15);
}

// A control's place among the form's children. Qt paints later siblings over earlier ones, so a
// higher index means nearer the front. An unknown name gives -1.
int stackIndex(const GameForm& form, const char* name) {
  return form.children().indexOf(form.control(name));
}

// Colours are written with red in the low byte and blue in the third, so 0x000000FF is pure red
// and 0x00FF0000 pure blue.
QColor bgr(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Notes every place a shown control is moved to, in twips, as the move happens.
struct MoveRecorder : QObject {
  explicit MoveRecorder(QWidget& control) { control.installEventFilter(this); }
  // Returning false lets each move still reach the control. Positions are read back through
  // GameForm's twip accessors, so they compare directly with the game's own coordinates.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move) {
      const auto& c = *static_cast<QWidget*>(watched);
      moves.emplace_back(GameForm::leftOf(c), GameForm::topOf(c));
    }
    return false;
  }
  std::vector<std::pair<int, int>> moves;
};

}  // namespace

TEST(GameFormLayout, ControlsStandWhereTheDefinitionPutsThem) {
  GameForm form;
  for (const Geometry& g : kLayout) {
    SCOPED_TRACE(g.name);
    QWidget* c = form.control(g.name);
    ASSERT_NE(c, nullptr);
    const QRect want = pixels(g);
    EXPECT_EQ(c->geometry().topLeft(), want.topLeft());
    EXPECT_NEAR(c->width(), want.width(), 1);
    EXPECT_NEAR(c->height(), want.height(), 1);
  }
  EXPECT_EQ(form.size(), QSize(636, 453));
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("ゾロモンタ"));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  // No upper size limit is set, which is what leaves the window resizable even without a maximize
  // button.
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));  // resizable
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_FALSE(form.Timer1().isActive());
  // The timer is a named child of the form, so it can be found by name as well as through the
  // accessor.
  EXPECT_EQ(form.findChild<forms::Timer*>("Timer1"), &form.Timer1());

  // Hidden at design: both markers and the two picture holders.
  for (const char* name : {"JUNImg_1", "JUNImg_2", "ARROWImg", "LIGHTImg"}) {
    EXPECT_TRUE(form.control(name)->isHidden()) << name;
  }
  // The commentator starts on its own picture, stretched to the image.
  auto* jikkyo = form.control<forms::ImageControl>("JIKKYOImg");
  // Equal cache keys mean the control holds the bank's own pixmap data, not merely a similar
  // image.
  EXPECT_TRUE(jikkyo->stretch());
  EXPECT_EQ(jikkyo->picture().cacheKey(),
            SpriteBank::FChara().picture(Picture::CommentatorStart).cacheKey());
}

TEST(GameFormLayout, ColoursFontsAndTexts) {
  GameForm form;
  auto* text1 = form.control<QLineEdit>("Text1");
  EXPECT_TRUE(text1->isReadOnly());
  EXPECT_EQ(text1->palette().color(QPalette::Base), bgr(0x00FF0000));
  EXPECT_EQ(text1->palette().color(QPalette::Text), bgr(0x0000FFFF));
  EXPECT_DOUBLE_EQ(text1->font().pointSizeF(), 11.25);
  EXPECT_TRUE(text1->font().bold());

  auto* hp = form.control<QLineEdit>("NPARAText_1");
  EXPECT_EQ(hp->palette().color(QPalette::Text), bgr(0x00FFFFFF));
  EXPECT_EQ(hp->palette().color(QPalette::Base), bgr(0x000000FF));
  EXPECT_TRUE(hp->alignment() & Qt::AlignRight);
  EXPECT_DOUBLE_EQ(hp->font().pointSizeF(), 14.25);
  EXPECT_EQ(form.control<QLineEdit>("HMOTOText")->palette().color(QPalette::Base), bgr(0x00C00000));

  auto* banner = form.control<QLabel>("Label8");
  EXPECT_EQ(banner->text(), QString::fromUtf8("ゾロモンタ 武闘会々場"));
  EXPECT_EQ(banner->font().family(), QString::fromUtf8("ＭＳ Ｐ明朝"));
  EXPECT_DOUBLE_EQ(banner->font().pointSizeF(), 21.75);
  EXPECT_EQ(form.control<QLabel>("Label16")->text(), QString::fromUtf8("実 況"));
  EXPECT_EQ(form.control<QLabel>("Label12")->text(), QString::fromUtf8("素早さ"));
  EXPECT_EQ(form.control<QLabel>("Label3")->palette().color(QPalette::WindowText), bgr(0x0000FF00));
  EXPECT_EQ(form.control<QLabel>("Label2")->palette().color(QPalette::Window), bgr(0x000080FF));
  EXPECT_EQ(form.palette().color(QPalette::Window), bgr(0x00C0FFC0));
}

TEST(GameFormLayout, StackingOrder) {
  GameForm form;
  // Pairs (front, behind) from the definition.
  const std::pair<const char*, const char*> pairs[] = {
      {"Picture1_1", "Picture1_0"}, {"Picture1_0", "Text1"}, {"Text3", "Shape6"},
      {"JIKKYOImg", "Shape6"},      {"Label16", "Shape7"},   {"Shape6", "Shape7"},
      {"NImage1", "HImage1"},       {"HImage1", "Shape1"},   {"JUNImg_2", "Shape4"},
      {"Shape1", "Line1"},          {"Line1", "Shape5"},     {"Label8", "Shape14"},
      {"HPARAText_1", "Shape3"},    {"Himage", "Shape3"},    {"Label13", "Shape2"},
      {"Picture1_0", "Label8"},
  };
  for (const auto& [front, behind] : pairs) {
    EXPECT_GT(stackIndex(form, front), stackIndex(form, behind)) << front << " over " << behind;
  }
}

// Panels show plain integers, with zeros as "0" and no padding. The start box repeats the HP at
// PARASET time, 40 and 100 here.
TEST(GameFormStage, ParasetFillsThePanelsInPlainDigits) {
  Roster roster;
  roster.CHARANAME(kName, kEast) = "弁慶";
  roster.CHARANAME(kJobName, kEast) = "相撲取り";
  roster.CHARANAME(kName, kWest) = "小次郎";
  roster.CHARANAME(kJobName, kWest) = "変身人";
  // Index 0 is unused so that each array entry lines up with its slot number, 1 to 5.
  const std::int16_t east[] = {0, 40, 5, 0, 30, 25};
  const std::int16_t west[] = {0, 100, 0, 0, 0, 0};
  for (int slot = 1; slot <= 5; ++slot) {
    roster.PARA(slot, kEast) = east[slot];
    roster.PARA(slot, kWest) = west[slot];
  }
  roster.PARA(kJob, kEast) = 1;
  roster.PARA(kJob, kWest) = 10;
  GameForm form;
  ScriptedRandom random;
  // The form itself serves as the bout's stage, so PARASET writes straight into its boxes.
  Bout bout(roster, form, random);
  bout.PARASET();

  auto box = [&](const char* name) { return form.control<QLineEdit>(name)->text(); };
  EXPECT_EQ(box("HNAMEText"), QString::fromUtf8("弁慶"));
  EXPECT_EQ(box("NJOBText"), QString::fromUtf8("変身人"));
  EXPECT_EQ(box("HPARAText_1"), "40");
  EXPECT_EQ(box("HPARAText_2"), "5");
  EXPECT_EQ(box("HPARAText_3"), "0");
  EXPECT_EQ(box("HPARAText_5"), "25");
  EXPECT_EQ(box("HMOTOText"), "40");
  EXPECT_EQ(box("NPARAText_1"), "100");
  EXPECT_EQ(box("NMOTOText"), "100");
  EXPECT_EQ(box("NPARAText_4"), "0");
  // West entered with job 10 and comes out of PARASET with its HENSIN flag on, unlike East with
  // job 1.
  EXPECT_EQ(bout.HENSIN[kWest], Flag::ON);
  EXPECT_EQ(bout.HENSIN[kEast], Flag::OFF);
  // The endings read the start box back through the stage.
  EXPECT_EQ(form.panelBox(kWest, kStartBox), "100");
}

TEST(GameFormStage, SpritesMarkersAndShake) {
  GameForm form;
  form.moveSprite(kEast, kStepInLeft[kEast]);
  form.moveSprite(kWest, kDodgeLeft[kWest]);
  EXPECT_EQ(GameForm::leftOf(*form.control("HImage1")), 5040);
  EXPECT_EQ(GameForm::leftOf(*form.control("NImage1")), 5880);

  // The shake: four jolts right, down, back left and back up, ending where it began. Only the
  // receiver moves.
  form.show();
  // The recorders are made after the show, since Qt holds back move events for hidden widgets.
  MoveRecorder west(*form.control("NImage1")), east(*form.control("HImage1"));
  form.shake(kWest);
  // Each jolt steps 100 twips from West's dodge position, tracing a square that closes back on its
  // start.
  const int L = 5880, T = kSpriteTop;
  std::vector<std::pair<int, int>> jolts;
  // Four rounds of four steps make the sixteen moves expected.
  for (int i = 0; i < 4; ++i) {
    jolts.insert(jolts.end(), {{L + 100, T}, {L + 100, T + 100}, {L, T + 100}, {L, T}});
  }
  EXPECT_EQ(west.moves, jolts);
  EXPECT_TRUE(east.moves.empty());
  EXPECT_EQ(GameForm::leftOf(*form.control("NImage1")), L);
  EXPECT_EQ(GameForm::topOf(*form.control("NImage1")), T);

  // The marker borrows its picture from the hidden LIGHTImg or ARROWImg holder; the cache keys
  // show the very same pixmap.
  form.showMarker(kWest, Marker::Light);
  auto* marker = form.control<forms::ImageControl>("JUNImg_2");
  EXPECT_FALSE(marker->isHidden());
  EXPECT_EQ(marker->picture().cacheKey(),
            form.control<forms::ImageControl>("LIGHTImg")->picture().cacheKey());
  form.showMarker(kWest, Marker::Arrow);
  EXPECT_EQ(marker->picture().cacheKey(),
            form.control<forms::ImageControl>("ARROWImg")->picture().cacheKey());
  form.hideMarker(kWest);
  EXPECT_TRUE(marker->isHidden());
  EXPECT_TRUE(form.control("JUNImg_1")->isHidden());

  form.showPose(kWest, 4, 1);
  EXPECT_EQ(form.control<forms::ImageControl>("NImage1")->picture().cacheKey(),
            SpriteBank::FChara().fighter(kWest, 4, 1).cacheKey());
  form.setLine(3, "弁慶 の先制攻撃！");
  EXPECT_EQ(form.control<QLineEdit>("Text3")->text(), QString::fromUtf8("弁慶 の先制攻撃！"));
}

// The real end-of-bout question, answered from inside it as a player would: Enter takes the
// default, はい; a click on いいえ says no.
TEST(GameFormStage, TheQuestionBoxIsTheGamesOwn) {
  GameForm form;
  form.show();
  for (const bool byEnter : {true, false}) {
    SCOPED_TRACE(byEnter ? "Enter" : "いいえ");
    std::string caption, text, yes, no, defaultText;
    bool noIcon = false, modalOverArena = false;
    // The callback runs while ask is blocked in the open box, so everything to check is copied
    // into locals before the box is answered and destroyed.
    test::ModalBoxAnswer answer([&](QMessageBox& box) {
      caption = box.windowTitle().toStdString();
      text = box.text().toStdString();
      noIcon = box.icon() == QMessageBox::NoIcon && box.iconPixmap().isNull();
      yes = box.button(QMessageBox::Yes)->text().toStdString();
      no = box.button(QMessageBox::No)->text().toStdString();
      // If no default button is set this gives an empty string, so the comparison fails instead of
      // dereferencing null.
      defaultText = box.defaultButton() ? box.defaultButton()->text().toStdString() : "";
      modalOverArena = box.parentWidget() == &form && box.isModal();
      if (byEnter) {
        QTest::keyClick(&box, Qt::Key_Return);
      } else {
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
      }
    });
    const bool yesSaid = form.ask("この組み手でもう一度やりますか？");
    // Without the callback every captured value would stay empty, so the case stops here rather
    // than reporting misleading mismatches.
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(yesSaid, byEnter);
    EXPECT_EQ(caption, "ゾロモンタ");
    EXPECT_EQ(text, "この組み手でもう一度やりますか？");
    EXPECT_TRUE(noIcon);
    EXPECT_EQ(yes, "はい(&Y)");
    EXPECT_EQ(no, "いいえ(&N)");
    EXPECT_EQ(defaultText, yes);
    EXPECT_TRUE(modalOverArena);
  }
}

// The curtains step every 200 ms of game time, and the commentator talks every 100 ms: the
// arena's timer runs on the clock that the bout's pauses wait on.
TEST(GameFormTimer, CurtainsOpenInTwelveKnockingSteps) {
  test::VirtualGameTime time;
  test::RecordingSound sound;
  // The base directory decides the path of each knock sound, as the recorded calls show.
  theRoster().APPDIR = "/game";
  GameForm form;
  // The curtains part by 400 twips a step. After 11 steps the left one is at 0 - 11*400 = -4400,
  // and after 12 the right one is at 4800 + 12*400 = 9600.
  form.closeCurtains();
  EXPECT_EQ(GameForm::leftOf(*form.control("Picture1_0")), 0);
  EXPECT_EQ(GameForm::leftOf(*form.control("Picture1_1")), 4800);
  // Mode 0 ticks every 200 ms, so 2.2 s of game time gives 11 steps. The 12th step, at 2.4 s, also
  // stops the timer.
  form.setTimerMode(0);
  EXPECT_EQ(form.Timer1().interval(), 200);
  form.startTimer();
  time.advance(2.2);
  EXPECT_EQ(form.MAKUCOUNT(), 11);
  EXPECT_EQ(GameForm::leftOf(*form.control("Picture1_0")), -4400);
  EXPECT_TRUE(form.Timer1().isActive());
  time.advance(0.2);
  EXPECT_FALSE(form.Timer1().isActive());
  EXPECT_EQ(form.MAKUCOUNT(), 12);
  EXPECT_EQ(GameForm::leftOf(*form.control("Picture1_0")), -4800);
  EXPECT_EQ(GameForm::leftOf(*form.control("Picture1_1")), 9600);
  EXPECT_EQ(sound.calls, std::vector<std::string>(12, "/game/KAN.WAV"));
  // The curtains are still: no thirteenth step comes.
  time.advance(10);
  EXPECT_EQ(sound.calls.size(), 12u);
}

// On the real clock that the game ships with, the curtains' twelve steps fit in the five-second
// pause that they open in, and then stop.
TEST(GameFormTimer, OnRealTimeTheCurtainsOpenWithinTheirPause) {
  test::RecordingSound sound;
  GameForm form;
  form.closeCurtains();
  form.setTimerMode(0);
  form.startTimer();
  // The pause lets timer ticks run while it waits. Twelve steps of 200 ms take 2.4 s, well inside
  // the five seconds.
  form.pause(5);
  EXPECT_EQ(form.MAKUCOUNT(), 12);
  EXPECT_FALSE(form.Timer1().isActive());
  EXPECT_EQ(GameForm::leftOf(*form.control("Picture1_0")), -4800);
  EXPECT_EQ(GameForm::leftOf(*form.control("Picture1_1")), 9600);
}

TEST(GameFormTimer, CommentatorTalksFourTicksPerStart) {
  test::VirtualGameTime time;
  test::RecordingSound sound;
  GameForm form;
  const SpriteBank& bank = SpriteBank::FChara();
  auto* jikkyo = form.control<forms::ImageControl>("JIKKYOImg");
  std::vector<int> frames;
  // Connected after the window's own handler, so it sees each tick's frame.
  QObject::connect(&form.Timer1(), &forms::Timer::timeout, [&] {
    const qint64 key = jikkyo->picture().cacheKey();
    // Maps the shown picture to frame 0 or 1, or -1 if it is neither.
    frames.push_back(key == bank.JIKKYO(0).cacheKey()   ? 0
                     : key == bank.JIKKYO(1).cacheKey() ? 1
                                                        : -1);
  });
  form.setTimerMode(1);
  EXPECT_EQ(form.Timer1().interval(), 100);

  // Two starts with no pause between them give one animation.
  form.startTimer();
  form.startTimer();
  time.advance(0.4);
  EXPECT_FALSE(form.Timer1().isActive());
  time.advance(1);
  // The frames alternate and end on frame 0.
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0}));

  // The next start runs a whole animation again from rest.
  form.startTimer();
  time.advance(1);
  EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
  // The animation rests on frame 0, the same frame checked at the end of each run.
  EXPECT_EQ(jikkyo->picture().cacheKey(), bank.JIKKYO(0).cacheKey());
  EXPECT_TRUE(sound.calls.empty());  // the commentator makes no sound
}
