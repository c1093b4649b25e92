#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "conversion/PlacemarkPool.h"

namespace merrowin {

// Gathers the records a document is built from, named by the caller as `Item`s, into chunks
// that `build` reads and makes the text of on a PlacemarkPool, and hands the texts to `append`
// in order. Text known without building (the document's head, folder tags) goes between the items
// where it stands. The first record's chunk is handed on alone and at once, so whoever opens
// the target on it opens it once the records are known to convert, and a target that cannot
// be created fails before any more is read.
template <class Item>
class PlacemarkChunks {
 public:
  // Appends the text of one item, read into the item first where that is done; runs on a
  // worker, on several at once.
  using Build = std::function<void(Item& item, std::string& out)>;

  PlacemarkChunks(const std::function<void(std::string)>& append, Build build)
      : build_(std::move(build)), pool_(append) {}

  // Text to come after what was added so far.
  std::string& Text() {
    if (chunk_->texts.empty() || chunk_->texts.back().first != chunk_->used) {
      chunk_->texts.emplace_back(chunk_->used, std::string());
    }
    return chunk_->texts.back().second;
  }
  // The next item: one of a chunk already built, reused for its storage, so every part of it
  // must be set anew, by the caller or by `build`.
  Item& Add() {
    if (chunk_->used == chunk_->items.size()) chunk_->items.emplace_back();
    return chunk_->items[chunk_->used++];
  }

  // The item last added is named.
  void RecordDone() {
    if (!first_ && chunk_->used < kChunkItems) return;
    Submit();
    if (first_) pool_.Finish();
    first_ = false;
  }

  // Hands on everything, in order.
  void Finish() {
    Submit();
    pool_.Finish();
  }

 private:
  // Enough records that handing a chunk over costs nothing beside building it, few enough
  // that the chunks on their way stay within a few megabytes.
  static constexpr std::size_t kChunkItems = 512;

  struct Chunk {
    std::vector<Item> items;  // the first `used` are this chunk's; the rest wait to be reused
    std::size_t used = 0;
    std::vector<std::pair<std::size_t, std::string>> texts;  // each before the item it names
  };

  // Chunks whose text is built, kept for the next records: reading into items that already
  // have their storage costs no allocation, and no free on another thread than the one that
  // allocated.
  class Spent {
   public:
    void Keep(Chunk* chunk) {
      chunk->used = 0;
      chunk->texts.clear();
      std::lock_guard lock(mutex_);
      chunks_.emplace_back(chunk);
    }
    std::unique_ptr<Chunk> Take() {
      std::lock_guard lock(mutex_);
      if (chunks_.empty()) return std::make_unique<Chunk>();
      std::unique_ptr<Chunk> chunk = std::move(chunks_.back());
      chunks_.pop_back();
      return chunk;
    }

   private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
  };

  void Submit() {
    const std::shared_ptr<Chunk> submitted(chunk_.release(),
                                           [&spent = spent_](Chunk* done) { spent.Keep(done); });
    pool_.Submit([chunk = submitted, &build = build_](std::string& out) {
      auto text = chunk->texts.begin();
      for (std::size_t i = 0; i <= chunk->used; ++i) {
        if (text != chunk->texts.end() && text->first == i) out += (text++)->second;
        if (i < chunk->used) build(chunk->items[i], out);
      }
    });
    chunk_ = spent_.Take();
    chunk_->items.reserve(kChunkItems);
  }

  Build build_;
  Spent spent_;
  PlacemarkPool pool_;  // after build_ and spent_, which its tasks use until it has stopped
  std::unique_ptr<Chunk> chunk_ = std::make_unique<Chunk>();
  bool first_ = true;
};

}  // namespace merrowin
