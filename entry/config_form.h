// ConfigForm, the entry desk: East then West register a name and 100 points of stats.
#pragma once

#include <QPushButton>
#include <cstdint>
#include <span>
#include <string>

#include "entry/stat_check.h"
#include "forms/forms.h"
#include "roster/jobs.h"

namespace zm {

class ConfigForm : public forms::Form, public JobPicture {
  Q_OBJECT
 public:
  // Every control of the desk's definition, listed front to back.
  static std::span<const forms::ControlDef> controlTable();

  ConfigForm();
  ~ConfigForm() override;

  // The load handler: music, page colour, the roster cleared by YARINAOSI and HITORI, the
  // first page.
  void Form_Load();
  // Resets the page for side TOUROKU; on a redo it prefills it from the roster.
  void Paraclear();
  // The computer makes West and writes it into the roster.
  void JIDOSET();
  // JobPicture: JOBset puts the standing picture of side I, job CODE on JobImage.
  void Charaset(Side I, std::int16_t CODE, std::int16_t S) override;

  // The desk's state, for whoever watches it.
  Side TOUROKU() const { return TOUROKU_; }
  std::int16_t NOKORI() const { return entry_.NOKORI; }
  const StatEntry& PARAIN() const { return entry_.PARAIN; }
  std::int16_t JOBCODE() const { return JOBCODE_; }

  // Set while the desk is being unloaded on purpose, so that closing it is not a quit.
  void markUnloading() { unloading_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OKComm_Click();
  void ClearComm_Click();
  void CanselComm_Click();
  void Paratext_LostFocus(int k);
  void Nokoritext_Change();
  void showNokori();

  forms::TextBoxControl& Paratext(int k) const;
  forms::ImageControl& JobImage() const;

  Side TOUROKU_ = kEast;
  DeskEntry entry_;  // PARAIN and NOKORI
  std::int16_t JOBCODE_ = 0;
  std::string JOBNAME;
  bool unloading_ = false;
};

// The desk that is loaded now, if any.
ConfigForm* loadedEntryDesk();

}  // namespace zm
