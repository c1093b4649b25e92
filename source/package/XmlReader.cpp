#include "source/package/XmlReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <vector>

#include "source/Damaged.h"
#include "source/package/PartBytes.h"

namespace merrowin::detail {
namespace {

void IgnoreMessage(void*, const char*, ...) {}
void IgnoreError(void*, xmlErrorPtr) {}

// No network, no entity substitution, no DTD loading: a part that declares entities is refused
// anyway, and nothing a part says makes the parser fetch anything.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// No text or attribute value of a part the readers read comes near this (a cell holds 32,767
// characters); libxml2 itself refuses a longer attribute value, and a text is refused here
// before it is held whole.
constexpr std::size_t kLongestValue = 10'000'000;
constexpr char kValueTooLarge[] = "holds a value too large to read";

std::string_view View(const xmlChar* text) {
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text))
                         : std::string_view();
}

// Whether libxml2 stopped at one of its own limits on length rather than at a fault of form:
// it says so only in its message. The push parser gives up looking for the end of a start tag
// beyond 10,000,000 bytes ("Huge input lookup"); its other limits say "too long".
bool IsLengthLimit(const xmlError& error) {
  return error.message != nullptr && (std::strstr(error.message, "Huge input lookup") != nullptr ||
                                       std::strstr(error.message, "too long") != nullptr);
}

// Text kept for the queue: attribute values and text nodes, as positions in one buffer.
struct Span {
  std::size_t at = 0, size = 0;
};

struct QueuedAttribute {
  // Names and namespace URIs are interned in the parser's dictionary, which lives as long as
  // the parser: they are kept as views and pointers, not copied.
  std::string_view name;
  const xmlChar* uri = nullptr;
  Span value;
};

struct QueuedNode {
  XmlReader::Node kind = XmlReader::Node::Text;
  bool empty = false;
  int depth = 0;
  std::string_view name;
  const xmlChar* uri = nullptr;
  Span value;
  std::size_t firstAttribute = 0, attributes = 0;
  std::size_t firstByte = 0;  // where its texts start in the buffer
  std::size_t offset = 0;     // bytes of the part parsed when the node was complete
};

}  // namespace

struct XmlReader::State {
  xmlParserCtxtPtr parser = nullptr;
  // The queue: nodes parsed but not yet given, their attributes and texts.
  std::vector<QueuedNode> events;
  std::vector<QueuedAttribute> attributes;
  std::string texts;
  std::size_t next = 0;       // the node Next gives next
  std::size_t current = 0;    // the node the reader stands on
  std::size_t attribute = 0;  // while visiting attributes: the one stood on, else none
  bool onAttribute = false;
  int depth = 0;                   // elements open where the parser is
  bool finished = false;           // the whole part has gone to the parser
  std::optional<Damaged> failure;  // given once the nodes before it are used up
  std::unique_ptr<PartBytes> bytes;
  const std::string* part = nullptr;  // the part's name

  // How far the parser is in the part. In a part not in UTF-8 this counts the bytes once
  // converted, which is near enough for saying where a fault lies.
  std::size_t Parsed() const {
    const xmlParserInputPtr input = parser->input;
    if (input == nullptr) return 0;
    return static_cast<std::size_t>(input->consumed) +
           static_cast<std::size_t>(input->cur - input->base);
  }
  Span Keep(const xmlChar* from, std::size_t size) {
    const Span span{texts.size(), size};
    texts.append(reinterpret_cast<const char*>(from), size);
    return span;
  }
  std::string_view Text(Span span) const {
    return std::string_view(texts).substr(span.at, span.size);
  }

