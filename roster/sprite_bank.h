// The sprite bank FChara: every fighter picture by side, job and pose, the commentator frames
// and the other pictures of the game, loaded once and alive for the run; and the three
// selectors that copy a fighter picture into an image of the desk or the arena.
#pragma once

#include <QImage>
#include <QPixmap>
#include <cstdint>

#include "forms/forms.h"
#include "roster/jobs.h"
#include "roster/roster.h"

namespace zm {

enum class Picture {
  Background,        // 640 x 480 cherry blossoms (TitleForm, ARAForm, GameForm)
  Icon,              // the window icon every window shares
  Magistrate,        // Image1 of the entry desk
  Arrow,             // ARROWImg, 32 x 32
  ArrowSmall,        // its 16 x 16 version
  Light,             // LIGHTImg, 32 x 32
  LightSmall,        // its 16 x 16 version
  CommentatorStart,  // JIKKYOImg's own picture: JIKKYO(0) with a green desk
  Beam,              // Image2 of the arena
};

class SpriteBank {
 public:
  // Loads the bank once (the title window does it at start-up); later calls return it.
  static SpriteBank& FChara();

  // Hchara..Hchara3 (side 1) and Nchara..Nchara3 (side 2), job 0..10, pose 0..3.
  const QPixmap& fighter(Side side, std::int16_t job, std::int16_t pose) const;
  // JIKKYO(0) at rest, JIKKYO(1) talking.
  const QPixmap& JIKKYO(int index) const;
  const QPixmap& picture(Picture which) const;

 private:
  SpriteBank();
  struct Pictures;
  Pictures* pictures_;
};

// A West fighter picture made from the East one of the same job and pose: mirrored left to
// right, blue to red, navy to maroon, and for some jobs cyan (and the thief's teal) too.
QImage westFromEast(const QImage& east, std::int16_t job);

// Charaset: the desk's JobImage takes the standing picture of side I, job CODE; S other than 0
// or a side other than 1 and 2 changes nothing.
void Charaset(std::int16_t I, std::int16_t CODE, std::int16_t S, forms::ImageControl& JobImage);
// Charaset0: the arena's portrait Himage (I = 1) or Nimage (I = 2), standing pictures only.
void Charaset0(std::int16_t I, std::int16_t CODE, std::int16_t S, forms::ImageControl& Himage,
               forms::ImageControl& Nimage);
// Charaset1: the arena's stage sprite HImage1 (I = 1) or NImage1 (I = 2), pose S 0..3.
void Charaset1(std::int16_t I, std::int16_t CODE, std::int16_t S, forms::ImageControl& HImage1,
               forms::ImageControl& NImage1);

}  // namespace zm
