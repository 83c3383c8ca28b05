// The title window TitleForm: where the program starts.
#pragma once

#include "forms/forms.h"

class QMouseEvent;

namespace zm {

class TitleForm : public forms::Form {
  Q_OBJECT
 public:
  TitleForm();
  // The load handler: centre, APPDIR, the title music, the sprite bank.
  void load();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void chooseMode(std::int16_t hitori);
  void quit();

  forms::ClickGesture backgroundClick_;
};

}  // namespace zm
