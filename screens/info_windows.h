// The story window ARAForm and the about window heForm, opened from the title window.
#pragma once

#include "forms/forms.h"

namespace zm {

class ARAForm : public forms::Form {
  Q_OBJECT
 public:
  ARAForm();
  // Shows the one story window: loads it (centred) when closed, else brings it to the front.
  static ARAForm* showStory();
  static ARAForm* instance();
};

class heForm : public forms::Form {
  Q_OBJECT
 public:
  heForm();
  static heForm* showAbout();
  static heForm* instance();
};

}  // namespace zm
