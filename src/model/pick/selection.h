#pragma once

#include <memory>
#include <string>

// What the user selects from in the picking dialogs.
namespace zorvane {

struct CDataRow;

// A history row selected as a pick target, a tally draw or a report's input.
struct CSelectedRowRef {
  std::string name;  // The period as the history grid shows it, which is also its sort key.
  std::string rowKey;
  std::string idText;                   // The "id" cell as it is stored.
  std::shared_ptr<const CDataRow> row;  // A copy of the row, where one is needed.
};

// A rule, scheme or chooser that a picking dialog offers.
struct CRuleChoice {
  std::string sortKey;  // The selector lists its entries in this order.
  std::string keyText;  // What the dialog answers: the row key, or the chooser's code.
  std::string code;     // The "aid" cell, or the chooser's code.
  std::string subCode;  // The "id" cell; empty for a chooser.
  std::string name;
  std::string description;
};

}  // namespace zorvane
