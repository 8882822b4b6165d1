/*
 * Shows the product's version, notices and contact lines, and opens the maker's site or a new
 * mail. The constructor lays out plain labels, and OnInitDialog turns two of them into links.
 * These call the same two functions that other windows can call with themselves as owner.
 */
#include "dialogs/about/about_dialog.h"

#include <fmt/printf.h>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/failure_log.h"
#include "platform/gbk.h"
#include "platform/settings.h"
#include "ui/help.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using ui::Kind;

std::string SiteHost() {
  constexpr std::string_view kSchemeEnd = "://";
  const std::size_t at = settings::kWebSite.find(kSchemeEnd);
  return std::string(settings::kWebSite.substr(at == std::string_view::npos ? 0 : at + kSchemeEnd.size()));
}

// Margins of 7 on both sides of 166 fill the dialog's width of 180.
ui::ControlEntry Line(int id, int y, std::string text) {
  return {id, Kind::Label, {7, y, 166, 8}, std::move(text), ui::kCentered};
}

void OpenAddress(ui::Window* owner, const std::string& address) {
  // The callback has its own copy of the address but only a pointer to the owner, which must still
  // exist when it runs.
  ui::OpenUrl(address, owner->GetPoster(), [owner, address](const ui::Refusal& refusal) {
    ui::TellAddressNotOpened(owner, address,
                             fmt::sprintf(CTextTable::GetText(texts::kAddressNotOpened), address), refusal);
  });
}

}  // namespace

void VisitMakersSite(ui::Window* owner) { OpenAddress(owner, std::string(settings::kWebSite) + "/zorvane/"); }
void MailTheMaker(ui::Window* owner) { OpenAddress(owner, "mailto:" + std::string(settings::kMail)); }

CAboutDialog::CAboutDialog()
    : Dialog(
          {.width = 180,
           .height = 137,
           .title = texts::kAboutTitle,
           .controls = {{ui::kIdOk, Kind::Button, {65, 116, 50, 14}, texts::kOk, ui::kDefaultButton},
                        Line(kVersion, 7,
                             CTextTable::GetText(texts::kVersionedProductName) + " " +
                                 std::string(settings::kVersion)),
                        Line(kNotice, 21, "版权所有 (C) 2026 "_gbk + CTextTable::GetText(texts::kMakerName)),
                        Line(kSecondNotice, 32, "保留所有权利"_gbk),
                        Line(kSiteLink, 45, SiteHost()),
                        Line(kMailLink, 58, std::string(settings::kMail))}}) {
  SetBackground(ui::kWhite);
}

void CAboutDialog::OnInitDialog() {
  // The label shows the shortened text, but a click opens the full address with the product's
  // path.
  Item<ui::Label>(kSiteLink).MakeLink([this] { VisitMakersSite(this); });
  Item<ui::Label>(kMailLink).MakeLink([this] { MailTheMaker(this); });
}

}  // namespace zorvane
