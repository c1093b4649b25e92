#include "source/package/PartBytes.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "source/QuietThread.h"

namespace merrowin::detail {
namespace {

// Enough pieces ahead that the parser never waits on a reader that keeps up, few enough that
// they stay within half a megabyte.
constexpr std::size_t kPiecesAhead = 8;

// Whether a document type or entity declaration starts at `text`.
bool IsDeclaration(std::string_view text) {
  return text.starts_with("<!DOCTYPE") || text.starts_with("<!ENTITY");
}

// Where a document type or entity declaration starts in `tail` + `bytes`, `tail` being the
// last bytes read before. It is looked for in the bytes before libxml2 sees them, so that not
// even the declarations are parsed. '!' is rare in a part, '<' is everywhere: the search
// goes by the '!'.
std::optional<std::size_t> FindDeclaration(const std::string& tail, std::string_view bytes) {
  const std::string seam = tail + std::string(bytes.substr(0, 9));
  for (std::size_t at = 0; at < tail.size(); ++at) {
    if (IsDeclaration(std::string_view(seam).substr(at))) return at;
  }
  for (std::size_t bang = bytes.find('!', 1); bang != std::string_view::npos;
       bang = bytes.find('!', bang + 1)) {
    if (IsDeclaration(bytes.substr(bang - 1))) return tail.size() + bang - 1;
  }
  return std::nullopt;
}

}  // namespace

PartBytes::PartBytes(ZipMember& member) : member_(member) {
  if (member.Size() < kReadAheadBytes) return;
  try {
    reader_ = StartQuietThread([this] { ReadAhead(); });
  } catch (const std::system_error&) {
    // Without a thread the part is read as it is parsed.
  }
}

PartBytes::~PartBytes() {
  if (!reader_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

PartBytes::Next PartBytes::Read() {
  if (reader_.joinable()) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !ready_.empty() || ended_; });
    if (ready_.empty()) return {};
    spare_.push_back(std::move(current_));
    current_ = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
  } else {
    Fill(current_);
  }
  if (current_.failure) std::rethrow_exception(current_.failure);
  if (current_.damage) return {{}, current_.damage};
  return {std::string_view(current_.bytes.data(), current_.count), std::nullopt};
}

void PartBytes::ReadAhead() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    Piece piece;
    if (!spare_.empty()) {
      piece = std::move(spare_.back());
      spare_.pop_back();
    }
    lock.unlock();
    Fill(piece);
    const bool last = piece.count == 0 || piece.damage || piece.failure;
    lock.lock();
    ready_.push_back(std::move(piece));
    ended_ = last;
    changed_.notify_all();
    if (last) return;
    changed_.wait(lock, [&] { return stopping_ || ready_.size() < kPiecesAhead; });
  }
}

void PartBytes::Fill(Piece& piece) {
  piece.bytes.resize(kPieceBytes);
  piece.count = 0;
  piece.damage.reset();
  piece.failure = nullptr;
  try {
    piece.count = member_.Read(std::as_writable_bytes(std::span(piece.bytes)));
  } catch (const Damaged& damage) {
    piece.damage = damage;
    return;
  } catch (...) {
    piece.failure = std::current_exception();
    return;
  }
  piece.damage = Screen(std::string_view(piece.bytes.data(), piece.count));
}

std::optional<Damaged> PartBytes::Screen(std::string_view bytes) {
  const auto refused = [&](const std::string& what, std::size_t at) {
    return Damaged{"the part " + member_.Name() + " " + what, at};
  };
  if (const std::optional<std::size_t> at = FindDeclaration(tail_, bytes)) {
    return refused("has a document type declaration", offset_ + *at - tail_.size());
  }
  if (const std::optional<Damaged> tag = tags_.Scan(bytes)) return refused(tag->what, tag->offset);
  tail_ += bytes;
  tail_.erase(0, tail_.size() - std::min<std::size_t>(tail_.size(), 8));
  offset_ += bytes.size();
  return std::nullopt;
}

}  // namespace merrowin::detail
