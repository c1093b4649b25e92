#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <thread>

#include "source/Progress.h"
#include "source/Table.h"
#include "source/Workbook.h"

class QTimer;

namespace merrowin::ui {

// Reads a whole worksheet on a thread of its own while the window shows a first look at it.
// The reader and the table are the core's and never see the window: the thread only fills a
// table, and the window's thread hears of it (progressed, finished) and takes it. Abandoning
// makes the reader's next progress report throw, joins the thread and drops what it read.
class BackgroundRead final : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundRead(QObject* parent = nullptr);
  // Abandons a read still running.
  ~BackgroundRead() override;
  BackgroundRead(const BackgroundRead&) = delete;
  BackgroundRead& operator=(const BackgroundRead&) = delete;

  // Abandons any read running and starts reading what `request` asks of the workbook at `path`.
  void Start(const std::string& path, const ReadRequest& request);
  // Starts the last read again, as after it was abandoned for a read the user called off.
  void StartAgain() { Start(path_, request_); }
  // Stops the read running, if any, and drops its result; finished is not emitted.
  void Abandon();
  // True from Start until the result was taken or abandoned.
  bool Running() const { return shared_ != nullptr; }
  // Blocks until the read ends, telling `progress` how far it is; then emits finished. A
  // ProgressCancelled from `progress` leaves the read running.
  void Wait(Progress& progress);
  // The table read, once finished was emitted; throws the read's failure instead when it
  // failed. The read is then over.
  Table Take();

 signals:
  // `done` of `total` bytes of the sheet are read.
  void progressed(quint64 done, quint64 total);
  // The read ended, read whole or failed: Take gives what it came to.
  void finished();

 private:
  struct Shared;
  void Poll();
  void Join();

  std::string path_;
  ReadRequest request_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  QTimer* poll_;
  bool over_ = false;
};

}  // namespace merrowin::ui
