// The game's pictures: their size, their colours, where they are see-through, how the West
// fighters come from the East ones, how the markers are shaped and lit, and the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include "roster/sprite_bank.h"

namespace zm {
namespace {

const QString kDir = QStringLiteral(":/pictures/");

// The 16 VGA colours.
const QSet<QRgb> kVga = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

int transparentPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) == 0;
  return n;
}

int transparentCorners(const QImage& image) {
  const int w = image.width() - 1, h = image.height() - 1;
  int n = 0;
  for (QPoint p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
    n += qAlpha(image.pixel(p)) == 0;
  return n;
}

QStringList drawnPictures() {
  SpriteBank::FChara();  // registers the embedded pictures
  return QDir(kDir).entryList({QStringLiteral("*.xpm")}, QDir::Files, QDir::Name);
}

TEST(Pictures, EveryDrawnPictureHasItsSizeThePaletteAndItsTransparency) {
  const QStringList files = drawnPictures();
  ASSERT_FALSE(files.isEmpty());
  const QSet<QString> opaque = {"jikkyo_0.xpm", "jikkyo_1.xpm", "jikkyo_start.xpm", "icon.xpm"};
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QImage image = argb(QImage(kDir + file));
    ASSERT_FALSE(image.isNull());
    const int side = file.endsWith(QStringLiteral("_16.xpm")) ? 16 : 32;
    EXPECT_EQ(image.size(), QSize(side, side));
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        if (qAlpha(c) == 0) continue;
        EXPECT_EQ(qAlpha(c), 255) << "half-transparent at " << x << "," << y;
        EXPECT_TRUE(kVga.contains(c | 0xff000000u))
            << "colour " << std::hex << c << " at " << std::dec << x << "," << y;
      }
    const int clear = transparentPixels(image);
    if (opaque.contains(file)) {
      EXPECT_EQ(clear, 0);
    } else {
      // A figure on a see-through ground: clear around it (the beam fills one corner, a
      // burst reaches into the edges), but something drawn.
      EXPECT_GE(transparentCorners(image), 2);
      EXPECT_GT(clear, image.width() * image.height() / 10);
      EXPECT_LT(clear, image.width() * image.height());
    }
  }
}

// The transformer attacks and loses balance with the country samurai's pictures, so these two
// have no file of their own: one would never be seen.
bool borrowed(int job, int pose) { return job == kTransformer && (pose == 1 || pose == 3); }

TEST(Pictures, EveryListedPictureFileIsDrawn) {
  const QStringList files = drawnPictures();
  for (const char* name : {"jikkyo_0", "jikkyo_1", "jikkyo_start", "magistrate", "arrow",
                           "arrow_16", "light", "light_16", "beam", "icon"})
    EXPECT_TRUE(files.contains(QString::fromLatin1(name) + ".xpm")) << name;
  for (int job = 0; job < kJobCount; ++job)
    for (int pose = 0; pose < 4; ++pose)
      EXPECT_EQ(files.contains(QStringLiteral("east_%1_%2.xpm").arg(job).arg(pose)),
                !borrowed(job, pose))
          << job << " " << pose;
}

