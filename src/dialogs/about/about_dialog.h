#pragma once

#include "ui/dialog.h"

namespace zorvane {

// Hand the maker's product page, or a new mail to the maker, to the desktop. Where nothing opens the
// address, the user is told over `owner` and the cause goes to the failure log.
void VisitMakersSite(ui::Window* owner);
void MailTheMaker(ui::Window* owner);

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
