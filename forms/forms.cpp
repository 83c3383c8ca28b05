// The forms toolkit: twips geometry, controls built from a definition table, window centring.
#include "forms/forms.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zm::forms {

int px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

QRect pxRect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}

QColor vbColor(std::uint32_t colour) {
  if (colour == kSystemWindow) return QGuiApplication::palette().color(QPalette::Base);
  if (colour == kSystemWindowText) return QGuiApplication::palette().color(QPalette::Text);
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

namespace {
// Relative luminance of an sRGB colour: its channels made linear, weighted as the eye sees them.
double luminance(const QColor& c) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// How far apart two colours stand for the eye: 1 for the same colour, 21 for black on white.
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast that body text needs to read comfortably.
constexpr double kReadableContrast = 4.5;

// The desktop's text colour where it reads on `ground`; otherwise black or white, whichever
// reads better on it.
QColor readableText(const QColor& desktopText, const QColor& ground) {
  if (contrast(desktopText, ground) >= kReadableContrast) return desktopText;
  const QColor black(Qt::black), white(Qt::white);
  return contrast(black, ground) >= contrast(white, ground) ? black : white;
}
}  // namespace

namespace {
// Qt's styles draw the focus mark only in a window where a key has moved the focus: a focus
// that the game gives a control (the title's one-player button, the desk's confirm button on a
// redo page or once the budget is spent) or that a click gives it shows nothing, though Space
// and Enter go there. On the desktop the game was made for, the focused control always shows
// its mark, so this style draws every focused control as if the keyboard had brought the focus.
// It wraps the style that the application was given and changes nothing else.
class FocusMarkStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const AsFromKeyboard keyboard(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const AsFromKeyboard keyboard(option);
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const AsFromKeyboard keyboard(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

 private:
  // An option comes in const and of a type known only to its widget, so it cannot be copied
  // here: its state says "keyboard" for the one drawing and is put back as it was after.
  class AsFromKeyboard {
   public:
    explicit AsFromKeyboard(const QStyleOption* option)
        : option_(option && (option->state & State_HasFocus) &&
                          !(option->state & State_KeyboardFocusChange)
                      ? const_cast<QStyleOption*>(option)
                      : nullptr) {
      if (option_) option_->state |= State_KeyboardFocusChange;
    }
    ~AsFromKeyboard() {
      if (option_) option_->state &= ~State_KeyboardFocusChange;
    }
    AsFromKeyboard(const AsFromKeyboard&) = delete;
    AsFromKeyboard& operator=(const AsFromKeyboard&) = delete;

   private:
    QStyleOption* option_;
  };
};
}  // namespace

void setUpLook() {
  QFont::insertSubstitution(kGothic, "IPAPGothic");
  QFont::insertSubstitution(kMincho, "IPAPMincho");
  // The desktop's style, or the one the player asked for (-style, QT_STYLE_OVERRIDE), goes on
  // drawing everything; the proxy takes it over.
  if (!dynamic_cast<FocusMarkStyle*>(QApplication::style()))
    QApplication::setStyle(new FocusMarkStyle(QApplication::style()));
}

QFont font(const char* face, double points, bool bold, bool italic) {
  QFont f(QString::fromUtf8(face));
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QIcon& sharedIcon() {
  static QIcon icon;
  return icon;
}

// ---- the main window and the windows kept over it

namespace {

QPointer<QWidget>& mainWindow() {
  static QPointer<QWidget> window;
  return window;
}

std::vector<QPointer<QWidget>>& keptOver() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

// A window manager keeps a window above the one it is transient for, and above no other
// program's windows as it would an always-on-top one. A question box is transient for the
// main window too, and the manager keeps such a modal one above its other transients. On X11
// Qt tells the manager whose transient a window is only as it maps the window, so one on
// screen is mapped anew, without taking the keyboard from the main window.
void putOver(QWidget& kept, QWidget& main) {
  QWindow* over = main.windowHandle();
  kept.winId();  // the native window, should it have none yet
  QWindow* window = kept.windowHandle();
  if (!over || !window || window->transientParent() == over) return;
  window->setTransientParent(over);
  if (!kept.isVisible()) return;
  const bool quiet = kept.testAttribute(Qt::WA_ShowWithoutActivating);
  kept.setAttribute(Qt::WA_ShowWithoutActivating);
  kept.hide();
  kept.show();
  kept.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

}  // namespace

void showMainWindow(QWidget& window) {
  window.show();
  mainWindow() = &window;
  auto& kept = keptOver();
  std::erase_if(kept, [](const QPointer<QWidget>& w) { return w.isNull(); });
  for (const QPointer<QWidget>& w : kept) putOver(*w, window);
  window.activateWindow();
}

void keepOverMainWindow(QWidget& window) {
  auto& kept = keptOver();
  if (std::find(kept.begin(), kept.end(), &window) == kept.end()) kept.emplace_back(&window);
  if (mainWindow()) putOver(window, *mainWindow());
}

// ---- ClickGesture

void ClickGesture::press(const QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

bool ClickGesture::release(const QWidget* control, const QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  const bool pressed = std::exchange(pressed_, false);
  const QPoint at = event->position().toPoint();
  return pressed && control->rect().contains(at) && !control->childAt(at);
}

// ---- ImageControl

ImageControl::ImageControl(QWidget* parent, bool stretch) : QWidget(parent), stretch_(stretch) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void ImageControl::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void ImageControl::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (stretch_) {
    p.drawPixmap(rect(), picture_);
  } else {
    // 15 twips a pixel: a 32-pixel picture fills a 480-twip image.
    p.drawPixmap(QRect(QPoint(0, 0), picture_.deviceIndependentSize().toSize()), picture_);
  }
}

void ImageControl::mousePressEvent(QMouseEvent* e) { click_.press(e); }

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
  if (click_.release(this, e)) emit clicked();
}

void LabelControl::mousePressEvent(QMouseEvent* e) { click_.press(e); }

void LabelControl::mouseReleaseEvent(QMouseEvent* e) {
  if (click_.release(this, e)) emit clicked();
}

QStringList LabelControl::wrappedLines() const {
  const QFontMetrics metrics(font());
  const int width = contentsRect().width();
  const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
  QStringList lines;
  for (const QString& paragraph : text().split('\n')) {
    QString line;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
      const QChar c = paragraph[i];
      if (line.isEmpty() || c == ' ' || fits(line + c)) {
        line += c;
        continue;
      }
      // Break between any two characters, but keep the paragraph's last word whole when a
      // blank lets it stand alone on the next line ("ゾロモンタ" / "武闘会々場").
      const qsizetype blank = line.lastIndexOf(' ');
      const QString tail = blank > 0 ? line.mid(blank + 1) + paragraph.mid(i) : QString();
      if (blank > 0 && !tail.contains(' ') && fits(tail)) {
        lines << line.left(blank);
        line = line.mid(blank + 1) + c;
      } else {
        lines << line;
        line = c;
      }
    }
    lines << line;
  }
  // A blank that ends a line takes no room.
  for (QString& line : lines) {
    while (line.endsWith(' ')) line.chop(1);
  }
  return lines;
}

namespace {
// Where the ink of a label's `lines` drawn from `origins` (each line's left end on its baseline)
// may fall: the pixels they cover, measured by drawing them, since a face's glyphs reach beyond
// its metrics (the marks of "ゾ" above the em box, the strokes that a synthetic bold adds); and
// their outlines, of which another screen's hinting may draw a sliver more.
QRect drawnInk(const QWidget& label, const QStringList& lines, const std::vector<QPoint>& origins) {
  const QFont& font = label.font();
  const QFontMetrics metrics(font);
  QRect room;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    room |= metrics.boundingRect(lines[i]).translated(origins[i]);
  }
  if (room.isEmpty()) return {};
  const int margin = metrics.height();
  room.adjust(-margin, -margin, margin, margin);
  // Drawn as on the label's screen: its pixel ratio, and its resolution that sizes the font.
  const qreal pixelRatio = label.devicePixelRatioF();
  QImage canvas((QSizeF(room.size()) * pixelRatio).toSize(), QImage::Format_Alpha8);
  canvas.setDevicePixelRatio(pixelRatio);
  constexpr double kMetresPerInch = 0.0254;
  canvas.setDotsPerMeterX(static_cast<int>(std::lround(label.logicalDpiX() / kMetresPerInch)));
  canvas.setDotsPerMeterY(static_cast<int>(std::lround(label.logicalDpiY() / kMetresPerInch)));
  canvas.fill(0);
  {
    QPainter p(&canvas);
    p.setFont(font);
    p.translate(-room.topLeft());
    for (qsizetype i = 0; i < lines.size(); ++i) p.drawText(origins[i], lines[i]);
  }
  int top = canvas.height(), bottom = -1, left = canvas.width(), right = -1;
  for (int y = 0; y < canvas.height(); ++y) {
    const uchar* row = canvas.constScanLine(y);
    for (int x = 0; x < canvas.width(); ++x) {
      if (row[x] == 0) continue;
      top = std::min(top, y), bottom = std::max(bottom, y);
      left = std::min(left, x), right = std::max(right, x);
    }
  }
  if (bottom < 0) return {};
  // Device pixels back to the label's, every partly covered pixel counted.
  const auto down = [&](int v) { return static_cast<int>(std::floor(v / pixelRatio)); };
  const auto up = [&](int v) { return static_cast<int>(std::ceil((v + 1) / pixelRatio)) - 1; };
  QPainterPath outlines;
  for (qsizetype i = 0; i < lines.size(); ++i) outlines.addText(origins[i], font, lines[i]);
  return QRect(QPoint(down(left), down(top)), QPoint(up(right), up(bottom)))
             .translated(room.topLeft()) |
         outlines.boundingRect().toAlignedRect();
}

// How far a block of text whose ink covers `ink` moves so that its ink lies inside `area`: no
// further than it must. A block taller than the area keeps its top inside, as the text starts
// at the top.
int shiftInside(const QRect& ink, const QRect& area) {
  if (ink.isEmpty()) return 0;
  if (ink.top() < area.top()) return area.top() - ink.top();
  if (ink.bottom() > area.bottom()) {
    return -std::min(ink.bottom() - area.bottom(), ink.top() - area.top());
  }
  return 0;
}
}  // namespace

const QRect& LabelControl::inkBounds(const QStringList& lines, const std::vector<QPoint>& origins) {
  QString measuring = font().toString() + '|' + QString::number(devicePixelRatioF()) + '|' +
                      QString::number(logicalDpiX()) + '|' + QString::number(logicalDpiY());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    measuring += QStringLiteral("|%1,%2|").arg(origins[i].x()).arg(origins[i].y()) + lines[i];
  }
  if (measuring != inkMeasuredFor_) {
    ink_ = drawnInk(*this, lines, origins);
    inkMeasuredFor_ = measuring;
  }
  return ink_;
}

void LabelControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect area = contentsRect();
  const QFontMetrics metrics(font());
  // Lines stand one em apart, the em box holding both the ascent and the descent.
  const int em = QFontInfo(font()).pixelSize();
  const int baseline = em * metrics.ascent() / std::max(1, metrics.ascent() + metrics.descent());
  const QStringList lines = wrappedLines();
  std::vector<QPoint> origins;
  int top = area.top();
  for (const QString& line : lines) {
    const int lineWidth = metrics.horizontalAdvance(line);
    int left = area.left();
    if (alignment() & Qt::AlignHCenter) left += (area.width() - lineWidth) / 2;
    if (alignment() & Qt::AlignRight) left += area.width() - lineWidth;
    origins.emplace_back(left, top + baseline);
    top += em;
  }
  // The glyphs reach beyond the em boxes: the whole block moves just so far that its ink stays
  // inside the label. Ink too tall for the inside of the frame lies over the frame, drawn in
  // the same colour, rather than lose its ends.
  const QRect& ink = inkBounds(lines, origins);
  const QRect room = ink.height() > area.height() ? rect() : area;
  const QPoint shift(0, shiftInside(ink, room));
  p.setPen(palette().color(foregroundRole()));
  p.setFont(font());
  p.setClipRect(room);
  for (qsizetype i = 0; i < lines.size(); ++i) p.drawText(origins[i] + shift, lines[i]);
}