// A strip of the colours that change sides, and one that does not, in known places.
TEST(Pictures, WestCopyIsMirroredWithTheWestColours) {
  const QRgb blue = qRgb(0, 0, 255), navy = qRgb(0, 0, 128), cyan = qRgb(0, 255, 255),
             teal = qRgb(0, 128, 128), yellow = qRgb(255, 255, 0), red = qRgb(255, 0, 0),
             maroon = qRgb(128, 0, 0), magenta = qRgb(255, 0, 255);
  QImage east(6, 2, QImage::Format_ARGB32);
  east.fill(Qt::transparent);
  const QRgb strip[] = {blue, navy, cyan, teal, yellow};
  for (int x = 0; x < 5; ++x) east.setPixel(x, 0, strip[x]);

  struct Expect {
    std::int16_t job;
    QRgb cyanBecomes, tealBecomes;
  };
  for (const Expect& e : {Expect{0, cyan, teal}, Expect{4, red, magenta}, Expect{5, red, teal},
                          Expect{7, red, teal}, Expect{10, red, teal}, Expect{9, cyan, teal}}) {
    SCOPED_TRACE(e.job);
    const QImage west = argb(westFromEast(east, e.job));
    ASSERT_EQ(west.size(), east.size());
    EXPECT_EQ(qAlpha(west.pixel(0, 0)), 0);  // the empty column moved to the left
    EXPECT_EQ(west.pixel(5, 0), red);
    EXPECT_EQ(west.pixel(4, 0), maroon);
    EXPECT_EQ(west.pixel(3, 0), e.cyanBecomes);
    EXPECT_EQ(west.pixel(2, 0), e.tealBecomes);
    EXPECT_EQ(west.pixel(1, 0), yellow);
    EXPECT_EQ(transparentPixels(west), 7);
  }
}

// Every fighter of the bank is its East file, and the West one its own file where one is
// drawn, otherwise the East one turned round in the West colours (checked above).
TEST(Pictures, BankWestFightersAreTheEastOnesTurnedRoundUnlessDrawnApart) {
  const SpriteBank& bank = SpriteBank::FChara();
  for (int job = 0; job < kJobCount; ++job)
    for (int pose = 0; pose < 4; ++pose) {
      SCOPED_TRACE(QStringLiteral("job %1 pose %2").arg(job).arg(pose).toStdString());
      const int source = borrowed(job, pose) ? 0 : job;
      const QString eastFile = kDir + QStringLiteral("east_%1_%2.xpm").arg(source).arg(pose);
      const QString westFile = kDir + QStringLiteral("west_%1_%2.xpm").arg(source).arg(pose);
      ASSERT_TRUE(QFile::exists(eastFile));
      const QImage east = argb(QImage(eastFile));
      EXPECT_EQ(argb(bank.fighter(kEast, job, pose).toImage()), east);
      const QImage west =
          QFile::exists(westFile) ? argb(QImage(westFile)) : argb(westFromEast(east, source));
      EXPECT_EQ(argb(bank.fighter(kWest, job, pose).toImage()), west);
    }
}

// A West file is read only where the bank reads an East one.
TEST(Pictures, WestFilesAreDrawnForAPoseThatExistsInTheEast) {
  for (const QString& file : drawnPictures()) {
    if (!file.startsWith(QStringLiteral("west_"))) continue;
    QString east = file;
    east.replace(0, 4, QStringLiteral("east"));
    EXPECT_TRUE(QFile::exists(kDir + east)) << file.toStdString();
  }
}

TEST(Pictures, EveryFighterEntryOfTheBankIsDrawn) {
  const SpriteBank& bank = SpriteBank::FChara();
  for (Side side : {kEast, kWest})
    for (int job = 0; job < kJobCount; ++job)
      for (int pose = 0; pose < 4; ++pose) {
        const QImage image = argb(bank.fighter(side, job, pose).toImage());
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_LT(transparentPixels(image), 32 * 32)
            << "side " << side << " job " << job << " pose " << pose << " is empty";
      }
}

// The markers above a fighter, at both sizes.
const char* const kArrows[] = {"arrow.xpm", "arrow_16.xpm"};
const char* const kBulbs[] = {"light.xpm", "light_16.xpm"};

QImage marker(const char* file) {
  SpriteBank::FChara();
  return argb(QImage(kDir + QString::fromLatin1(file)));
}

