// Our small forms toolkit on Qt Widgets: windows and controls laid out in twips from a table,
// the colours written 0x00BBGGRR, and the Japanese fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zm::forms {

inline constexpr int kTwipsPerPixel = 15;
int px(int twips);
QRect pxRect(int left, int top, int width, int height);

// System colours, as a definition names them (the high bit set over the desktop's colour
// index): taken from the application palette each time they are used, so they follow the
// desktop. The window colour is the background of a document or a text box (QPalette::Base),
// not the grey of a dialog; the window-text colour is the text written on it (QPalette::Text).
inline constexpr std::uint32_t kSystemWindow = 0x80000005;
inline constexpr std::uint32_t kSystemWindowText = 0x80000008;

// 0x00BBGGRR, or a system colour -> QColor.
QColor vbColor(std::uint32_t colour);

// The definitions ask for "ＭＳ Ｐゴシック" and "ＭＳ Ｐ明朝"; we render them with the IPA faces.
inline constexpr const char* kGothic = "ＭＳ Ｐゴシック";
inline constexpr const char* kMincho = "ＭＳ Ｐ明朝";
// Puts in the look of every window, once the application is made: the names above rendered with
// the IPA faces, and a style that marks the focused control of every window however the focus
// came to it (from the game, a click or a key). Putting it in again changes nothing.
void setUpLook();
QFont font(const char* face, double points, bool bold, bool italic = false);

enum class Kind { Label, TextBox, Button, Image, Shape, RoundShape, Line, PictureBox };

enum Flags : unsigned {
  kNone = 0,
  kBorder = 1u << 0,       // single border (labels, text boxes)
  kLocked = 1u << 1,       // text box the player cannot edit
  kCentre = 1u << 2,       // text centred
  kRight = 1u << 3,        // text right-aligned
  kTransparent = 1u << 4,  // label with no background: it shows what lies behind it
  kNoTabStop = 1u << 5,
  kStretch = 1u << 6,  // image: picture stretched to the control
  kHidden = 1u << 7,
};

struct FontDef {
  const char* face = kGothic;
  double points = 9.0;
  bool bold = false;
  bool italic = false;
};

// One control of a window definition. Geometry in twips: left, top, width, height; for a
// Line the two end points x1, y1, x2, y2. Colours 0x00BBGGRR or a system colour; no value
// means the control's own default: the desktop's, except that a text left to the desktop on a
// ground the definition fixes is kept readable there (black or white where the desktop's text
// colour would not read, as on a dark desktop).
struct ControlDef {
  const char* name;
  Kind kind;
  int left, top, width, height;
  const char* text = "";
  std::optional<std::uint32_t> fore = {};
  std::optional<std::uint32_t> back = {};
  FontDef font = {};
  unsigned flags = kNone;
  std::optional<std::uint32_t> borderColour = {};  // shapes and lines
  int borderWidth = 1;                             // shapes and lines, in pixels
};

// A click is a left press and a left release over the same control, as buttons take it: a
// press dragged off the control and released elsewhere is no click.
class ClickGesture {
 public:
  void press(const QMouseEvent* event);
  // Whether this release completes a click on `control` itself (not on a child in front of it).
  bool release(const QWidget* control, const QMouseEvent* event);

 private:
  bool pressed_ = false;
};

// An image control: shows its picture at 15 twips a pixel (stretched when asked), crisp,
// transparent where the picture is. Click emits clicked().
class ImageControl : public QWidget {
  Q_OBJECT
 public:
  explicit ImageControl(QWidget* parent, bool stretch = false);
  void setPicture(const QPixmap& picture);  // an empty pixmap clears it
  const QPixmap& picture() const { return picture_; }
  bool stretch() const { return stretch_; }
 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QPixmap picture_;
  bool stretch_;
  ClickGesture click_;
};

