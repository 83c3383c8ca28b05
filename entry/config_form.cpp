// The entry desk ConfigForm: its controls, the page reset and prefill, the confirmation that
// hands over from East to West and then to the arena, and the stat boxes' checks.
#include "entry/config_form.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

#include "arena/arena_window.h"
#include "entry/computer_west.h"
#include "entry/entry_window.h"
#include "entry/stat_text.h"
#include "forms/program.h"
#include "roster/numbers.h"
#include "roster/random.h"
#include "roster/roster.h"
#include "roster/sprite_bank.h"
#include "sound/pauses.h"
#include "sound/sound_player.h"

namespace zm {

using namespace forms;

namespace {

constexpr const char* kCaption = "ゾロモンタ～出場受付";
constexpr int kClientWidth = 5175;
constexpr int kClientHeight = 4230;

constexpr std::uint32_t kDesignColour = 0x00C0C0C0;
constexpr std::uint32_t kEastColour = 0x00C00000;  // dark blue
constexpr std::uint32_t kWestColour = 0x000000FF;  // red
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kGrey = 0x00C0C0C0;
constexpr std::uint32_t kJobFrameColour = 0x0080C0FF;  // light orange
constexpr std::uint32_t kLabelColour = 0x0080FFFF;     // light yellow
constexpr std::uint32_t kBalloonBorder = 0x008080FF;

constexpr const char* kEastGreeting = "東の者、おもてをあげーい！";
constexpr const char* kWestGreeting = "西の者、おもてをあげーい！";
constexpr const char* kNotDoneLine = "まだ登録が終わっておらぬぞ！";
// JobText on a page that has just been reset.
constexpr const char* kFreshJobText = "    ?    ";

constexpr const char* kParatext[] = {"",           "Paratext_1", "Paratext_2",
                                     "Paratext_3", "Paratext_4", "Paratext_5"};

constexpr FontDef kLabelFont{kGothic, 9, true};
constexpr FontDef kStatFont{kGothic, 12, true};
constexpr FontDef kButtonFont{kMincho, 9, false};
constexpr unsigned kLabelFlags = kCentre | kTransparent;

// clang-format off
const ControlDef kControls[] = {
    {"Image1", Kind::Image, 360, 120, 480, 480, "", {}, {}, {}, kStretch},
    {"BugyoText", Kind::TextBox, 1200, 240, 3615, 375, "", {}, kWhite, {kGothic, 9.75, true},
     kLocked | kNoTabStop},
    {"Shape1", Kind::RoundShape, 1080, 120, 3855, 615, "", {}, kWhite, {}, kNone, kBalloonBorder,
     3},
    {"Label1", Kind::Label, 240, 960, 735, 375, "名前", kLabelColour, {}, kLabelFont, kLabelFlags},
    {"NameText", Kind::TextBox, 1320, 840, 2535, 375, "", {}, kWhite, {kGothic, 11.25, true},
     kBorder},
    {"ParaLabel_1", Kind::Label, 240, 1440, 735, 375, "体力", kLabelColour, {}, kLabelFont,
     kLabelFlags},
    {"Label2_2", Kind::Label, 240, 1920, 735, 375, "攻撃力", kLabelColour, {}, kLabelFont,
     kLabelFlags},
    {"Label2_3", Kind::Label, 240, 2400, 735, 375, "防御力", kLabelColour, {}, kLabelFont,
     kLabelFlags},
    {"Label2_4", Kind::Label, 240, 2880, 735, 375, "素早さ", kLabelColour, {}, kLabelFont,
     kLabelFlags},
    {"Label2_5", Kind::Label, 240, 3360, 735, 375, "運", kLabelColour, {}, kLabelFont, kLabelFlags},
    {"Paratext_1", Kind::TextBox, 1320, 1320, 975, 375, "", {}, kWhite, kStatFont, kBorder},
    {"Paratext_2", Kind::TextBox, 1320, 1800, 975, 375, "", {}, kWhite, kStatFont, kBorder},
    {"Paratext_3", Kind::TextBox, 1320, 2280, 975, 375, "", {}, kWhite, kStatFont, kBorder},
    {"Paratext_4", Kind::TextBox, 1320, 2760, 975, 375, "", {}, kWhite, kStatFont, kBorder},
    {"Paratext_5", Kind::TextBox, 1320, 3240, 975, 375, "", {}, kWhite, kStatFont, kBorder},
    {"Label3", Kind::Label, 240, 3840, 735, 375, "残り", kLabelColour, {}, kLabelFont, kLabelFlags},
    {"Nokoritext", Kind::TextBox, 1320, 3720, 975, 375, "", {}, kWhite, kStatFont,
     kBorder | kLocked | kNoTabStop},
    {"JobImage", Kind::Image, 3600, 1920, 480, 480},
    {"Label4", Kind::Label, 3120, 2760, 615, 255, "職業：", {}, {}, {kGothic, 9.75, false},
     kCentre | kTransparent},
    {"JobText", Kind::TextBox, 3720, 2760, 975, 255, "", {}, kJobFrameColour, {kMincho, 12, true},
     kLocked | kNoTabStop | kCentre},
    {"Shape2", Kind::RoundShape, 2640, 1440, 2415, 1815, "", {}, kJobFrameColour, {}, kNone,
     forms::kSystemWindowText, 4},
    {"OKComm", Kind::Button, 2760, 3480, 735, 495, "御意！", {}, {}, kButtonFont},
    {"ClearComm", Kind::Button, 3480, 3480, 735, 495, "消去！", {}, {}, kButtonFont},
    {"CanselComm", Kind::Button, 4200, 3480, 735, 495, "失敬！", {}, {}, kButtonFont},
};
// clang-format on

QPointer<ConfigForm>& theDesk() {
  static QPointer<ConfigForm> desk;
  return desk;
}

}  // namespace

std::span<const ControlDef> ConfigForm::controlTable() { return kControls; }

ConfigForm::ConfigForm()
    : Form("ConfigForm", QString::fromUtf8(kCaption), kClientWidth, kClientHeight, kDesignColour) {
  // A fixed dialog border with a close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  build(kControls);

  control<ImageControl>("Image1")->setPicture(SpriteBank::FChara().picture(Picture::Magistrate));

  // The name box asks nothing of the input method: it takes whatever mode the player's
  // desktop is in. The stat boxes ask for half-width digits.
  box("NameText").setInputMethodHints(Qt::ImhNone);
  for (int k = 1; k <= 5; ++k) {
    Paratext(k).setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin |
                                    Qt::ImhNoPredictiveText);
  }

