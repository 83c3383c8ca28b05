// GameForm, the arena window: its definition table, the stage the bout acts on, the curtain and
// commentator timer, and the commentator's click that ends the game.
#include "arena/game_form.h"

#include <QCloseEvent>
#include <QVariant>
#include <string>

#include "forms/program.h"
#include "roster/sprite_bank.h"
#include "sound/pauses.h"
#include "sound/sound_player.h"

namespace zm {

namespace {

using forms::ControlDef;
using forms::FontDef;
using forms::Kind;
using namespace forms;  // the control flags

// Used both as the window title and as the caption of the yes/no questions in ask.
constexpr const char* kCaption = "ゾロモンタ";
constexpr const char* kBanner = "ゾロモンタ 武闘会々場";
constexpr const char* kCommentatorCaption = "実 況";
constexpr const char* kEastCaption = "東";
constexpr const char* kWestCaption = "西";
constexpr const char* kHpCaption = "体力";
constexpr const char* kAttackCaption = "攻撃力";
constexpr const char* kDefenseCaption = "防御力";
constexpr const char* kSpeedCaption = "素早さ";
constexpr const char* kLuckCaption = "運";
constexpr const char* kSlash = "/";

// The client area is in twips, like every position and size in the table; forms::px converts it to
// pixels.
constexpr int kClientWidth = 9540;
constexpr int kClientHeight = 6795;
constexpr std::uint32_t kBackColour = 0x00C0FFC0;

constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kYellow = 0x0000FFFF;
constexpr std::uint32_t kGreen = 0x0000FF00;
constexpr std::uint32_t kBand = 0x0000C000;
constexpr std::uint32_t kWood = 0x0080C0FF;
constexpr std::uint32_t kEastPanel = 0x00C00000;
constexpr std::uint32_t kWestPanel = 0x000000FF;
constexpr std::uint32_t kBlack = 0x00000000;  // the banner's frame, the pillars, the floor boards

constexpr FontDef kLineFont{kGothic, 11.25, true};
constexpr FontDef kBoxFont{kGothic, 14.25, true};
constexpr FontDef kCaptionFont{kGothic, 12, true};
constexpr FontDef kSideFont{kGothic, 26.25, true};
constexpr FontDef kCommentatorFont{kGothic, 9, true};
constexpr FontDef kBannerFont{kMincho, 21.75, true};

// The message and panel boxes are only written by the program, so they are locked and kept out of
// the tab order.
constexpr unsigned kLockedBox = kLocked | kNoTabStop;

// Front to back.
// clang-format off
constexpr ControlDef kControls[] = {
    // The curtains, in front of everything.
    {"Picture1_1", Kind::PictureBox, 9000, 0, 4695, 6735, "", {}, kRed},
    {"Picture1_0", Kind::PictureBox, -4320, 0, 4815, 6735, "", {}, kRed},

    // Message lines and the commentator, in front of the message panel and the band.
    {"Text1", Kind::TextBox, 1200, 5160, 6255, 375, "", kYellow, kBlue, kLineFont, kLockedBox},
    {"Text2", Kind::TextBox, 1560, 5640, 6735, 375, "", kYellow, kBlue, kLineFont, kLockedBox},
    {"Text3", Kind::TextBox, 1680, 6120, 6495, 375, "", kYellow, kBlue, kLineFont, kLockedBox},
    {"JIKKYOImg", Kind::Image, 8760, 5760, 735, 600, "", {}, {}, {}, kStretch},
    {"Label16", Kind::Label, 8760, 6360, 735, 255, kCommentatorCaption, 0x00C00000, 0x00C0FFFF,
     kCommentatorFont, kBorder | kCentre},
    {"Image2", Kind::Image, 8640, 5160, 480, 480},
    {"DMPic", Kind::PictureBox, 9240, 5400, 255, 255, "", {}, kBand},
    {"Shape6", Kind::RoundShape, 120, 5040, 8535, 1695, "", {}, kBlue, {}, kNone, kWhite, 6},
    {"Shape7", Kind::Shape, 0, 5040, 9615, 1815, "", {}, kBand},

    // The stage: markers and sprites (West in front of East), then pillars, boards and floor.
    {"JUNImg_1", Kind::Image, 3600, 3240, 480, 480, "", {}, {}, {}, kHidden},
    {"JUNImg_2", Kind::Image, 5520, 3240, 480, 480, "", {}, {}, {}, kHidden},
    {"NImage1", Kind::Image, 5520, 3720, 480, 480},
    {"HImage1", Kind::Image, 3600, 3720, 480, 480},
    {"ARROWImg", Kind::Image, 3960, 2280, 480, 480, "", {}, {}, {}, kHidden},
    {"LIGHTImg", Kind::Image, 5280, 2280, 480, 480, "", {}, {}, {}, kHidden},

    // The banner hangs in front of the pillars.
    {"Label8", Kind::Label, 3120, 360, 3375, 975, kBanner, {}, kWhite, kBannerFont,
     kBorder | kCentre},
    {"Line6", Kind::Line, 6480, 360, 6600, 240, "", {}, {}, {}, kNone, kBlack},
    {"Line7", Kind::Line, 3120, 360, 3000, 240, "", {}, {}, {}, kNone, kBlack},
    {"Line8", Kind::Line, 3120, 1320, 3000, 1440, "", {}, {}, {}, kNone, kBlack},
    {"Line9", Kind::Line, 6480, 1320, 6600, 1440, "", {}, {}, {}, kNone, kBlack},
    {"Shape14", Kind::Shape, 3000, 240, 3615, 1215, "", {}, kWood, {}, kNone, kBlack, 2},

    {"Shape1", Kind::RoundShape, 3480, 0, 255, 3975, "", {}, kWood, {}, kNone, kBlack},
    {"Shape4", Kind::RoundShape, 5880, 0, 255, 3975, "", {}, kWood, {}, kNone, kBlack},
    {"Line1", Kind::Line, 4320, 3840, 3840, 5040, "", {}, {}, {}, kNone, kBlack},
    {"Line2", Kind::Line, 3600, 3840, 2880, 5040, "", {}, {}, {}, kNone, kBlack},
    {"Line3", Kind::Line, 6000, 3840, 6720, 5040, "", {}, {}, {}, kNone, kBlack},
    {"Line4", Kind::Line, 5280, 3840, 5760, 5040, "", {}, {}, {}, kNone, kBlack},
    {"Line5", Kind::Line, 4800, 3840, 4800, 5040, "", {}, {}, {}, kNone, kBlack},
    {"Shape5", Kind::Shape, 2880, 3840, 3855, 1215, "", {}, kWood, {}, kNone,
     forms::kSystemWindowText},

    // East panel.
    {"Label1", Kind::Label, 1200, 120, 615, 495, kEastCaption, {}, 0x00FFC0C0, kSideFont,
     kBorder | kCentre},
    {"Himage", Kind::Image, 360, 1080, 480, 480},
    {"HNAMEText", Kind::TextBox, 1200, 840, 1455, 420, "", kYellow, kEastPanel, kBoxFont,
     kLockedBox | kCentre},
    {"HJOBText", Kind::TextBox, 1200, 1440, 1455, 420, "", kYellow, kEastPanel, kBoxFont,
     kLockedBox | kCentre},
    {"HPARAText_1", Kind::TextBox, 1320, 2280, 495, 420, "", kWhite, kEastPanel, kBoxFont,
     kLockedBox | kRight},
    {"Label14", Kind::Label, 1800, 2280, 255, 375, kSlash, kYellow, {}, kCaptionFont,
     kTransparent | kCentre},
    {"HMOTOText", Kind::TextBox, 2040, 2280, 495, 420, "", kYellow, kEastPanel, kBoxFont,
     kLockedBox | kRight},
    {"HPARAText_2", Kind::TextBox, 1680, 2760, 495, 420, "", kYellow, kEastPanel, kBoxFont,
     kLockedBox | kRight},
    {"HPARAText_3", Kind::TextBox, 1680, 3240, 495, 420, "", kYellow, kEastPanel, kBoxFont,
     kLockedBox | kRight},
    {"HPARAText_4", Kind::TextBox, 1680, 3720, 495, 420, "", kYellow, kEastPanel, kBoxFont,
     kLockedBox | kRight},
    {"HPARAText_5", Kind::TextBox, 1680, 4200, 495, 420, "", kYellow, kEastPanel, kBoxFont,
     kLockedBox | kRight},
    {"Label3", Kind::Label, 480, 2280, 615, 375, kHpCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label4", Kind::Label, 360, 2760, 855, 375, kAttackCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label5", Kind::Label, 360, 3240, 855, 375, kDefenseCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label6", Kind::Label, 360, 3720, 855, 375, kSpeedCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label7", Kind::Label, 480, 4200, 615, 375, kLuckCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Shape3", Kind::Shape, 0, 0, 2895, 5055, "", {}, kEastPanel},

    // West panel, the mirror image.
    {"Label2", Kind::Label, 7920, 120, 615, 495, kWestCaption, {}, 0x000080FF, kSideFont,
     kBorder | kCentre},
    {"Nimage", Kind::Image, 7080, 1080, 480, 480},
    {"NNAMEText", Kind::TextBox, 7920, 840, 1455, 420, "", kYellow, kWestPanel, kBoxFont,
     kLockedBox | kCentre},
    {"NJOBText", Kind::TextBox, 7920, 1440, 1455, 420, "", kYellow, kWestPanel, kBoxFont,
     kLockedBox | kCentre},
    {"NPARAText_1", Kind::TextBox, 8040, 2280, 495, 420, "", kWhite, kWestPanel, kBoxFont,
     kLockedBox | kRight},
    {"Label15", Kind::Label, 8520, 2280, 255, 375, kSlash, kYellow, {}, kCaptionFont,
     kTransparent | kCentre},
    {"NMOTOText", Kind::TextBox, 8760, 2280, 495, 420, "", kYellow, kWestPanel, kBoxFont,
     kLockedBox | kRight},
    {"NPARAText_2", Kind::TextBox, 8400, 2760, 495, 420, "", kYellow, kWestPanel, kBoxFont,
     kLockedBox | kRight},
    {"NPARAText_3", Kind::TextBox, 8400, 3240, 495, 420, "", kYellow, kWestPanel, kBoxFont,
     kLockedBox | kRight},
    {"NPARAText_4", Kind::TextBox, 8400, 3720, 495, 420, "", kYellow, kWestPanel, kBoxFont,
     kLockedBox | kRight},
    {"NPARAText_5", Kind::TextBox, 8400, 4200, 495, 420, "", kYellow, kWestPanel, kBoxFont,
     kLockedBox | kRight},
    {"Label9", Kind::Label, 7200, 2280, 615, 375, kHpCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label10", Kind::Label, 7080, 2760, 855, 375, kAttackCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label11", Kind::Label, 7080, 3240, 855, 375, kDefenseCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label12", Kind::Label, 7080, 3720, 855, 375, kSpeedCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Label13", Kind::Label, 7200, 4200, 615, 375, kLuckCaption, kGreen, {}, kCaptionFont,
     kTransparent | kCentre},
    {"Shape2", Kind::Shape, 6720, 0, 2895, 5055, "", {}, kWestPanel},
};
// clang-format on

// The white stripes of each curtain: left edge and width inside it, full height.
struct Stripe {
  // Both fields are in twips, relative to the curtain's own left edge.
  int left, width;
};
constexpr Stripe kLeftStripes[] = {{0, 495}, {1320, 975}, {3240, 1095}};
constexpr Stripe kRightStripes[] = {{480, 1095}, {2400, 1095}, {4320, 495}};

// The opening moves each curtain 12 steps of 400 twips, so each travels 4800 in all. The left one
// goes from 0 to −4800, and the right one from 4800 to 9600, off the right edge of the 9540-wide
// client area.
constexpr int kCurtainStep = 400;
constexpr int kCurtainSteps = 12;
constexpr int kLeftCurtainClosed = 0;
constexpr int kRightCurtainClosed = 4800;
// The curtain ticks are twice as far apart as the commentator's, so the opening takes 12 × 200
// while the commentator's flapping takes 4 × 100.
constexpr int kCurtainInterval = 200;
constexpr int kCommentatorInterval = 100;
constexpr int kCommentatorTicks = 4;
// The shake moves the sprite by this many twips each way.
constexpr int kShakeOffset = 100;

// Rows are indexed directly by the side value, so row 0 is left empty. Within a row, slots 1 to 5
// are the stat boxes and the last slot, kStartBox, is the box after the slash that holds the
// starting HP.
const char* panelName(Side side, int slot) {
  static const char* const names[3][kStartBox + 1] = {
      {},
      {"", "HPARAText_1", "HPARAText_2", "HPARAText_3", "HPARAText_4", "HPARAText_5", "HMOTOText"},
      {"", "NPARAText_1", "NPARAText_2", "NPARAText_3", "NPARAText_4", "NPARAText_5", "NMOTOText"},
  };
  return names[side][slot];
}

}  // namespace

// Returns the same table the constructor builds from, front to back.
std::span<const ControlDef> GameForm::controlTable() { return kControls; }

GameForm::GameForm(QWidget* parent)
    : forms::Form("GameForm", QString::fromUtf8(kCaption), kClientWidth, kClientHeight, kBackColour,
                  parent) {
  // A resizable border with a minimize box and no maximize box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // Clears any size limits so that the resizable border can really resize the window.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(forms::px(kClientWidth), forms::px(kClientHeight));

  // The controls must exist before the loop below looks up the two curtains to add their stripes.
  build(kControls);
  // Index 0 is the left curtain, Picture1_0, which takes kLeftStripes; index 1 is the right one,
  // which takes kRightStripes.
  for (int index = 0; index < 2; ++index) {
    QWidget* curtain = control(index == 0 ? "Picture1_0" : "Picture1_1");
    for (const Stripe& s : index == 0 ? std::span(kLeftStripes) : std::span(kRightStripes)) {
      // Each stripe is a child of its curtain, so the Qt parent owns it and it moves with every
      // curtain step.
      auto* stripe = new QWidget(curtain);
      QPalette pal = stripe->palette();
      pal.setColor(QPalette::Window, forms::vbColor(kWhite));
      stripe->setPalette(pal);
      stripe->setAutoFillBackground(true);
      // The stripes use the curtains' full height of 6735 from the table.
      stripe->setGeometry(forms::pxRect(s.left, 0, s.width, 6735));
    }
  }

  // All pictures come from the shared sprite bank. ARROWImg and LIGHTImg are hidden controls that
  // only hold the pictures showMarker copies.
  const SpriteBank& bank = SpriteBank::FChara();
  setBackgroundPicture(bank.picture(Picture::Background));
  setWindowIcon(bank.picture(Picture::Icon));
  image("ARROWImg").setPicture(bank.picture(Picture::Arrow));
  image("LIGHTImg").setPicture(bank.picture(Picture::Light));
  image("JIKKYOImg").setPicture(bank.picture(Picture::CommentatorStart));
  image("Image2").setPicture(bank.picture(Picture::Beam));

  // The one timer drives both the curtains and the commentator; Timer1_Timer picks which one from
  // TIMERMODE_.
  Timer1_.setObjectName("Timer1");
  connect(&Timer1_, &forms::Timer::timeout, this, [this] { Timer1_Timer(); });
  connect(&image("JIKKYOImg"), &forms::ImageControl::clicked, this, [this] { JIKKYOImg_Click(); });
}

GameForm::~GameForm() = default;

// The name must be an image control in the table, since the result is dereferenced without a
// check.
forms::ImageControl& GameForm::image(const char* name) const {
  return *control<forms::ImageControl>(name);
}

QWidget& GameForm::sprite(Side side) const {
  return *control(side == kEast ? "HImage1" : "NImage1");
}

// Left and Top are kept in twips, as the game moves them: 400 twips is not a whole number of
// pixels, and reading the position back from pixels would let the curtains drift.
namespace {
constexpr const char* kLeftTwips = "zmLeftTwips";
constexpr const char* kTopTwips = "zmTopTwips";
}  // namespace

// The stored twips value wins whenever moveLeft has set it. Before that, the pixel position is
// scaled up, which is exact only for positions that were whole pixels.
int GameForm::leftOf(const QWidget& c) {
  const QVariant v = c.property(kLeftTwips);
  return v.isValid() ? v.toInt() : c.x() * forms::kTwipsPerPixel;
}

int GameForm::topOf(const QWidget& c) {
  const QVariant v = c.property(kTopTwips);
  return v.isValid() ? v.toInt() : c.y() * forms::kTwipsPerPixel;
}

// Only x changes; the pixel y stays as it is.
void GameForm::moveLeft(QWidget& c, int left) {
  c.setProperty(kLeftTwips, left);
  c.move(forms::px(left), c.y());
}

void GameForm::moveTop(QWidget& c, int top) {
  c.setProperty(kTopTwips, top);
  c.move(c.x(), forms::px(top));
}

// ---- the stage

void GameForm::showArena() {
  forms::showMainWindow(*this);
  setFocus();
}

// Resets the step count so the next opening runs all 12 steps, and puts both curtains back at
// their closed positions, which meet near the middle.
void GameForm::closeCurtains() {
  MAKUCOUNT_ = 0;
  moveLeft(*control("Picture1_0"), kLeftCurtainClosed);
  moveLeft(*control("Picture1_1"), kRightCurtainClosed);
}

// Mode 0 drives the curtains and mode 1 the commentator; the tick handler does nothing in any
// other mode.
void GameForm::setTimerMode(std::int16_t mode) {
  TIMERMODE_ = mode;
  Timer1_.setInterval(mode == 0 ? kCurtainInterval : kCommentatorInterval);
}

void GameForm::startTimer() {
  // Enabling a running timer changes nothing: the animation under way goes on to its end.
  if (!Timer1_.isActive()) Timer1_.start();
}

// This is the bout's only wait; pause lengths are passed to INTERVAL1 in seconds.
void GameForm::pause(std::int16_t seconds) { INTERVAL1(seconds); }

// A non-empty cue name is a file name under the roster's APPDIR. An empty one is passed to
// SOUNDPLAY as it is.
void GameForm::playCue(const std::string& name, std::int16_t mode) {
  SOUNDPLAY(name.empty() ? std::string() : theRoster().APPDIR + name, mode);
}

// The line must be 1, 2 or 3, matching Text1 to Text3; any other value indexes outside the array.
void GameForm::setLine(int line, const std::string& text) {
  const char* names[] = {"Text1", "Text2", "Text3"};
  box(names[line - 1]).write(QString::fromStdString(text));
}

// The portrait goes into the panel images Himage and Nimage, while showPose below sets the stage
// sprites HImage1 and NImage1. Charaset0 and Charaset1 are given both images of a pair together
// with the side.
void GameForm::showPortrait(Side side, std::int16_t job, std::int16_t pose) {
  Charaset0(side, job, pose, image("Himage"), image("Nimage"));
}

void GameForm::showPose(Side side, std::int16_t job, std::int16_t pose) {
  Charaset1(side, job, pose, image("HImage1"), image("NImage1"));
}

void GameForm::moveSprite(Side side, int left) { moveLeft(sprite(side), left); }

void GameForm::shake(Side side) {
  // Yurasu: a quick jolt down and right and back, four times, drawn at once without serving
  // events so that nothing else of the bout can slip in between.
  QWidget& s = sprite(side);
  // The start position is read in twips, so the sprite returns exactly to where it was after the
  // jolts.
  const int left = leftOf(s);
  const int top = topOf(s);
  for (int i = 0; i < 4; ++i) {
    moveLeft(s, left + kShakeOffset);
    // repaint draws at once rather than queueing a paint, so each of the 16 positions is actually
    // seen.
    repaint();
    moveTop(s, top + kShakeOffset);
    repaint();
    moveLeft(s, left);
    repaint();
    moveTop(s, top);
    repaint();
  }
}

// The marker takes a copy of the hidden arrow or light picture, and then it is shown.
void GameForm::showMarker(Side side, Marker marker) {
  forms::ImageControl& junimg = image(side == kEast ? "JUNImg_1" : "JUNImg_2");
  junimg.setPicture(image(marker == Marker::Arrow ? "ARROWImg" : "LIGHTImg").picture());
  junimg.show();
}

void GameForm::hideMarker(Side side) { image(side == kEast ? "JUNImg_1" : "JUNImg_2").hide(); }

void GameForm::setNameBox(Side side, const std::string& text) {
  box(side == kEast ? "HNAMEText" : "NNAMEText").write(QString::fromStdString(text));
}

void GameForm::setJobBox(Side side, const std::string& text) {
  box(side == kEast ? "HJOBText" : "NJOBText").write(QString::fromStdString(text));
}

// The slot is translated through panelName, so it must be 1 to 5 or kStartBox.
void GameForm::setPanelBox(Side side, int slot, const std::string& text) {
  box(panelName(side, slot)).write(QString::fromStdString(text));
}

// startingHp parses this text, so the box must still hold the plain digits that PARASET wrote.
std::string GameForm::panelBox(Side side, int slot) const {
  return box(panelName(side, slot)).text().toStdString();
}

bool GameForm::ask(const std::string& question) {
  return forms::askYesNo(this, QString::fromStdString(question), QString::fromUtf8(kCaption));
}

// ---- events

void GameForm::Timer1_Timer() {
  // Mode 0: each tick moves the left curtain 400 twips left and the right one 400 right, with a
  // sound. The timer stops on the 12th tick, leaving them at −4800 and 9600.
  if (TIMERMODE_ == 0) {
    ++MAKUCOUNT_;
    QWidget& left = *control("Picture1_0");
    QWidget& right = *control("Picture1_1");
    moveLeft(left, leftOf(left) - kCurtainStep);
    moveLeft(right, leftOf(right) + kCurtainStep);
    SOUNDPLAY(theRoster().APPDIR + kKan, 1);
    if (MAKUCOUNT_ == kCurtainSteps) Timer1_.stop();
  } else if (TIMERMODE_ == 1) {
    // Mode 1: starting from zero counts, the four ticks show frames 1, 0, 1, 0. After the fourth,
    // the counts reset, the timer stops and the image rests on frame 0.
    ++jikkyoStep_;
    ++jikkyoTicks_;
    jikkyoFrame_ = jikkyoStep_ % 2;
    const SpriteBank& bank = SpriteBank::FChara();
    image("JIKKYOImg").setPicture(bank.JIKKYO(jikkyoFrame_));
    if (jikkyoStep_ > 1) jikkyoStep_ = 0;
    if (jikkyoTicks_ == kCommentatorTicks) {
      jikkyoTicks_ = 0;
      jikkyoStep_ = 0;
      Timer1_.stop();
      image("JIKKYOImg").setPicture(bank.JIKKYO(0));
    }
  }
}

// Silences the sound and ends the program; a bout in progress then stops with the ProgramEnding
// that load catches.
void GameForm::JIKKYOImg_Click() {
  SOUNDPLAY("", 1);
  forms::endProgram();
}

// Skipped while unloading_ is set or the program is already ending, so a close made by an unload
// or a shutdown does not start the quit again. The close is accepted either way.
void GameForm::closeEvent(QCloseEvent* event) {
  // Closing the arena during a bout is the commentator's quit: silence, then end the game.
  if (!unloading_ && !forms::programEnding()) JIKKYOImg_Click();
  event->accept();
}

}  // namespace zm