// A label as the game's windows draw one: the text starts at the top and wraps within the
// label's width, between any two characters (a blank in the second half of a line is the
// preferred break), with lines one em apart. Its click can be handled.
class LabelControl : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
  // The lines the text is drawn in, as wrapped for the label's width.
  QStringList wrappedLines() const;
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  // Where the ink of the lines falls: measuring it draws them once more, and a label is drawn
  // far more often than anything it depends on changes.
  const QRect& inkBounds(const QStringList& lines, const std::vector<QPoint>& origins);

  ClickGesture click_;
  QString inkMeasuredFor_;
  QRect ink_;
};

// A single-line text box. The program writes its text through write(), which shows the text
// from its beginning, what does not fit cut at the right, every time, the same text again
// included. The player's own edits (keys, input method, drag and drop, the right-click menu)
// leave the cursor where they put it, and the box follows the cursor as any text box does.
class TextBoxControl : public QLineEdit {
  Q_OBJECT
 public:
  TextBoxControl(const QString& text, QWidget* parent);
  void write(const QString& text);

 private:
  // Every write of the program's goes through write().
  using QLineEdit::clear;
  using QLineEdit::setText;
};

// A rectangle or rounded rectangle, filled or open, or a line between two points.
class ShapeControl : public QWidget {
 public:
  // Colours 0x00BBGGRR or system colours, resolved as the shape is drawn.
  ShapeControl(QWidget* parent, Kind kind, std::optional<std::uint32_t> fill,
               std::optional<std::uint32_t> border, int borderWidth, QLineF line = {});

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Kind kind_;
  std::optional<std::uint32_t> fill_, border_;
  int borderWidth_;
  QLineF line_;
};

// A window: client area in twips, caption, background colour and an optional background
// picture drawn from the top-left corner, neither stretched nor tiled.
class Form : public QWidget {
  Q_OBJECT
 public:
  Form(const char* objectName, const QString& caption, int clientWidthTwips, int clientHeightTwips,
       std::uint32_t backColour, QWidget* parent = nullptr);

  // Creates the controls of a definition. The table is listed front to back: its first
  // control ends up in front of all the others.
  void build(std::span<const ControlDef> controls);
  // Creates one control (it is put in front of what exists).
  QWidget* addControl(const ControlDef& def);

  template <typename T = QWidget>
  T* control(const QString& name) const {
    return findChild<T*>(name);
  }
  // A text box of the window, by name.
  TextBoxControl& box(const char* name) const { return *control<TextBoxControl>(name); }

  void setBackColour(std::uint32_t bgr);
  void setBackgroundPicture(const QPixmap& picture);
  // left = (screen width - window width) / 2, top = (screen height - window height) / 2,
  // with the size of the whole window, frame included. A window that is not shown yet has no
  // frame to measure: it is centred again once the desktop has framed it.
  void centre();

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* event) override;

 private:
  struct Built {
    QPointer<QWidget> widget;
    ControlDef def;
  };
  QWidget* create(const ControlDef& def);
  // Sets the control's colours: with `all`, every colour of its definition; otherwise only
  // those that follow the desktop's palette.
  void applyColours(const Built& control, bool all) const;
  // The colour that the definition fixes under a control's text, if it fixes one.
  std::optional<std::uint32_t> groundOf(const Built& control) const;
  const Built* builtFor(const QObject* widget) const;

  QPixmap background_;
  bool centreWhenFramed_ = false;
  // Every control made from a definition, with its line of the table.
  std::vector<Built> built_;
};

// The window icon every window shares (set once by the picture bank).
QIcon& sharedIcon();

// Once the title has gone, the game shows one main window at a time: the entry desk, then the
// arena. Shows the window and gives it the keyboard; the windows kept over the main window
// stay over this one from now on.
void showMainWindow(QWidget& window);
// Keeps a window (the story or the about window) over the main window of the moment, if one
// was shown, and over each one shown after it, until the window goes.
void keepOverMainWindow(QWidget& window);

}  // namespace zm::forms