// ---- TextBoxControl

TextBoxControl::TextBoxControl(const QString& text, QWidget* parent) : QLineEdit(parent) {
  write(text);
}

void TextBoxControl::write(const QString& text) {
  // Setting a text leaves the cursor at its end, and a box keeps its cursor in sight: a long
  // text would show its end, and the same text set again would stay where the player left it.
  QLineEdit::setText(text);
  setCursorPosition(0);
}

// ---- ShapeControl

ShapeControl::ShapeControl(QWidget* parent, Kind kind, std::optional<std::uint32_t> fill,
                           std::optional<std::uint32_t> border, int borderWidth, QLineF line)
    : QWidget(parent),
      kind_(kind),
      fill_(fill),
      border_(border),
      borderWidth_(borderWidth),
      line_(line) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (kind_ == Kind::Line) {
    p.setPen(QPen(vbColor(border_.value_or(0)), borderWidth_));
    p.drawLine(line_);
    return;
  }
  const double half = border_ ? borderWidth_ / 2.0 : 0.0;
  const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
  p.setPen(border_ ? QPen(vbColor(*border_), borderWidth_) : QPen(Qt::NoPen));
  p.setBrush(fill_ ? QBrush(vbColor(*fill_)) : QBrush(Qt::NoBrush));
  if (kind_ == Kind::RoundShape) {
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = std::min(r.width(), r.height()) / 10.0;
    p.drawRoundedRect(r, radius, radius);
  } else {
    p.drawRect(r);
  }
}