  QWidget* order[] = {&box("NameText"),  &Paratext(1),         &Paratext(2),
                      &Paratext(3),      &Paratext(4),         &Paratext(5),
                      control("OKComm"), control("ClearComm"), control("CanselComm")};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  // Locked boxes take no Tab stop but still take the focus when clicked.
  for (const char* locked : {"BugyoText", "Nokoritext", "JobText"})
    box(locked).setFocusPolicy(Qt::ClickFocus);

  box("NameText").installEventFilter(this);
  for (int k = 1; k <= 5; ++k) Paratext(k).installEventFilter(this);

  connect(control<QPushButton>("OKComm"), &QPushButton::clicked, this, [this] { OKComm_Click(); });
  connect(control<QPushButton>("ClearComm"), &QPushButton::clicked, this,
          [this] { ClearComm_Click(); });
  connect(control<QPushButton>("CanselComm"), &QPushButton::clicked, this,
          [this] { CanselComm_Click(); });
  connect(&box("Nokoritext"), &QLineEdit::textChanged, this, [this] { Nokoritext_Change(); });
}

ConfigForm::~ConfigForm() {
  // The boxes lose the focus as they go; no check runs on a desk being taken down.
  unloading_ = true;
  box("NameText").removeEventFilter(this);
  for (int k = 1; k <= 5; ++k) Paratext(k).removeEventFilter(this);
}

TextBoxControl& ConfigForm::Paratext(int k) const { return box(kParatext[k]); }

ImageControl& ConfigForm::JobImage() const { return *control<ImageControl>("JobImage"); }

void ConfigForm::Form_Load() {
  Roster& roster = theRoster();
  centre();
  SOUNDPLAY(roster.APPDIR + kBgm2, 0);
  showMainWindow(*this);
  setBackColour(kEastColour);
  TOUROKU_ = kEast;

  if (roster.YARINAOSI != 1 || roster.HITORI == 1) {
    for (int slot = kHp; slot <= kLuck; ++slot) {
      roster.PARA(slot, kWest) = 0;
      if (roster.YARINAOSI != 1) roster.PARA(slot, kEast) = 0;
    }
  }
  // A first registration starts in the name box, the first in the tab order.
  box("NameText").setFocus();
  Paraclear();
}

void ConfigForm::Paraclear() {
  const Roster& roster = theRoster();
  box("NameText").write("");
  box("JobText").write(QString::fromUtf8(kFreshJobText));
  JobImage().setPicture(QPixmap());
  entry_.NOKORI = kBudget;
  showNokori();
  for (int k = 1; k <= 5; ++k) {
    entry_.PARAIN[k] = 0;
    Paratext(k).write("");
  }
  box("BugyoText").write(QString::fromUtf8(TOUROKU_ == kEast ? kEastGreeting : kWestGreeting));

  if (roster.YARINAOSI != 1) return;
  if (roster.HITORI == 1 && TOUROKU_ == kWest) return;  // the computer's West is made anew

  // A redo: the page comes back as the roster holds it. Its entry spent exactly 100 points.
  box("NameText").write(QString::fromStdString(roster.CHARANAME(kName, TOUROKU_)));
  for (int k = 1; k <= 5; ++k) {
    entry_.PARAIN[k] = roster.PARA(k, TOUROKU_);
    Paratext(k).write(QString::fromStdString(plainDigits(entry_.PARAIN[k])));
  }
  entry_.NOKORI = 0;
  showNokori();
  JOBset(entry_.PARAIN, TOUROKU_, JOBCODE_, *this);
  JOBmei(JOBCODE_, JOBNAME);
  box("JobText").write(QString::fromStdString(JOBNAME));
  control("OKComm")->setFocus();
}

