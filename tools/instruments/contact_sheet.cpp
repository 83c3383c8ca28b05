// Renders every picture of the sprite bank at 8x onto one PNG, for looking them over.
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

#include "forms/forms.h"
#include "roster/sprite_bank.h"

namespace {

constexpr int kZoom = 8;
// Each cell is 256 pixels square, which is room for a 32-pixel picture drawn at kZoom.
constexpr int kCell = 32 * kZoom;
constexpr int kGap = 12;
constexpr int kLabel = 110;  // left margin for the job names
// The bank window's own colour, 0x0080FF80, behind every picture.
constexpr std::uint32_t kBankColour = 0x0080FF80;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet OUTPUT.png\n");
    return 2;
  }
  // This runs before QGuiApplication is built, because the platform is read from this variable at
  // construction. The offscreen platform is set only when none is given, so the tool runs without
  // a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const zm::SpriteBank& bank = zm::SpriteBank::FChara();
  using zm::Picture;
  const std::vector<std::pair<const char*, QPixmap>> others = {
      {"JIKKYO(0)", bank.JIKKYO(0)},
      {"JIKKYO(1)", bank.JIKKYO(1)},
      {"start", bank.picture(Picture::CommentatorStart)},
      {"magistrate", bank.picture(Picture::Magistrate)},
      {"arrow", bank.picture(Picture::Arrow)},
      {"arrow 16", bank.picture(Picture::ArrowSmall)},
      {"light", bank.picture(Picture::Light)},
      {"light 16", bank.picture(Picture::LightSmall)},
      {"beam", bank.picture(Picture::Beam)},
      {"icon", bank.picture(Picture::Icon)},
  };
  const QPixmap& background = bank.picture(Picture::Background);

  // Columns as in the bank: East poses 0..3, a gap, West poses 0..3; one row a job.
  const int columnsWidth = kLabel + 8 * (kCell + kGap) + 3 * kGap;
  // The 40 pixels at the top hold the pose headings drawn at y = 28.
  const int fightersHeight = zm::kJobCount * (kCell + kGap) + 40;
  const int othersPerRow = 8;
  // This is a ceiling division: ten other pictures with eight per row give (10 + 7) / 8 = 2 rows.
  const int othersRows = (static_cast<int>(others.size()) + othersPerRow - 1) / othersPerRow;
  // Each row of other pictures is 24 pixels taller than a fighter row, to leave room for the label
  // above each cell.
  const int height = fightersHeight + othersRows * (kCell + kGap + 24) + background.height() + 40;
  QImage sheet(columnsWidth, height, QImage::Format_RGB32);
  sheet.fill(QColor(60, 60, 60));
  QPainter p(&sheet);
  // With smoothing off, each source pixel scales up to a hard-edged 8 × 8 block.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.setPen(Qt::white);
  p.setFont(QFont(QStringLiteral("IPAPGothic"), 14));

  auto cellX = [](int column) {
    // For example, column 4 sits at 110 + 4 × 268 + 36 = 1218. Only columns 4 to 7 get the extra
    // gap.
    return kLabel + column * (kCell + kGap) + (column >= 4 ? 3 * kGap : 0);
  };
  const char* poses[] = {"standing", "attacking", "hit", "off balance"};
  for (int column = 0; column < 8; ++column)
    p.drawText(cellX(column), 28,
               QString::fromLatin1(column < 4 ? "East " : "West ") + poses[column % 4]);
  for (int job = 0; job < zm::kJobCount; ++job) {
    const int y = 40 + job * (kCell + kGap);
    p.drawText(8, y + kCell / 2, QString::fromUtf8(zm::kJobNames[job]));
    for (int column = 0; column < 8; ++column) {
      const QRect cell(cellX(column), y, kCell, kCell);
      p.fillRect(cell, zm::forms::vbColor(kBankColour));
      // The column chooses both side and pose: column 6 is West, pose 6 % 4 = 2.
      const QPixmap& pic = bank.fighter(column < 4 ? zm::kEast : zm::kWest, job, column % 4);
      // The target rectangle is the picture's own size times 8, anchored at the cell corner. A
      // picture larger than 32 pixels is therefore drawn past its cell.
      p.drawPixmap(QRect(cell.topLeft(), pic.size() * kZoom), pic);
    }
  }
  int y = fightersHeight;
  for (std::size_t i = 0; i < others.size(); ++i) {
    const int column = static_cast<int>(i) % othersPerRow;
    const int row = static_cast<int>(i) / othersPerRow;
    // The 24 added to each row's top leaves space for the label drawn 6 pixels above the cell.
    const QRect cell(cellX(column), y + row * (kCell + kGap + 24) + 24, kCell, kCell);
    p.drawText(cell.left(), cell.top() - 6, QString::fromLatin1(others[i].first));
    p.fillRect(cell, zm::forms::vbColor(kBankColour));
    p.drawPixmap(QRect(cell.topLeft(), others[i].second.size() * kZoom), others[i].second);
  }
  // The 20 is space between the last row and the background. The background is drawn unscaled,
  // with its left edge at the label margin.
  y += othersRows * (kCell + kGap + 24) + 20;
  p.drawPixmap(kLabel, y, background);
  p.end();
  if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