// ---- Form

Form::Form(const char* objectName, const QString& caption, int clientWidthTwips,
           int clientHeightTwips, std::uint32_t backColour, QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  setWindowTitle(caption);
  setFixedSize(px(clientWidthTwips), px(clientHeightTwips));
  setBackColour(backColour);
  if (!sharedIcon().isNull()) setWindowIcon(sharedIcon());
}

void Form::setBackColour(std::uint32_t bgr) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, vbColor(bgr));
  setPalette(pal);
  setAutoFillBackground(true);
  update();
}

void Form::setBackgroundPicture(const QPixmap& picture) {
  background_ = picture;
  update();
}

void Form::paintEvent(QPaintEvent*) {
  if (background_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(0, 0, background_);
}

void Form::centre() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize whole = frameGeometry().size();
  move(area.left() + (area.width() - whole.width()) / 2,
       area.top() + (area.height() - whole.height()) / 2);
  centreWhenFramed_ = !isVisible();
}

bool Form::event(QEvent* event) {
  // The event may delete the window (a deferred delete): nothing of it is read after that.
  const QPointer<Form> alive(this);
  const bool handled = QWidget::event(event);
  if (!alive) return handled;
  if (event->type() == QEvent::ApplicationPaletteChange) {
    for (const Built& control : built_) applyColours(control, false);
  }
  // The window manager tells the frame's size only once the window is on screen.
  if (centreWhenFramed_ && isVisible() && frameGeometry().size() != size()) {
    centre();
    centreWhenFramed_ = false;
  }
  return handled;
}

void Form::build(std::span<const ControlDef> controls) {
  const std::size_t first = built_.size();
  // Each new control goes to the back, so the first of the table stays in front.
  for (const ControlDef& def : controls) create(def)->lower();
  // Coloured once the whole table stands: a label without a background takes its ground from
  // what lies behind it.
  for (std::size_t i = first; i < built_.size(); ++i) applyColours(built_[i], true);
}

QWidget* Form::addControl(const ControlDef& def) {
  QWidget* w = create(def);
  w->raise();
  applyColours(built_.back(), true);
  return w;
}

