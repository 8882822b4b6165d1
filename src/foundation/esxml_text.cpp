// The text form of attribute documents; docs/formats.md gives the grammar.
#include <algorithm>

#include "foundation/esxml.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// Bounds the recursion between ReadElement and ReadContent. The root is at depth 1, so an element
// at depth 257 is refused.
constexpr int kMaxDepth = 256;
constexpr std::string_view kQuote = "\"";

// The result codes of reading. Each names what was expected when the text offered something else.
enum Expected {
  // Must be 0, because the reader tests results as conditions in which any other value is a
  // failure.
  kNothingMore = 0,
  kOpeningBracket = 1,
  kElementName = 2,
  kAttributeOrTagEnd = 3,
  kEqualsSign = 4,
  kOpeningQuote = 5,
  kQuoteAfterValue = 7,
  kContent = 8,
  kQuoteAfterText = 10,
  kChildOrEndTag = 11,
  kEndTagName = 12,
  kClosingBracket = 13,
};

// Takes the byte as unsigned, since GBK bytes above 0x7F would be negative in a signed char and
// count as blanks.
bool IsBlank(unsigned char byte) { return byte <= ' ' || byte == 0x7F; }

void WriteElement(const EsXmlNode& node, int level, std::string& out) {
  // Levels 0 and 1 give no indentation, level 2 gives four spaces and level 3 eight.
  const std::size_t indentation = 4 * std::max(level - 1, 0);
  const std::string_view name = node.GetName().empty() ? std::string_view("esclass") : node.GetName();

  out.append(indentation, ' ').append("<").append(name);
  for (const EsXmlAttribute& attribute : node.Attributes()) {
    out.append(" ").append(attribute.name).append("=\"");
    for (const char byte : attribute.value) {
      // ReadQuoted undoes this byte by byte, so a backslash that is the second byte of a GBK
      // character also comes back unchanged.
      if (byte == '"' || byte == '\\') out += '\\';
      out += byte;
    }
    out += '"';
  }
  out += ">\r\n";
  // Level 0 is passed on as 0, which keeps the whole tree without indentation.
  for (const EsXmlNode& child : node.Children()) WriteElement(child, level > 0 ? level + 1 : 0, out);
  out.append(indentation, ' ').append("</").append(name).append(">\r\n");
}

}  // namespace

// Reads by recursive descent, one token at a time. Each method returns the code of what it
// expected and did not find, and the nodes are filled while reading.
class EsXmlReader {
 public:
  EsXmlReader(std::string_view text, bool unique) : text_(text.substr(0, text.find('\0'))), unique_(unique) {}

  EsXmlNode::ParseResult ReadDocument(EsXmlNode& root) {
    // Has to run before the result is put together, as it moves both positions that the result
    // reports.
    const Expected result = ReadRoot(root);
    return {result, position_, lastToken_};
  }

 private:
  Expected ReadRoot(EsXmlNode& root) {
    if (ReadToken() != "<") return kOpeningBracket;
    // The test for an empty name keeps a text that ends here from matching a root without a name.
    if (const std::string_view name = ReadToken(); name.empty() || name != root.name_) return kElementName;
    return ReadElement(root, 1);
  }

  // From just behind the element's name.
  Expected ReadElement(EsXmlNode& node, int depth) {
    std::string_view tagEnd;
    if (const Expected failure = ReadStartTag(node, tagEnd)) return failure;
    // After "/" there is neither content nor an end tag name, and both forms meet at the closing
    // bracket below.
    if (tagEnd == ">") {
      if (const Expected failure = ReadContent(node, depth)) return failure;
      if (const std::string_view name = ReadToken(); name != node.name_) return kEndTagName;
    }
    return ReadToken() == ">" ? kNothingMore : kClosingBracket;
  }

