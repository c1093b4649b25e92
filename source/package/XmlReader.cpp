#include "source/package/XmlReader.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include "source/Damaged.h"

namespace merrowin::detail {
namespace {

void IgnoreMessage(void*, const char*, ...) {}
void IgnoreError(void*, xmlErrorPtr) {}

// No network, no entity substitution, no DTD loading: a part that declares entities is refused
// anyway, and nothing a part says makes the parser fetch anything.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

std::string_view View(const xmlChar* text) {
  return text != nullptr ? std::string_view(Text(text)) : std::string_view();
}

}  // namespace

struct XmlReader::State {
  xmlTextReaderPtr reader = nullptr;
  std::optional<Damaged> readFailure;  // from the member, kept until libxml2 gives up
  bool malformed = false;
  std::string tail;        // the last 8 bytes read, for a declaration split between reads
  std::size_t offset = 0;  // bytes of the part read so far
};

namespace {

// Where a document type or entity declaration starts in `tail` + `bytes`. It is looked for in
// the bytes before libxml2 sees them, so that not even the declarations are parsed.
std::optional<std::size_t> FindDeclaration(const std::string& tail, std::string_view bytes) {
  constexpr std::string_view kDoctype = "<!DOCTYPE", kEntity = "<!ENTITY";
  const std::string joined = tail + std::string(bytes);
  for (std::size_t at = joined.find("<!"); at != std::string::npos;
       at = joined.find("<!", at + 2)) {
    const std::string_view from = std::string_view(joined).substr(at);
    if (from.starts_with(kDoctype) || from.starts_with(kEntity)) return at;
  }
  return std::nullopt;
}

}  // namespace

XmlReader::XmlReader(ZipMember& member) : member_(member), state_(std::make_unique<State>()) {
  // libxml2 keeps its handlers per thread; nothing of it may reach the user's terminal.
  xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
  xmlSetStructuredErrorFunc(nullptr, IgnoreError);
  state_->reader = xmlReaderForIO(&XmlReader::ReadPart, nullptr, this, member.Name().c_str(),
                                  nullptr, kParseOptions);
  if (state_->reader == nullptr) Fail("cannot be read");
  // Warnings and recoverable errors (a relative namespace URI, say) leave the part readable.
  xmlTextReaderSetStructuredErrorHandler(
      state_->reader,
      [](void* arg, xmlErrorPtr error) {
        if (error != nullptr && error->level == XML_ERR_FATAL) {
          static_cast<State*>(arg)->malformed = true;
        }
      },
      state_.get());
}

XmlReader::~XmlReader() {
  if (state_->reader != nullptr) xmlFreeTextReader(state_->reader);
}

int XmlReader::ReadPart(void* context, char* buffer, int length) {
  auto* self = static_cast<XmlReader*>(context);
  State& state = *self->state_;
  try {
    const std::size_t count = self->member_.Read(
        std::as_writable_bytes(std::span(buffer, static_cast<std::size_t>(length))));
    const std::string_view bytes(buffer, count);
    if (const std::optional<std::size_t> at = FindDeclaration(state.tail, bytes)) {
      throw Damaged{"the part " + self->member_.Name() + " has a document type declaration",
                    state.offset + *at - state.tail.size()};
    }
    state.tail += bytes;
    state.tail.erase(0, state.tail.size() - std::min<std::size_t>(state.tail.size(), 8));
    state.offset += count;
    return static_cast<int>(count);
  } catch (const Damaged& damage) {
    state.readFailure = damage;
    return -1;
  }
}

void XmlReader::Check(int status) {
  if (state_->readFailure) throw *state_->readFailure;
  if (status < 0 || state_->malformed) Fail("is not well-formed XML");
}

bool XmlReader::Next() {
  const int status = skipped_ >= 0 ? skipped_ : xmlTextReaderRead(state_->reader);
  skipped_ = -1;
  Check(status);
  if (status == 0) return false;
  switch (xmlTextReaderNodeType(state_->reader)) {
    case XML_READER_TYPE_ELEMENT:
      kind_ = Node::Start;
      break;
    case XML_READER_TYPE_END_ELEMENT:
      kind_ = Node::End;
      break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
      kind_ = Node::Text;
      break;
    case XML_READER_TYPE_DOCUMENT_TYPE:
    case XML_READER_TYPE_ENTITY_REFERENCE:
    case XML_READER_TYPE_ENTITY:
      // Entity declarations live in a document type declaration; parts never need one.
      Fail("has a document type declaration");
    default:
      kind_ = Node::Other;
      break;
  }
  return true;
}

std::string_view XmlReader::LocalName() const {
  return View(xmlTextReaderConstLocalName(state_->reader));
}

std::string_view XmlReader::Namespace() const {
  return View(xmlTextReaderConstNamespaceUri(state_->reader));
}

std::string_view XmlReader::Value() const { return View(xmlTextReaderConstValue(state_->reader)); }

bool XmlReader::IsEmptyElement() const { return xmlTextReaderIsEmptyElement(state_->reader) == 1; }

int XmlReader::Depth() const { return xmlTextReaderDepth(state_->reader); }

void XmlReader::Skip() {
  if (kind_ != Node::Start || IsEmptyElement()) return;
  skipped_ = xmlTextReaderNext(state_->reader);
  Check(skipped_);
}

bool XmlReader::FirstAttribute() { return xmlTextReaderMoveToFirstAttribute(state_->reader) == 1; }

bool XmlReader::NextAttribute() { return xmlTextReaderMoveToNextAttribute(state_->reader) == 1; }

void XmlReader::BackToElement() { xmlTextReaderMoveToElement(state_->reader); }

std::optional<std::string> XmlReader::Attribute(std::string_view localName) {
  std::optional<std::string> found;
  ForEachAttribute([&] {
    if (!found && LocalName() == localName) found.emplace(Value());
  });
  return found;
}

std::size_t XmlReader::Offset() const {
  const long consumed = xmlTextReaderByteConsumed(state_->reader);
  return consumed > 0 ? static_cast<std::size_t>(consumed) : 0;
}

void XmlReader::Fail(const std::string& what) const {
  throw Damaged{"the part " + member_.Name() + " " + what, Offset()};
}

}  // namespace merrowin::detail
