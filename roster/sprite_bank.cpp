// The sprite bank: loads every picture of the game from the embedded resource once, making the
// West fighters from the East ones, and the selectors that copy fighter pictures into images.
#include "roster/sprite_bank.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <tuple>

// Resources of a static library are registered by hand, outside any namespace.
static void registerPictureResource() { Q_INIT_RESOURCE(pictures); }

namespace zm {
namespace {

constexpr int kPoses = 4;
constexpr int kSmall = 16;
constexpr int kSprite = 32;

QString resourcePath(const QString& file) { return QStringLiteral(":/pictures/") + file; }

// A picture not drawn yet is an empty, transparent one of its size, so the game still runs.
QImage loadImage(const QString& file, QSize size) {
  QImage image(resourcePath(file));
  if (image.isNull()) {
    image = QImage(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
  }
  return image;
}

QString eastFile(int job, int pose) { return QStringLiteral("east_%1_%2.xpm").arg(job).arg(pose); }
QString westFile(int job, int pose) { return QStringLiteral("west_%1_%2.xpm").arg(job).arg(pose); }

}  // namespace

QImage westFromEast(const QImage& east, std::int16_t job) {
  // The East colours become the West ones: blue red and navy maroon for everyone; some jobs
  // also wear cyan (and the thief teal) that changes sides.
  std::map<QRgb, QRgb> swaps = {{qRgb(0, 0, 255), qRgb(255, 0, 0)},
                                {qRgb(0, 0, 128), qRgb(128, 0, 0)}};
  if (job == 4 || job == 5 || job == 7 || job == 10) swaps[qRgb(0, 255, 255)] = qRgb(255, 0, 0);
  if (job == 4) swaps[qRgb(0, 128, 128)] = qRgb(255, 0, 255);

  QImage west = east.convertToFormat(QImage::Format_ARGB32).mirrored(true, false);
  for (int y = 0; y < west.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(west.scanLine(y));
    for (int x = 0; x < west.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      auto swap = swaps.find(line[x] | 0xff000000u);
      if (swap != swaps.end()) line[x] = swap->second;
    }
  }
  return west;
}

struct SpriteBank::Pictures {
  // [side - 1][job][pose]
  std::array<std::array<std::array<QPixmap, kPoses>, kJobCount>, 2> fighters;
  std::array<QPixmap, 2> jikkyo;
  std::map<Picture, QPixmap> others;
};

SpriteBank& SpriteBank::FChara() {
  static SpriteBank bank;
  return bank;
}

SpriteBank::SpriteBank() : pictures_(new Pictures) {
  registerPictureResource();
  const QSize sprite(kSprite, kSprite);
  auto& f = pictures_->fighters;
  for (int job = 0; job < kJobCount; ++job) {
    for (int pose = 0; pose < kPoses; ++pose) {
      // The transformer attacks and loses balance as the country samurai does.
      if (job == kTransformer && (pose == 1 || pose == 3)) {
        f[0][job][pose] = f[0][0][pose];
        f[1][job][pose] = f[1][0][pose];
        continue;
      }
      const QImage east = loadImage(eastFile(job, pose), sprite);
      f[0][job][pose] = QPixmap::fromImage(east);
      const QString own = westFile(job, pose);
      f[1][job][pose] = QFile::exists(resourcePath(own))
                            ? QPixmap::fromImage(loadImage(own, sprite))
                            : QPixmap::fromImage(westFromEast(east, job));
    }
  }
  pictures_->jikkyo[0] = QPixmap::fromImage(loadImage(QStringLiteral("jikkyo_0.xpm"), sprite));
  pictures_->jikkyo[1] = QPixmap::fromImage(loadImage(QStringLiteral("jikkyo_1.xpm"), sprite));

  const std::array<std::tuple<Picture, const char*, QSize>, 9> others = {{
      {Picture::Background, "background.png", QSize(640, 480)},
      {Picture::Icon, "icon.xpm", sprite},
      {Picture::Magistrate, "magistrate.xpm", sprite},
      {Picture::Arrow, "arrow.xpm", sprite},
      {Picture::ArrowSmall, "arrow_16.xpm", QSize(kSmall, kSmall)},
      {Picture::Light, "light.xpm", sprite},
      {Picture::LightSmall, "light_16.xpm", QSize(kSmall, kSmall)},
      {Picture::CommentatorStart, "jikkyo_start.xpm", sprite},
      {Picture::Beam, "beam.xpm", sprite},
  }};
  for (const auto& [which, file, size] : others)
    pictures_->others[which] = QPixmap::fromImage(loadImage(QString::fromLatin1(file), size));

  // Every window of the game and the program itself wear the one icon.
  forms::sharedIcon() = QIcon(pictures_->others[Picture::Icon]);
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setWindowIcon(forms::sharedIcon());
}

const QPixmap& SpriteBank::fighter(Side side, std::int16_t job, std::int16_t pose) const {
  // Out of range is a caller's fault; it gets no picture rather than someone else's memory.
  static const QPixmap none;
  if (side < kEast || side > kWest || job < 0 || job >= kJobCount || pose < 0 || pose >= kPoses)
    return none;
  return pictures_->fighters[side - 1][job][pose];
}

const QPixmap& SpriteBank::JIKKYO(int index) const {
  static const QPixmap none;
  if (index < 0 || index > 1) return none;
  return pictures_->jikkyo[index];
}

const QPixmap& SpriteBank::picture(Picture which) const { return pictures_->others.at(which); }

void Charaset(std::int16_t I, std::int16_t CODE, std::int16_t S, forms::ImageControl& JobImage) {
  if ((I == kEast || I == kWest) && S == 0)
    JobImage.setPicture(SpriteBank::FChara().fighter(I, CODE, 0));
}

void Charaset0(std::int16_t I, std::int16_t CODE, std::int16_t S, forms::ImageControl& Himage,
               forms::ImageControl& Nimage) {
  if (S != 0) return;
  if (I == kEast) Himage.setPicture(SpriteBank::FChara().fighter(kEast, CODE, 0));
  if (I == kWest) Nimage.setPicture(SpriteBank::FChara().fighter(kWest, CODE, 0));
}

void Charaset1(std::int16_t I, std::int16_t CODE, std::int16_t S, forms::ImageControl& HImage1,
               forms::ImageControl& NImage1) {
  if (S < 0 || S >= kPoses) return;
  if (I == kEast) HImage1.setPicture(SpriteBank::FChara().fighter(kEast, CODE, S));
  if (I == kWest) NImage1.setPicture(SpriteBank::FChara().fighter(kWest, CODE, S));
}

}  // namespace zm