bool inside(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// The arrow's face is what is neither see-through nor navy: the white and silver checker and
// the blue highlight. Navy is its outline and its extruded side.
bool face(const QImage& arrow, int x, int y) {
  if (!inside(arrow, x, y)) return false;
  const QRgb c = arrow.pixel(x, y);
  return qAlpha(c) != 0 && (c | 0xff000000u) != qRgb(0, 0, 128);
}

// The arrow points straight down its shaft: the head spreads as far on each side and its tip
// sits under the shaft's middle, whatever the navy side adds on the left.
TEST(Pictures, ArrowFaceIsEvenAboutItsShaftAndItsSideOnTheLeft) {
  for (const char* file : kArrows) {
    SCOPED_TRACE(file);
    const QImage arrow = marker(file);
    int top = 0;
    while (top < arrow.height() && !face(arrow, arrow.width() / 2, top)) ++top;
    ASSERT_LT(top, arrow.height());
    int left = arrow.width() / 2, right = left;
    while (face(arrow, left - 1, top)) --left;
    while (face(arrow, right + 1, top)) ++right;
    const int twiceMiddle = left + right;  // the shaft's middle, doubled to stay whole
    QString uneven;
    int navyLeft = 0, navyRight = 0;
    for (int y = 0; y < arrow.height(); ++y) {
      int first = -1, last = -1;
      bool even = true;
      for (int x = 0; x < arrow.width(); ++x) {
        if (face(arrow, x, y)) {
          if (first < 0) first = x;
          last = x;
        }
        even = even && face(arrow, x, y) == face(arrow, twiceMiddle - x, y);
        if (qAlpha(arrow.pixel(x, y)) != 0 && !face(arrow, x, y))
          (2 * x < twiceMiddle ? navyLeft : navyRight) += 1;
      }
      if (!even) uneven += QStringLiteral(" %1 (x %2 to %3)").arg(y).arg(first).arg(last);
    }
    EXPECT_TRUE(uneven.isEmpty()) << "rows whose face is not even about the shaft's middle "
                                  << twiceMiddle / 2.0 << ":" << uneven.toStdString();
    EXPECT_GT(navyLeft, navyRight) << "navy: " << navyLeft << " left, " << navyRight << " right";
  }
}

// Light falls from the upper left: the blue highlight runs along the edges that face up or
// left, and never down the head's lower-left edge, where the face meets its navy side.
TEST(Pictures, ArrowHighlightLiesOnlyAlongItsUpperLeftEdges) {
  const QRgb blue = qRgb(0, 0, 255);
  for (const char* file : kArrows) {
    SCOPED_TRACE(file);
    const QImage arrow = marker(file);
    int highlight = 0;
    QString within, lowerLeft;
    for (int y = 0; y < arrow.height(); ++y)
      for (int x = 0; x < arrow.width(); ++x) {
        if (arrow.pixel(x, y) != blue) continue;
        ++highlight;
        const bool up = !face(arrow, x, y - 1), leftward = !face(arrow, x - 1, y),
                   down = !face(arrow, x, y + 1);
        const QString at = QStringLiteral(" %1,%2").arg(x).arg(y);
        if (!up && !leftward) within += at;
        if (leftward && down && !up) lowerLeft += at;
      }
    EXPECT_TRUE(within.isEmpty()) << "blue within the face at" << within.toStdString();
    EXPECT_TRUE(lowerLeft.isEmpty()) << "blue on the lower-left edge at" << lowerLeft.toStdString();
    EXPECT_GT(highlight, arrow.width() / 2);
  }
}

const QPoint kAround[] = {QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0),
                          QPoint(1, 0),   QPoint(-1, 1), QPoint(0, 1),  QPoint(1, 1)};

bool black(const QImage& image, QPoint p) {
  return inside(image, p.x(), p.y()) && image.pixel(p) == qRgb(0, 0, 0);
}

// The bulb itself: its glass, filament and base, in colour.
bool coloured(const QImage& image, QPoint p) {
  return inside(image, p.x(), p.y()) && qAlpha(image.pixel(p)) != 0 && !black(image, p);
}

// The outline is the black that borders the bulb's colours, corner to corner included.
bool outline(const QImage& image, QPoint p) {
  if (!black(image, p)) return false;
  for (QPoint d : kAround)
    if (coloured(image, p + d)) return true;
  return false;
}

