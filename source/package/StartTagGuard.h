#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "source/Damaged.h"

// A guard in front of the XML parser against start tags no real part comes near. libxml2
// compares each attribute of an element with every earlier one, so 400,000 attributes keep it
// busy for about a minute; the guard sees them in the bytes first.
namespace merrowin::detail {

// Most attributes (namespace declarations included) one element may have.
inline constexpr std::size_t kMostAttributes = 1000;
// Most bytes one start tag may take, from its '<' to its '>'.
inline constexpr std::size_t kLongestStartTag = std::size_t{4} << 20;

// Follows a part's bytes, in UTF-8 (or another 8-bit encoding) or in UTF-16 of either byte
// order as its first bytes show, from one read to the next.
class StartTagGuard {
 public:
  // Looks at the part's next `bytes`. Returns the damage, at the offset in the part where the
  // offending tag starts, once a start tag has more than kMostAttributes attributes or more than
  // kLongestStartTag bytes; `what` says so after the part's name.
  std::optional<Damaged> Scan(std::string_view bytes);

 private:
  enum class State { Text, Open, Tag, Quoted, Markup };
  enum class Encoding { Unknown, Bytes, Utf16Le, Utf16Be };

  // Follows the next code units, as one 8-bit character each.
  std::optional<Damaged> Follow(std::string_view characters);
  std::optional<Damaged> Refuse(const std::string& what) const;

  Encoding encoding_ = Encoding::Unknown;
  std::string start_;    // the first bytes, until the encoding is known
  std::string pending_;  // a UTF-16 code unit's first byte, split from its second by a read
  std::string units_;    // the UTF-16 code units of one read, as 8-bit characters
  State state_ = State::Text;
  char quote_ = 0;
  std::size_t unitsSeen_ = 0;  // code units followed so far
  std::size_t tagStart_ = 0;   // code unit of the current tag's '<'
  std::size_t attributes_ = 0;
};

}  // namespace merrowin::detail
