#pragma once

#include "ui/dialog.h"

namespace zorvane {

// Hand the maker's product page, or a new mail to the maker, to the desktop.
void VisitMakersSite();
void MailTheMaker();

class CAboutDialog : public ui::Dialog {
 public:
  enum ControlId {
    kVersion = 1017,
    kNotice = 1018,
    kSiteLink = 1019,
    kMailLink = 1020,
    kSecondNotice = 1092
  };

  CAboutDialog();

 protected:
  void OnInitDialog() override;
};

}  // namespace zorvane