// The bulb's black outline shuts its glass and base in, and its six rays stand apart from it
// (no ray pixel touches the outline, even corner to corner), spread all round it.
TEST(Pictures, BulbOutlineIsClosedAndItsSixRaysStandClearAllRound) {
  for (const char* file : kBulbs) {
    SCOPED_TRACE(file);
    const QImage bulb = marker(file);
    QString open, touching;
    QPointF outlineSum;
    int outlinePixels = 0;
    std::vector<QPoint> rays;
    for (int y = 0; y < bulb.height(); ++y)
      for (int x = 0; x < bulb.width(); ++x) {
        const QPoint p(x, y);
        const QString at = QStringLiteral(" %1,%2").arg(x).arg(y);
        if (coloured(bulb, p)) {
          for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            if (!coloured(bulb, p + d) && !black(bulb, p + d)) open += at;
        } else if (outline(bulb, p)) {
          outlineSum += p;
          ++outlinePixels;
        } else if (black(bulb, p)) {
          rays.push_back(p);
          for (QPoint d : kAround)
            if (outline(bulb, p + d)) touching += at;
        }
      }
    EXPECT_TRUE(open.isEmpty()) << "the bulb is open beside" << open.toStdString();
    EXPECT_TRUE(touching.isEmpty()) << "rays touch the outline at" << touching.toStdString();

    // The rays, each a piece of black pixels joined corner to corner.
    std::vector<std::vector<QPoint>> pieces;
    std::vector<bool> taken(rays.size(), false);
    for (std::size_t start = 0; start < rays.size(); ++start) {
      if (taken[start]) continue;
      taken[start] = true;
      std::vector<QPoint> piece{rays[start]};
      for (std::size_t i = 0; i < piece.size(); ++i)
        for (std::size_t j = 0; j < rays.size(); ++j)
          if (!taken[j] && std::abs(rays[j].x() - piece[i].x()) <= 1 &&
              std::abs(rays[j].y() - piece[i].y()) <= 1) {
            taken[j] = true;
            piece.push_back(rays[j]);
          }
      pieces.push_back(piece);
    }
    ASSERT_EQ(pieces.size(), 6u);
    ASSERT_GT(outlinePixels, 0);
    const QPointF centre = outlineSum / outlinePixels;
    std::vector<double> angles;
    for (const auto& piece : pieces) {
      QPointF sum;
      for (QPoint p : piece) sum += p;
      const QPointF to = sum / double(piece.size()) - centre;
      angles.push_back(std::atan2(-to.y(), to.x()) * 180 / std::numbers::pi);
    }
    std::sort(angles.begin(), angles.end());
    angles.push_back(angles.front() + 360);
    for (std::size_t i = 1; i < angles.size(); ++i)
      EXPECT_LT(angles[i] - angles[i - 1], 100) << "no ray between " << std::lround(angles[i - 1])
                                                << " and " << std::lround(angles[i]) << " degrees";
  }
}

TEST(Pictures, BackgroundIsA256ColourCherryBlossomPaper) {
  SpriteBank::FChara();
  const QImage background(kDir + QStringLiteral("background.png"));
  ASSERT_FALSE(background.isNull());
  EXPECT_EQ(background.size(), QSize(640, 480));
  EXPECT_EQ(background.format(), QImage::Format_Indexed8);
  EXPECT_LE(background.colorCount(), 256);
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < background.height(); ++y)
    for (int x = 0; x < background.width(); ++x) {
      const QRgb c = background.pixel(x, y);
      sum[0] += qRed(c), sum[1] += qGreen(c), sum[2] += qBlue(c);
    }
  const double n = 640.0 * 480.0;
  EXPECT_NEAR(sum[0] / n, 238, 5);
  EXPECT_NEAR(sum[1] / n, 205, 5);
  EXPECT_NEAR(sum[2] / n, 214, 5);
  // The bank hands out the same picture.
  EXPECT_EQ(SpriteBank::FChara().picture(Picture::Background).size(), QSize(640, 480));
}

}  // namespace
}  // namespace zm