  // Drops the nodes before `next`, which have been given and left.
  void DropGiven() {
    if (next == 0) return;
    const std::size_t firstByte = next < events.size() ? events[next].firstByte : texts.size();
    const std::size_t firstAttribute =
        next < events.size() ? events[next].firstAttribute : attributes.size();
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(next));
    attributes.erase(attributes.begin(),
                     attributes.begin() + static_cast<std::ptrdiff_t>(firstAttribute));
    texts.erase(0, firstByte);
    for (QueuedNode& event : events) {
      event.firstByte -= firstByte;
      event.value.at -= firstByte;
      event.firstAttribute -= firstAttribute;
    }
    for (QueuedAttribute& kept : attributes) kept.value.at -= firstByte;
    next = 0;
  }

  void Push(QueuedNode event) {
    event.offset = Parsed();
    events.push_back(event);
  }
  // Records that the part fails: `what` about it, at byte `at`.
  void Fail(const std::string& what, std::size_t at) {
    if (!failure) failure = Damaged{"the part " + *part + " " + what, at};
    finished = true;
  }

  static void StartElement(void* context, const xmlChar* localName, const xmlChar*,
                           const xmlChar* uri, int, const xmlChar**, int attributeCount, int,
                           const xmlChar** attributes) {
    State& state = *static_cast<State*>(context);
    QueuedNode event;
    event.kind = XmlReader::Node::Start;
    event.depth = state.depth++;
    event.name = View(localName);
    event.uri = uri;
    event.firstByte = state.texts.size();
    event.value.at = event.firstByte;
    event.firstAttribute = state.attributes.size();
    event.attributes = static_cast<std::size_t>(attributeCount);
    // Each attribute is five pointers: local name, prefix, URI, value start and value end.
    for (int i = 0; i < attributeCount; ++i) {
      const xmlChar** attribute = attributes + 5 * i;
      state.attributes.push_back(
          {View(attribute[0]), attribute[2],
           state.Keep(attribute[3], static_cast<std::size_t>(attribute[4] - attribute[3]))});
    }
    state.Push(event);
  }

  static void EndElement(void* context, const xmlChar* localName, const xmlChar*,
                         const xmlChar* uri) {
    State& state = *static_cast<State*>(context);
    --state.depth;
    if (!state.events.empty() && state.events.size() > state.next) {
      QueuedNode& last = state.events.back();
      if (last.kind == XmlReader::Node::Start && last.depth == state.depth) {
        last.empty = true;  // nothing came between its start and its end
        return;
      }
    }
    QueuedNode event;
    event.kind = XmlReader::Node::End;
    event.depth = state.depth;
    event.name = View(localName);
    event.uri = uri;
    event.firstByte = state.texts.size();
    event.value.at = event.firstByte;
    event.firstAttribute = state.attributes.size();
    state.Push(event);
  }

  static void Characters(void* context, const xmlChar* text, int size) {
    State& state = *static_cast<State*>(context);
    if (!state.events.empty() && state.events.size() > state.next &&
        state.events.back().kind == XmlReader::Node::Text) {
      QueuedNode& last = state.events.back();
      if (last.value.size + static_cast<std::size_t>(size) > kLongestValue) {
        state.Fail(kValueTooLarge, state.Parsed());
        xmlStopParser(state.parser);
        return;
      }
      state.texts.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
      last.value.size += static_cast<std::size_t>(size);
      last.offset = state.Parsed();
      return;
    }
    QueuedNode event;
    event.kind = XmlReader::Node::Text;
    event.depth = state.depth;
    event.firstByte = state.texts.size();
    event.firstAttribute = state.attributes.size();
    event.value = state.Keep(text, static_cast<std::size_t>(size));
    state.Push(event);
  }

  // The byte search for "<!DOCTYPE" cannot see one in UTF-16; the parser's own event for it
  // comes whatever the part's encoding, before anything inside the declaration is parsed.
  static void InternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    State& state = *static_cast<State*>(context);
    state.Fail("has a document type declaration", state.Parsed());
    xmlStopParser(state.parser);
  }

  static void ParseError(void* context, xmlErrorPtr error) {
    // Warnings and recoverable errors (a relative namespace URI, say) leave the part readable.
    if (error == nullptr || error->level != XML_ERR_FATAL) return;
    State& state = *static_cast<State*>(context);
    state.Fail(IsLengthLimit(*error) ? kValueTooLarge : "is not well-formed XML", state.Parsed());
  }

  static xmlSAXHandler Handlers() {
    xmlSAXHandler handlers;
    std::memset(&handlers, 0, sizeof handlers);
    handlers.initialized = XML_SAX2_MAGIC;
    handlers.startElementNs = StartElement;
    handlers.endElementNs = EndElement;
    handlers.characters = Characters;
    handlers.ignorableWhitespace = Characters;
    handlers.cdataBlock = Characters;
    handlers.internalSubset = InternalSubset;
    handlers.serror = ParseError;
    return handlers;
  }
};

