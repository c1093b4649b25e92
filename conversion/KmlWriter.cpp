#include "conversion/KmlWriter.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "conversion/Utf16LeOutput.h"

namespace merrowin {

std::unique_ptr<EncodingStage> Utf16LeStage(int fd) { return std::make_unique<Utf16LeOutput>(fd); }

void WriteKmlFile(std::string_view document, const std::string& outputPath) {
  OutputTarget target(outputPath, std::nullopt);
  Utf16LeOutput output(target.Fd());
  output.Write(document);
  output.Finish();
  target.Commit();
}

// The pieces on their way to the stage: a short queue the second thread empties.
struct KmlFileWriter::Streaming {
  // Pieces waiting at most; each is about a megabyte, so memory stays small.
  static constexpr std::size_t kQueuedPieces = 4;

  explicit Streaming(std::unique_ptr<EncodingStage> stage) : stage(std::move(stage)) {}

  // The second thread: writes what is queued until the queue is closed.
  void Run() {
    for (;;) {
      std::string piece;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !queue.empty() || closed; });
        if (queue.empty()) break;
        piece = std::move(queue.front());
        queue.pop_front();
      }
      changed.notify_all();
      Write(piece);
    }
    if (!abandoned) Finish();
  }

  // After a failure the rest is only dropped, so the builder never waits for a dead file.
  void Write(std::string_view piece) {
    if (!failure) Guarded([&] { stage->Write(piece); });
  }
  void Finish() {
    if (!failure) Guarded([&] { stage->Finish(); });
  }

  template <class Work>
  void Guarded(Work work) {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  }

  std::unique_ptr<EncodingStage> stage;
  std::thread thread;  // not joinable: the pieces are written on the caller's thread
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::string> queue;
  bool closed = false;
  bool abandoned = false;
  std::exception_ptr failure;  // set by the writing thread, read after it has ended
};

KmlFileWriter::KmlFileWriter(const std::string& outputPath,
                             const std::optional<FileIdentity>& workbook,
                             const EncodingStageFactory& encode)
    : target_(outputPath, workbook), streaming_(std::make_unique<Streaming>(encode(target_.Fd()))) {
  try {
    streaming_->thread = std::thread(&Streaming::Run, streaming_.get());
  } catch (const std::system_error&) {
    // No second thread to be had: Append writes each piece itself, slower but as bounded.
  }
}

KmlFileWriter::~KmlFileWriter() {
  if (!streaming_->thread.joinable()) return;
  {
    std::lock_guard lock(streaming_->mutex);
    streaming_->closed = streaming_->abandoned = true;
    streaming_->queue.clear();
  }
  streaming_->changed.notify_all();
  streaming_->thread.join();
}

void KmlFileWriter::Append(std::string piece) {
  if (committed_) throw std::logic_error("KmlFileWriter: Append after Commit");
  Streaming& streaming = *streaming_;
  if (!streaming.thread.joinable()) {
    streaming.Write(piece);
    return;
  }
  {
    std::unique_lock lock(streaming.mutex);
    streaming.changed.wait(lock, [&] { return streaming.queue.size() < Streaming::kQueuedPieces; });
    streaming.queue.push_back(std::move(piece));
  }
  streaming.changed.notify_all();
}

void KmlFileWriter::Commit() {
  if (committed_) throw std::logic_error("KmlFileWriter: Commit called twice");
  committed_ = true;
  Streaming& streaming = *streaming_;
  if (streaming.thread.joinable()) {
    {
      std::lock_guard lock(streaming.mutex);
      streaming.closed = true;
    }
    streaming.changed.notify_all();
    streaming.thread.join();
  } else {
    streaming.Finish();
  }
  if (streaming.failure) std::rethrow_exception(streaming.failure);
  target_.Commit();
}

}  // namespace merrowin