namespace {
Qt::Alignment alignmentOf(unsigned flags) {
  if (flags & kCentre) return Qt::AlignCenter;
  if (flags & kRight) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

bool isSystemColour(std::optional<std::uint32_t> colour) {
  return colour == kSystemWindow || colour == kSystemWindowText;
}
}  // namespace

const Form::Built* Form::builtFor(const QObject* widget) const {
  for (const Built& c : built_) {
    if (c.widget == widget) return &c;
  }
  return nullptr;
}

std::optional<std::uint32_t> Form::groundOf(const Built& control) const {
  const ControlDef& def = control.def;
  if (def.kind == Kind::TextBox || def.kind == Kind::Button) return def.back;
  if (def.kind != Kind::Label) return std::nullopt;
  if (def.back && !(def.flags & kTransparent)) return def.back;
  // A label that paints no background shows the nearest control behind it that holds it whole
  // and paints a ground; pictures, lines and other such labels let what is further back show.
  // On the window itself the ground is the desktop's or a picture: the text stays the desktop's.
  const QObjectList& stack = children();  // back to front
  for (qsizetype i = stack.indexOf(control.widget.data()) - 1; i >= 0; --i) {
    const Built* behind = builtFor(stack[i]);
    if (!behind || !behind->widget || behind->widget->isHidden() ||
        !behind->widget->geometry().contains(control.widget->geometry())) {
      continue;
    }
    const ControlDef& b = behind->def;
    if (b.kind == Kind::TextBox || b.kind == Kind::Button) return b.back;
    if (b.back && !(b.flags & kTransparent) && b.kind != Kind::Image && b.kind != Kind::Line) {
      return b.back;
    }
  }
  return std::nullopt;
}

void Form::applyColours(const Built& control, bool all) const {
  QWidget* w = control.widget;
  const ControlDef& def = control.def;
  // Shapes and lines draw their own colours; the other controls take them from their palette.
  if (!w || !(def.kind == Kind::Label || def.kind == Kind::TextBox || def.kind == Kind::Button ||
              def.kind == Kind::PictureBox)) {
    return;
  }
  QPalette::ColorRole back = QPalette::Window, fore = QPalette::WindowText;
  if (def.kind == Kind::TextBox) back = QPalette::Base, fore = QPalette::Text;
  if (def.kind == Kind::Button) back = QPalette::Button, fore = QPalette::ButtonText;
  QPalette pal = w->palette();
  const auto set = [&](QPalette::ColorRole role, std::uint32_t colour) {
    if (all || isSystemColour(colour)) pal.setColor(role, vbColor(colour));
  };
  if (def.fore) set(fore, *def.fore);
  if (def.back) set(back, *def.back);
  // A text left to the desktop on a ground the definition fixes: a dark desktop's light text
  // would vanish on the game's light grounds. Worked out again whenever the desktop changes.
  if (!def.fore && def.kind != Kind::PictureBox) {
    if (const std::optional<std::uint32_t> ground = groundOf(control)) {
      const QPalette desktop = QApplication::palette(w);
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, fore, readableText(desktop.color(group, fore), vbColor(*ground)));
      }
    }
  }
  w->setPalette(pal);
}

QWidget* Form::create(const ControlDef& def) {
  QWidget* w = nullptr;
  const QString text = QString::fromUtf8(def.text);
  switch (def.kind) {
    case Kind::Label: {
      auto* label = new LabelControl(text, this);
      // A label writes its text from the top, whatever its height.
      label->setAlignment((alignmentOf(def.flags) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
      if (def.flags & kBorder) label->setFrameStyle(QFrame::Box | QFrame::Plain);
      w = label;
      break;
    }
    case Kind::TextBox: {
      auto* box = new TextBoxControl(text, this);
      // The game's text boxes hold a text of any length, a long name included.
      box->setMaxLength(std::numeric_limits<int>::max());
      box->setReadOnly(def.flags & kLocked);
      box->setFrame(def.flags & kBorder);
      box->setAlignment(alignmentOf(def.flags));
      box->setTextMargins(0, 0, 0, 0);
      w = box;
      break;
    }
    case Kind::Button:
      w = new QPushButton(text, this);
      break;
    case Kind::Image:
      w = new ImageControl(this, def.flags & kStretch);
      break;
    case Kind::Shape:
    case Kind::RoundShape:
      w = new ShapeControl(this, def.kind, def.back, def.borderColour, def.borderWidth);
      break;
    case Kind::Line: {
      // left, top, width, height hold x1, y1, x2, y2.
      const QPoint a(px(def.left), px(def.top)), b(px(def.width), px(def.height));
      const int pad = def.borderWidth;
      QRect box = QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad);
      auto* line = new ShapeControl(this, Kind::Line, std::nullopt, def.borderColour.value_or(0),
                                    def.borderWidth, QLineF(a - box.topLeft(), b - box.topLeft()));
      line->setGeometry(box);
      w = line;
      break;
    }
    case Kind::PictureBox:
      w = new QWidget(this);
      break;
  }
  if (def.kind == Kind::Label || def.kind == Kind::TextBox || def.kind == Kind::Button ||
      def.kind == Kind::PictureBox) {
    // A text box paints its own background; a transparent label paints none.
    if (def.back && def.kind != Kind::TextBox) w->setAutoFillBackground(true);
    if (def.flags & kTransparent) w->setAutoFillBackground(false);
  }
  w->setObjectName(def.name);
  if (def.kind != Kind::Line) w->setGeometry(pxRect(def.left, def.top, def.width, def.height));
  w->setFont(forms::font(def.font.face, def.font.points, def.font.bold, def.font.italic));
  if (def.flags & kNoTabStop) w->setFocusPolicy(Qt::NoFocus);
  w->setVisible(!(def.flags & kHidden));
  built_.push_back({w, def});
  return w;
}

}  // namespace zm::forms
