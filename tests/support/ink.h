// Where a control's text falls when it is drawn: a paint device that draws nothing and writes
// down, for each run of text, where its glyphs fall and the clip it was drawn within, all in
// the control's pixels.
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTextItem>
#include <QWidget>
#include <vector>

namespace zm::test {

// One run of text as drawn.
struct InkRun {
  QString text;
  QRectF outline;  // the bounds of the glyphs' outlines
  QRect pixels;    // the pixels the glyphs cover when drawn with nothing cut away
  QRectF clip;     // the clip in effect, the control's own area included
};

class InkEngine final : public QPaintEngine {
 public:
  InkEngine() : QPaintEngine(AllFeatures) {}

  bool begin(QPaintDevice*) override {
    clipOn_ = false;
    clip_ = {};
    transform_ = {};
    return true;
  }
  bool end() override { return true; }

  // A clip reaches the engine in the painter's coordinates of the moment; it is kept in the
  // device's, as the glyphs are.
  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags dirty = state.state();
    if (dirty & DirtyTransform) transform_ = state.transform();
    if (dirty & DirtyClipEnabled) clipOn_ = state.isClipEnabled();
    if (!(dirty & (DirtyClipRegion | DirtyClipPath))) return;
    QPainterPath area;
    if (dirty & DirtyClipPath) {
      area = state.clipPath();
    } else {
      area.addRegion(state.clipRegion());
    }
    area = transform_.map(area);
    switch (state.clipOperation()) {
      case Qt::NoClip:
        clipOn_ = false;
        clip_ = {};
        break;
      case Qt::ReplaceClip:
        clip_ = area;
        clipOn_ = true;
        break;
      case Qt::IntersectClip:
        clip_ = clipOn_ ? clip_.intersected(area) : area;
        clipOn_ = true;
        break;
    }
  }

  // The base class turns the glyphs into one outline and fills it: the outline comes back
  // through drawPath, placed where the text stands.
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const std::size_t before = runs.size();
    text_ = item.text();
    inText_ = true;
    QPaintEngine::drawTextItem(at, item);
    inText_ = false;
    if (runs.size() != before) runs.back().pixels = pixelsOf(at, item, runs.back().outline);
  }
  void drawPath(const QPainterPath& path) override {
    if (inText_) runs.push_back({text_, transform_.map(path).boundingRect(), {}, clip()});
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  Type type() const override { return User; }

  std::vector<InkRun> runs;

 private:
  QRectF clip() const {
    QRectF area = systemClip().boundingRect();
    if (clipOn_) area &= clip_.boundingRect();
    return area;
  }

  // The same glyphs drawn as the screen draws them (hinted, antialiased), unclipped, on a
  // canvas around their outline.
  QRect pixelsOf(const QPointF& at, const QTextItem& item, const QRectF& outline) const {
    constexpr int kMargin = 4;
    const QRect area = outline.toAlignedRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    QImage canvas(area.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
      QPainter p(&canvas);
      p.setRenderHints(painter()->renderHints());
      p.setTransform(transform_ * QTransform::fromTranslate(-area.left(), -area.top()));
      p.setPen(Qt::black);
      p.drawTextItem(at, item);
    }
    QRect covered;
    for (int y = 0; y < canvas.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
      for (int x = 0; x < canvas.width(); ++x) {
        if (qAlpha(line[x]) != 0) covered |= QRect(x, y, 1, 1);
      }
    }
    return covered.translated(area.topLeft());
  }

  QTransform transform_;
  QPainterPath clip_;
  bool clipOn_ = false;
  bool inText_ = false;
  QString text_;
};

// A device the size of one control, with the control's resolution, so that its fonts measure
// as on screen.
class InkDevice final : public QPaintDevice {
 public:
  explicit InkDevice(const QWidget& control) : control_(control) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<InkRun>& runs() { return engine_.runs; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return control_.width();
      case PdmHeight:
        return control_.height();
      case PdmWidthMM:
        return control_.widthMM();
      case PdmHeightMM:
        return control_.heightMM();
      case PdmNumColors:
        return control_.colorCount();
      case PdmDepth:
        return control_.depth();
      case PdmDpiX:
        return control_.logicalDpiX();
      case PdmDpiY:
        return control_.logicalDpiY();
      case PdmPhysicalDpiX:
        return control_.physicalDpiX();
      case PdmPhysicalDpiY:
        return control_.physicalDpiY();
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return devicePixelRatioFScale();
    }
    return QPaintDevice::metric(metric);
  }

 private:
  const QWidget& control_;
  mutable InkEngine engine_;
};

// Every run of text that `control` draws as it stands now.
inline std::vector<InkRun> textRunsDrawnBy(QWidget& control) {
  InkDevice device(control);
  control.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  return device.runs();
}

}  // namespace zm::test
