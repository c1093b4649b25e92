#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "source/package/ZipPackage.h"

// What the readers take from libxml2: a pull reader over one package part, streamed. libxml2's
// SAX parser fills a short queue of nodes a chunk at a time; no tree is built, so a node costs
// little more than the parser's own work.
namespace merrowin::detail {

// Reads the nodes of one XML part in document order. A document type declaration (and with
// it any entity declaration) in any encoding, a start tag with more than 1,000 attributes or of
// more than 4 MiB, a part that is not well-formed XML, or a member that cannot be inflated or
// fails its checksum throws Damaged naming the part or member, at the byte offset in the part
// where it was found.
class XmlReader {
 public:
  // What the reader stands on. Comments and processing instructions are passed over; text
  // is given whole, however the part's bytes or its comments split it.
  enum class Node { Start, End, Text };

  // Reads `member`, which must outlive the reader.
  explicit XmlReader(ZipMember& member);
  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  // Moves to the next node; false at the end of the part.
  bool Next();
  Node Kind() const { return kind_; }
  // The local name (without prefix) of the element or attribute the reader stands on.
  std::string_view LocalName() const;
  // Its namespace URI, empty when it has none.
  std::string_view Namespace() const;
  // The text of a text node, or the value of the attribute the reader stands on.
  std::string_view Value() const;
  // Whether a start element has nothing inside it (<x/> or <x></x>): no End node follows.
  bool IsEmptyElement() const;
  // Element nesting depth of the current node, the root element at 0.
  int Depth() const;
  // From a start element, passes over everything inside it; Next then gives what follows.
  void Skip();

  // Calls `visit()` with the reader standing on each attribute of the current start element
  // in turn (LocalName, Namespace and Value then describe the attribute).
  template <typename Visit>
  void ForEachAttribute(Visit&& visit) {
    for (bool more = FirstAttribute(); more; more = NextAttribute()) visit();
    BackToElement();
  }
  // The value of the attribute `localName` (in any namespace) of the current start element.
  std::optional<std::string> Attribute(std::string_view localName);

  // Byte offset in the part up to which the reader has parsed.
  std::size_t Offset() const;
  // Throws Damaged: `what` about this part, at the current offset.
  [[noreturn]] void Fail(const std::string& what) const;
  const std::string& PartName() const { return member_.Name(); }

 private:
  bool FirstAttribute();
  bool NextAttribute();
  void BackToElement();
  void Feed();

  struct State;
  ZipMember& member_;
  std::unique_ptr<State> state_;
  Node kind_ = Node::Text;
};

}  // namespace merrowin::detail