XmlReader::XmlReader(ZipMember& member) : member_(member), state_(std::make_unique<State>()) {
  // libxml2 keeps its handlers per thread; nothing of it may reach the user's terminal.
  xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
  xmlSetStructuredErrorFunc(nullptr, IgnoreError);
  xmlSAXHandler handlers = State::Handlers();
  state_->part = &member.Name();
  state_->bytes = std::make_unique<PartBytes>(member);
  state_->parser =
      xmlCreatePushParserCtxt(&handlers, state_.get(), nullptr, 0, member.Name().c_str());
  if (state_->parser == nullptr) Fail("cannot be read");
  xmlCtxtUseOptions(state_->parser, kParseOptions);
}

XmlReader::~XmlReader() {
  if (state_->parser != nullptr) xmlFreeParserCtxt(state_->parser);
}

void XmlReader::Feed() {
  State& state = *state_;
  const PartBytes::Next next = state.bytes->Read();
  if (next.damage) {
    if (!state.failure) state.failure = next.damage;
    state.finished = true;
    return;
  }
  const bool last = next.bytes.empty();
  xmlParseChunk(state.parser, next.bytes.data(), static_cast<int>(next.bytes.size()), last ? 1 : 0);
  if (state.parser->wellFormed == 0) state.Fail("is not well-formed XML", state.Parsed());
  if (last) state.finished = true;
}

bool XmlReader::Next() {
  State& state = *state_;
  // A node is given once the one after it is queued too: by then its text is whole and an
  // element knows whether it is empty.
  while (state.events.size() < state.next + 2 && !state.finished) {
    state.DropGiven();
    Feed();
  }
  state.onAttribute = false;
  if (state.next >= state.events.size()) {
    if (state.failure) throw *state.failure;
    return false;
  }
  state.current = state.next++;
  kind_ = state.events[state.current].kind;
  return true;
}

std::string_view XmlReader::LocalName() const {
  const State& state = *state_;
  return state.onAttribute ? state.attributes[state.attribute].name
                           : state.events[state.current].name;
}

std::string_view XmlReader::Namespace() const {
  const State& state = *state_;
  return View(state.onAttribute ? state.attributes[state.attribute].uri
                                : state.events[state.current].uri);
}

std::string_view XmlReader::Value() const {
  const State& state = *state_;
  return state.Text(state.onAttribute ? state.attributes[state.attribute].value
                                      : state.events[state.current].value);
}

bool XmlReader::IsEmptyElement() const { return state_->events[state_->current].empty; }

int XmlReader::Depth() const { return state_->events[state_->current].depth; }

void XmlReader::Skip() {
  if (kind_ != Node::Start || IsEmptyElement()) return;
  const int depth = Depth();
  while (Next()) {
    if (kind_ == Node::End && Depth() == depth) return;
  }
}

bool XmlReader::FirstAttribute() {
  State& state = *state_;
  const QueuedNode& element = state.events[state.current];
  if (element.kind != Node::Start || element.attributes == 0) return false;
  state.attribute = element.firstAttribute;
  state.onAttribute = true;
  return true;
}

bool XmlReader::NextAttribute() {
  State& state = *state_;
  const QueuedNode& element = state.events[state.current];
  if (state.attribute + 1 >= element.firstAttribute + element.attributes) return false;
  ++state.attribute;
  return true;
}

void XmlReader::BackToElement() { state_->onAttribute = false; }

std::optional<std::string> XmlReader::Attribute(std::string_view localName) {
  std::optional<std::string> found;
  ForEachAttribute([&] {
    if (!found && LocalName() == localName) found.emplace(Value());
  });
  return found;
}

std::size_t XmlReader::Offset() const {
  const State& state = *state_;
  return state.next > 0 ? state.events[state.current].offset : 0;
}

void XmlReader::Fail(const std::string& what) const {
  throw Damaged{"the part " + member_.Name() + " " + what, Offset()};
}

}  // namespace merrowin::detail
