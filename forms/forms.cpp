// The forms toolkit: twips geometry, controls built from a definition table, window centring.
#include "forms/forms.h"

#include <QGuiApplication>
#include <QIcon>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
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

void registerFontSubstitutions() {
  QFont::insertSubstitution(kGothic, "IPAPGothic");
  QFont::insertSubstitution(kMincho, "IPAPMincho");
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

void LabelControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  const QRect area = contentsRect();
  const QFontMetrics metrics(font());
  // Lines stand one em apart, the em box holding both the ascent and the descent.
  const int em = QFontInfo(font()).pixelSize();
  const int baseline = em * metrics.ascent() / std::max(1, metrics.ascent() + metrics.descent());
  p.setPen(palette().color(foregroundRole()));
  p.setFont(font());
  p.setClipRect(area);
  int top = area.top();
  for (const QString& line : wrappedLines()) {
    const int lineWidth = metrics.horizontalAdvance(line);
    int left = area.left();
    if (alignment() & Qt::AlignHCenter) left += (area.width() - lineWidth) / 2;
    if (alignment() & Qt::AlignRight) left += area.width() - lineWidth;
    p.drawText(left, top + baseline, line);
    top += em;
    if (top >= area.bottom()) break;
  }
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
    for (const auto& [control, spec] : systemColoured_) {
      if (control) applyColours(control, spec);
    }
  }
  // The window manager tells the frame's size only once the window is on screen.
  if (centreWhenFramed_ && isVisible() && frameGeometry().size() != size()) {
    centre();
    centreWhenFramed_ = false;
  }
  return handled;
}

void Form::build(std::span<const ControlSpec> controls) {
  // Each new control goes to the back, so the first of the table stays in front.
  for (const ControlSpec& spec : controls) addControl(spec)->lower();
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

void Form::applyColours(QWidget* w, const ControlSpec& spec) {
  QPalette::ColorRole back = QPalette::Window, fore = QPalette::WindowText;
  if (spec.kind == Kind::TextBox) back = QPalette::Base, fore = QPalette::Text;
  if (spec.kind == Kind::Button) back = QPalette::Button, fore = QPalette::ButtonText;
  QPalette pal = w->palette();
  if (spec.fore) pal.setColor(fore, vbColor(*spec.fore));
  if (spec.back) pal.setColor(back, vbColor(*spec.back));
  w->setPalette(pal);
}

QWidget* Form::addControl(const ControlSpec& spec) {
  QWidget* w = nullptr;
  const QString text = QString::fromUtf8(spec.text);
  switch (spec.kind) {
    case Kind::Label: {
      auto* label = new LabelControl(text, this);
      // A label writes its text from the top, whatever its height.
      label->setAlignment((alignmentOf(spec.flags) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
      if (spec.flags & kBorder) label->setFrameStyle(QFrame::Box | QFrame::Plain);
      w = label;
      break;
    }
    case Kind::TextBox: {
      auto* box = new QLineEdit(text, this);
      // The game's text boxes hold a text of any length, a long name included.
      box->setMaxLength(std::numeric_limits<int>::max());
      box->setReadOnly(spec.flags & kLocked);
      box->setFrame(spec.flags & kBorder);
      box->setAlignment(alignmentOf(spec.flags));
      box->setTextMargins(0, 0, 0, 0);
      w = box;
      break;
    }
    case Kind::Button:
      w = new QPushButton(text, this);
      break;
    case Kind::Image:
      w = new ImageControl(this, spec.flags & kStretch);
      break;
    case Kind::Shape:
    case Kind::RoundShape:
      w = new ShapeControl(this, spec.kind, spec.back, spec.borderColour, spec.borderWidth);
      break;
    case Kind::Line: {
      // left, top, width, height hold x1, y1, x2, y2.
      const QPoint a(px(spec.left), px(spec.top)), b(px(spec.width), px(spec.height));
      const int pad = spec.borderWidth;
      QRect box = QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad);
      auto* line = new ShapeControl(this, Kind::Line, std::nullopt, spec.borderColour.value_or(0),
                                    spec.borderWidth, QLineF(a - box.topLeft(), b - box.topLeft()));
      line->setGeometry(box);
      w = line;
      break;
    }
    case Kind::PictureBox:
      w = new QWidget(this);
      break;
  }
  // Shapes and lines draw their own colours; the other controls take them from their palette.
  if (spec.kind == Kind::Label || spec.kind == Kind::TextBox || spec.kind == Kind::Button ||
      spec.kind == Kind::PictureBox) {
    applyColours(w, spec);
    // A text box paints its own background; a transparent label paints none.
    if (spec.back && spec.kind != Kind::TextBox) w->setAutoFillBackground(true);
    if (spec.flags & kTransparent) w->setAutoFillBackground(false);
    if (isSystemColour(spec.fore) || isSystemColour(spec.back)) {
      systemColoured_.emplace_back(w, spec);
    }
  }
  w->setObjectName(spec.name);
  if (spec.kind != Kind::Line) w->setGeometry(pxRect(spec.left, spec.top, spec.width, spec.height));
  w->setFont(forms::font(spec.font.face, spec.font.points, spec.font.bold, spec.font.italic));
  if (spec.flags & kNoTabStop) w->setFocusPolicy(Qt::NoFocus);
  w->setVisible(!(spec.flags & kHidden));
  w->raise();
  return w;
}

}  // namespace zm::forms