  Expected ReadStartTag(EsXmlNode& node, std::string_view& tagEnd) {
    std::vector<EsXmlAttribute> read;
    const Expected result = ReadAttributes(read, tagEnd);
    // The attributes are stored even when the tag failed, so those read before the error stay. For
    // a="1" b="2" a="3", the unique form gives a=3, b=2 and the other a=3, b=2, a=1; looking up a
    // finds 3 in both.
    if (unique_) {
      for (EsXmlAttribute& attribute : read) node.ValueOf(attribute.name) = std::move(attribute.value);
    } else {
      node.attributes_.insert(node.attributes_.begin(), std::make_move_iterator(read.rbegin()),
                              std::make_move_iterator(read.rend()));
      if (!read.empty()) node.Reindex();
    }
    return result;
  }

  Expected ReadAttributes(std::vector<EsXmlAttribute>& read, std::string_view& tagEnd) {
    for (;;) {
      const std::string_view token = ReadToken();
      if (token.empty()) return kAttributeOrTagEnd;
      if (token == ">" || token == "/") {
        tagEnd = token;
        return kNothingMore;
      }
      if (ReadToken() != "=") return kEqualsSign;
      if (ReadToken() != kQuote) return kOpeningQuote;
      // Stored before the closing quote is checked, so a value that is cut off by the end of the
      // text is kept.
      read.push_back({std::string(token), ReadQuoted()});
      if (ReadToken() != kQuote) return kQuoteAfterValue;
    }
  }

  // Up to and including the "</" of the end tag.
  Expected ReadContent(EsXmlNode& node, int depth) {
    for (;;) {
      const std::string_view token = ReadToken();
      if (token == kQuote) {
        // Quoted pieces of content are joined without a separator, even with child elements
        // between them: "ab" and "cd" give abcd.
        node.AppendToAttribute("esproperty", ReadQuoted());
        if (ReadToken() != kQuote) return kQuoteAfterText;
        continue;
      }
      if (token != "<") return kContent;
      const std::string_view name = ReadToken();
      if (name == "/") return kNothingMore;
      // The child is linked before it is read, so a failed one stays with what it has. Its own
      // code is replaced by kChildOrEndTag at each level, but lastToken_ still marks the token
      // that did not fit.
      if (name.empty() || depth >= kMaxDepth || ReadElement(node.AppendChild(name), depth + 1)) {
        return kChildOrEndTag;
      }
    }
  }

  // A name, one other byte, or nothing at the end of the text.
  std::string_view ReadToken() {
    while (position_ < text_.size() && IsBlank(text_[position_])) ++position_;
    // Noted after the blanks are skipped, so an error points at the token itself.
    const std::size_t start = lastToken_ = position_;
    while (position_ < text_.size() && IsNameChar(text_[position_])) ++position_;
    // A byte that belongs to no name is a token of its own. At the end of the text nothing is
    // taken and the token is empty, which callers treat as a failure.
    if (position_ == start && position_ < text_.size()) ++position_;
    return text_.substr(start, position_ - start);
  }

  // Leaves the closing quote unread.
  std::string ReadQuoted() {
    std::string value;
    while (position_ < text_.size() && text_[position_] != '"') {
      // A backslash makes the next byte literal, so a\"b reads as a"b. One at the very end of the
      // text is dropped, and the caller then misses the closing quote.
      if (text_[position_] == '\\' && ++position_ == text_.size()) break;
      value += text_[position_++];
    }
    return value;
  }

  const std::string_view text_;
  const bool unique_;
  std::size_t position_ = 0;
  std::size_t lastToken_ = 0;
};

std::string EsXmlNode::WriteText(int level) const {
  std::string text;
  WriteElement(*this, level, text);
  return text;
}

EsXmlNode::ParseResult EsXmlNode::Parse(std::string_view text) {
  return EsXmlReader(text, false).ReadDocument(*this);
}

EsXmlNode::ParseResult EsXmlNode::ParseUnique(std::string_view text) {
  return EsXmlReader(text, true).ReadDocument(*this);
}

}  // namespace zorvane
