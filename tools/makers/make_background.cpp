// Draws the 640 x 480 cherry-blossom washi background and writes it as a 256-colour PNG.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The motif is drawn on one quarter and repeated, so it shows about twice each way.
constexpr int kTileW = kWidth / 2;
// A tile is 320 × 240, so the sheet holds a 2 × 2 grid of it.
constexpr int kTileH = kHeight / 2;

const QColor kPaper(240, 207, 215);
const QColor kLine(228, 182, 198);
const QColor kPetal(255, 255, 255);
const QColor kShade(214, 198, 228);
const QColor kHeart(226, 150, 186);
const QColor kTwig(146, 128, 156);
const QColor kBud(222, 140, 178);

// The generator's raw output scaled by hand, so the picture is the same on every library.
class Dice {
 public:
  // This keeps the top 53 bits of the 64-bit output and multiplies by 2^-53, giving a value in [0,
  // 1) that is then stretched to [lo, hi). The seed is fixed, so the picture depends on the order
  // of dice calls: adding a call anywhere shifts every value drawn after it.
  double operator()(double lo, double hi) { return lo + (hi - lo) * ((gen_() >> 11) * 0x1p-53); }

 private:
  std::mt19937_64 gen_{20261214};
};

// Draws at p and at its copies one tile over, so the motif wraps seamlessly.
template <typename Draw>
void tiled(QPainter& painter, QPointF p, Draw draw) {
  // This loop draws 4 × 4 copies, with offsets of -1 to 2 tiles. They cover the two tiles each way
  // plus one on every side, so a shape near a tile edge also spills in from its neighbour.
  for (int ty = -1; ty <= 2; ++ty)
    for (int tx = -1; tx <= 2; ++tx) draw(painter, p + QPointF(tx * kTileW, ty * kTileH));
}