void ConfigForm::JIDOSET() {
  std::string jobText = box("JobText").text().toStdString();
  zm::JIDOSET(theRoster(), entry_.PARAIN, JOBCODE_, jobText, *this, gameRandom());
  box("JobText").write(QString::fromStdString(jobText));
}

void ConfigForm::Charaset(Side I, std::int16_t CODE, std::int16_t S) {
  zm::Charaset(I, CODE, S, JobImage());
}

void ConfigForm::showNokori() {
  box("Nokoritext").write(QString::fromStdString(signedForm(entry_.NOKORI)));
}

void ConfigForm::Nokoritext_Change() {
  TextBoxControl& nokori = box("Nokoritext");
  QPalette pal = nokori.palette();
  const bool none = readsAsZero(nokori.text().toStdString());
  pal.setColor(QPalette::Base, vbColor(none ? kGrey : kWhite));
  nokori.setPalette(pal);
}

void ConfigForm::OKComm_Click() {
  if (entry_.NOKORI != 0) {
    box("BugyoText").write(QString::fromUtf8(kNotDoneLine));
    return;
  }
  Roster& roster = theRoster();
  roster.CHARANAME(kName, TOUROKU_) = box("NameText").text().toStdString();
  roster.CHARANAME(kJobName, TOUROKU_) = box("JobText").text().toStdString();
  for (int k = kHp; k <= kLuck; ++k) roster.PARA(k, TOUROKU_) = entry_.PARAIN[k];
  roster.PARA(kJob, TOUROKU_) = JOBCODE_;

  if (TOUROKU_ == kEast && roster.HITORI == 1) {
    TOUROKU_ = kWest;
    Paraclear();
    JIDOSET();
  } else if (TOUROKU_ == kEast) {
    setBackColour(kWestColour);
    TOUROKU_ = kWest;
    Paraclear();
    box("NameText").setFocus();
    return;
  }

  hide();
  if (roster.YARINAOSI == 1) unloadArena();
  // The bout starts from the event loop once this click has returned.
  loadArena();
}

void ConfigForm::ClearComm_Click() {
  Paraclear();
  box("NameText").setFocus();
}

void ConfigForm::CanselComm_Click() {
  SOUNDPLAY("", 1);
  endProgram();
}

void ConfigForm::Paratext_LostFocus(int k) {
  const StatCheck check = checkStat(entry_, k, Paratext(k).text().toStdString());
  if (check.boxText) Paratext(k).write(QString::fromStdString(*check.boxText));
  // The warning's line is shown with its pause below; any other line of the magistrate now.
  if (check.bugyo && check.end != CheckEnd::Warning) {
    box("BugyoText").write(QString::fromUtf8(check.bugyo));
  }
  if (check.recounted) showNokori();

  switch (check.end) {
    case CheckEnd::Unchanged:
      break;
    case CheckEnd::PointsLeft:
      JobImage().setPicture(QPixmap());
      box("JobText").write(QString::fromUtf8(kPointsLeftJobText));
      break;
    case CheckEnd::Spent:
      JOBset(entry_.PARAIN, TOUROKU_, JOBCODE_, *this);
      JOBmei(JOBCODE_, JOBNAME);
      box("JobText").write(QString::fromStdString(JOBNAME));
      control("OKComm")->setFocus();
      break;
    case CheckEnd::Warning:
      // The pause serves no events, so the line is painted before it begins.
      box("BugyoText").write(QString::fromUtf8(kAtLeastOneLine));
      box("BugyoText").repaint();
      INTERVAL2(2);
      ClearComm_Click();
      break;
  }
}

bool ConfigForm::eventFilter(QObject* watched, QEvent* event) {
  if (unloading_ || programEnding()) return Form::eventFilter(watched, event);
  int k = 0;
  for (int i = 1; i <= 5; ++i) {
    if (watched == &Paratext(i)) k = i;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter walks the name and stat boxes, from the last stat back to the first, never
      // onto a button. It moves from the keyboard as Tab does: the box it reaches has its
      // text selected, so that what the player types replaces the number there.
      Paratext(k == 0 ? 1 : k % 5 + 1).setFocus(Qt::TabFocusReason);
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && k != 0) {
    // A box is checked when the player leaves it, not when another window or a context menu
    // takes the focus for a moment. The check runs here, during the press that moves the
    // focus, so it ends before the Click of the button that took it.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      Paratext_LostFocus(k);
    }
  }
  return Form::eventFilter(watched, event);
}

void ConfigForm::closeEvent(QCloseEvent* event) {
  // The close box quits as "失敬！" does, so a closed desk leaves no process behind.
  if (!unloading_ && !programEnding()) CanselComm_Click();
  event->accept();
}

ConfigForm* loadedEntryDesk() { return theDesk().data(); }

void openEntryDesk() {
  // One desk at a time: a redo takes down the one the previous registration left hidden.
  if (ConfigForm* old = theDesk().data()) {
    old->markUnloading();
    old->hide();
    old->deleteLater();
  }
  theDesk() = new ConfigForm();
  theDesk()->Form_Load();
}

}  // namespace zm
