// The three picture selectors: which bank picture lands in which image, and which calls leave
// every image as it was.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <memory>
#include <ostream>

#include "roster/sprite_bank.h"

namespace zm {
namespace {

// Names which of Charaset, Charaset0 and Charaset1 a row calls; PrintTo's name table must follow
// this order.
enum class Selector { Desk, Portrait, Stage };
// Indexes images_, one for each image a selector can touch; kTargets counts them and also serves
// as the no-change mark.
enum Target { JobImage, Himage, Nimage, HImage1, NImage1, kTargets };

struct Case {
  Selector selector;
  std::int16_t I, CODE, S;
  int target;     // kTargets: no image changes
  Side side = 0;  // the bank picture expected in the target
  std::int16_t job = 0, pose = 0;
};

// Names each table row in GoogleTest's failure output by the function called and its three
// arguments.
void PrintTo(const Case& c, std::ostream* os) {
  static const char* const names[] = {"Charaset", "Charaset0", "Charaset1"};
  *os << names[static_cast<int>(c.selector)] << "(" << c.I << "," << c.CODE << "," << c.S << ")";
}

class Selectors : public ::testing::TestWithParam<Case> {
 protected:
  // Every image starts with the same sentinel pixmap, so an image whose cache key still matches it
  // afterwards was left alone.
  void SetUp() override {
    sentinel_ = QPixmap(7, 7);
    sentinel_.fill(Qt::darkCyan);
    for (auto& image : images_) {
      image = std::make_unique<forms::ImageControl>(nullptr);
      image->setPicture(sentinel_);
    }
  }
  // Hands each selector only the images it takes: one for the desk, and the H and N pair for the
  // portrait and the stage.
  void call(const Case& c) {
    switch (c.selector) {
      case Selector::Desk:
        Charaset(c.I, c.CODE, c.S, *images_[JobImage]);
        break;
      case Selector::Portrait:
        Charaset0(c.I, c.CODE, c.S, *images_[Himage], *images_[Nimage]);
        break;
      case Selector::Stage:
        Charaset1(c.I, c.CODE, c.S, *images_[HImage1], *images_[NImage1]);
        break;
    }
  }
  QPixmap sentinel_;
  std::unique_ptr<forms::ImageControl> images_[kTargets];
};

// Cache keys are compared, so the target must hold the bank's own pixmap rather than a redraw that
// only looks equal, and every other image must still be the sentinel.
TEST_P(Selectors, FillOnlyTheirTargetWithTheBankPicture) {
  const Case c = GetParam();
  call(c);
  const SpriteBank& bank = SpriteBank::FChara();
  for (int t = 0; t < kTargets; ++t) {
    const QPixmap& shown = images_[t]->picture();
    if (t == c.target) {
      EXPECT_EQ(shown.cacheKey(), bank.fighter(c.side, c.job, c.pose).cacheKey()) << "target " << t;
      EXPECT_NE(shown.cacheKey(), sentinel_.cacheKey());
    } else {
      EXPECT_EQ(shown.cacheKey(), sentinel_.cacheKey()) << "image " << t << " changed";
    }
  }
}

// No image index equals kTargets, so a kNone row expects every image to keep the sentinel.
constexpr int kNone = kTargets;
INSTANTIATE_TEST_SUITE_P(
    Table, Selectors,
    ::testing::Values(
        // The rows that do something.
        Case{Selector::Desk, 1, 4, 0, JobImage, 1, 4, 0},
        Case{Selector::Desk, 2, 9, 0, JobImage, 2, 9, 0},
        Case{Selector::Portrait, 1, 3, 0, Himage, 1, 3, 0},
        Case{Selector::Portrait, 2, 10, 0, Nimage, 2, 10, 0},
        Case{Selector::Stage, 2, 4, 1, NImage1, 2, 4, 1},
        Case{Selector::Stage, 1, 9, 3, HImage1, 1, 9, 3},
        Case{Selector::Stage, 1, 6, 2, HImage1, 1, 6, 2},
        Case{Selector::Stage, 2, 0, 0, NImage1, 2, 0, 0},
        // The transformer attacks and loses balance with the country samurai's pictures.
        Case{Selector::Stage, 1, 10, 1, HImage1, 1, 0, 1},
        Case{Selector::Stage, 2, 10, 3, NImage1, 2, 0, 3},
        // Combinations outside the table change nothing.
        Case{Selector::Portrait, 1, 10, 2, kNone}, Case{Selector::Desk, 2, 3, 1, kNone},
        Case{Selector::Desk, 0, 1, 0, kNone}, Case{Selector::Desk, 3, 1, 0, kNone},
        Case{Selector::Portrait, 0, 2, 0, kNone}, Case{Selector::Portrait, 3, 2, 0, kNone},
        Case{Selector::Stage, 0, 5, 1, kNone}, Case{Selector::Stage, 3, 5, 0, kNone},
        Case{Selector::Stage, 1, 5, 4, kNone}, Case{Selector::Stage, 2, 5, -1, kNone}));

// Equal cache keys show that job 10 shares job 0's pixmaps for poses 1 and 3 on both sides, while
// its poses 0 and 2 are pictures of its own.
TEST(SpriteBank, TransformerRepeatsTheSamuraisPicturesAndNothingElse) {
  const SpriteBank& bank = SpriteBank::FChara();
  for (Side side : {kEast, kWest}) {
    for (std::int16_t pose : {1, 3})
      EXPECT_EQ(bank.fighter(side, 10, pose).cacheKey(), bank.fighter(side, 0, pose).cacheKey());
    for (std::int16_t pose : {0, 2})
      EXPECT_NE(bank.fighter(side, 10, pose).cacheKey(), bank.fighter(side, 0, pose).cacheKey());
  }
}

TEST(SpriteBank, GivesEveryWindowItsIcon) {
  const QImage icon =
      SpriteBank::FChara().picture(Picture::Icon).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(icon.isNull());
  // The forms' shared icon and the application icon must both give exactly the bank's icon pixels
  // at its size, compared in ARGB32 so the pixel format does not count.
  for (const QIcon& given : {forms::sharedIcon(), QGuiApplication::windowIcon()}) {
    EXPECT_EQ(given.pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32), icon);
  }
}

}  // namespace
}  // namespace zm