void blossom(QPainter& painter, QPointF c, double r, double turn) {
  QPainterPath petals;
  for (int i = 0; i < 5; ++i) {
    // The five petals are 72° apart, and the whole flower is turned by turn.
    const double a = turn + i * 2 * M_PI / 5;
    QPainterPath petal;
    const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * r;
    const QPointF side(std::cos(a + M_PI / 2) * r * 0.42, std::sin(a + M_PI / 2) * r * 0.42);
    const QPointF notch = c + QPointF(std::cos(a), std::sin(a)) * r * 0.82;
    petal.moveTo(c);
    // Each petal runs out from the centre on one side and back on the other. The sides bulge 0.42
    // r sideways and meet at a notch at 0.82 r, short of the tip.
    petal.cubicTo(c + side + (tip - c) * 0.2, tip + side, notch);
    petal.cubicTo(tip - side, c - side + (tip - c) * 0.2, c);
    // The petals are united into one outline, so no edge is drawn where neighbouring petals
    // overlap.
    petals = petals.united(petal);
  }
  painter.setPen(QPen(kShade, 1.2));
  painter.setBrush(kPetal);
  painter.drawPath(petals);
  // Pale violet shading toward the heart of the flower.
  QRadialGradient shade(c, r * 0.75);
  shade.setColorAt(0.0, kShade);
  shade.setColorAt(1.0, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  // This second pass over the same outline lays a gradient that fades from the shade to
  // transparent at 0.75 r.
  painter.drawPath(petals);
  painter.setBrush(kHeart);
  painter.drawEllipse(c, r * 0.16, r * 0.16);
}

void twig(QPainter& painter, QPointF from, QPointF to, Dice& dice) {
  QPainterPath path(from);
  // This runs once per tiled copy, so each of the 16 copies gets its own bend and uses up two more
  // dice values.
  const QPointF mid = (from + to) / 2 + QPointF(dice(-8, 8), dice(-8, 8));
  path.quadTo(mid, to);
  painter.setPen(QPen(kTwig, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBud);
  painter.drawEllipse(to, 2.6, 3.4);
}

void petal(QPainter& painter, QPointF c, double angle) {
  painter.save();
  painter.translate(c);
  painter.rotate(angle);
  painter.setPen(QPen(kShade, 0.8));
  painter.setBrush(kPetal);
  painter.drawEllipse(QPointF(0, 0), 3.6, 2.0);
  painter.restore();
}

// Blends of the paper with each ink: what antialiased edges can take.
QVector<QRgb> palette() {
  // Six inks with 36 steps each give 216 entries; the 34 below bring the total to 250, which fits
  // the 256 colours of an 8-bit index. Step 0 of every ink is the paper itself.
  const std::vector<QColor> inks = {kLine, kPetal, kShade, kHeart, kTwig, kBud};
  QVector<QRgb> table;
  for (const QColor& ink : inks) {
    for (int i = 0; i < 36; ++i) {
      const double t = i / 35.0;
      table.push_back(qRgb(std::lround(kPaper.red() + (ink.red() - kPaper.red()) * t),
                           std::lround(kPaper.green() + (ink.green() - kPaper.green()) * t),
                           std::lround(kPaper.blue() + (ink.blue() - kPaper.blue()) * t)));
    }
  }
  // Between white and the violet shade, inside the flowers.
  for (int i = 1; i < 35; ++i) {
    const double t = i / 35.0;
    table.push_back(qRgb(std::lround(255 + (kShade.red() - 255) * t),
                         std::lround(255 + (kShade.green() - 255) * t),
                         std::lround(255 + (kShade.blue() - 255) * t)));
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_background OUTPUT.png\n");
    return 2;
  }
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kPaper);
  Dice dice;
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fine wavy lines of the paper.
    painter.setPen(QPen(kLine, 0.9));
    // Lines start at y = 3, 10, … up to 479, which makes 69 lines.
    for (int y0 = 3; y0 < kHeight; y0 += 7) {
      QPainterPath wave;
      const double phase = dice(0, 2 * M_PI);
      for (int x = 0; x <= kWidth; x += 2) {
        // Two sines of 1.6 and 0.8 pixels make each wave. Only the slower one has the line's
        // random phase.
        const QPointF p(x, y0 + 1.6 * std::sin(x / 11.0 + phase) + 0.8 * std::sin(x / 4.3));
        if (x == 0)
          wave.moveTo(p);
        else
          wave.lineTo(p);
      }
      painter.drawPath(wave);
    }
    // Scattered petals, then twigs, then the clusters of blossoms over them.
    for (int i = 0; i < 16; ++i) {
      // Petal positions are taken inside one tile, and tiled repeats them across the sheet.
      const QPointF p(dice(0, kTileW), dice(0, kTileH));
      const double angle = dice(0, 180);
      tiled(painter, p, [&](QPainter& pt, QPointF q) { petal(pt, q, angle); });
    }
    const std::vector<QPointF> clusters = {{70, 60}, {230, 45}, {160, 150}, {285, 195}, {40, 200}};
    for (const QPointF& c : clusters) {
      for (int i = 0; i < 3; ++i) {
        const double a = dice(0, 2 * M_PI), len = dice(22, 40);
        const QPointF end = c + QPointF(std::cos(a), std::sin(a)) * len;
        const QPointF from = c + QPointF(dice(-6, 6), dice(-6, 6));
        // Each copy's twig keeps the same offset, end - from, from its own starting point.
        tiled(painter, from, [&](QPainter& pt, QPointF q) { twig(pt, q, q + (end - from), dice); });
      }
      // Truncating a value in [4, 7) gives 4 to 6 blossoms.
      const int count = static_cast<int>(dice(4, 7));
      for (int i = 0; i < count; ++i) {
        const QPointF p = c + QPointF(dice(-22, 22), dice(-16, 16));
        const double r = dice(10, 15), turn = dice(0, 2 * M_PI);
        tiled(painter, p, [&](QPainter& pt, QPointF q) { blossom(pt, q, r, turn); });
      }
    }
  }
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const QRgb c = image.pixel(x, y);
      sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c);
    }
  // The sum covers every pixel, so the printed value is the mean colour of the antialiased RGB
  // image before it is reduced to the palette.
  const double n = double(kWidth) * kHeight;
  std::printf("average colour: red %.1f green %.1f blue %.1f\n", sum[0] / n, sum[1] / n,
              sum[2] / n);

  // With this flag pair, each pixel is mapped to its nearest palette colour with no dithering, so
  // flat paper stays one index.
  const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, palette(),
                                               Qt::ThresholdDither | Qt::AvoidDither);
  if (!indexed.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
