#pragma once

#include <QObject>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "conversion/ColumnGuess.h"
#include "source/Progress.h"
#include "source/Table.h"
#include "source/Workbook.h"
#include "ui/MapRecords.h"

class QTimer;

namespace merrowin::ui {

// What the map's records are read for once the whole sheet is in.
struct MapPlan {
  std::optional<PlaceColumns> columns;  // none: the columns guessed from the whole sheet
  Datum datum = Datum::Wgs84;
  LocaleFormats formats;
};

// A worksheet read whole, with what the window makes of every record worked out beside it.
struct WholeSheet {
  Table table;
  ColumnGuess guess;  // the places the whole sheet seems to hold
  MapRecordsRead map;
};

// Reads a whole worksheet on a thread of its own while the window shows a first look at it.
// The reader and the table are the core's and never see the window: the thread fills a table,
// guesses its places and reads its records as the map shows them, so that taking it costs the
// window's thread no pass over a million records; the window's thread hears of it (progressed,
// finished) and takes it. Abandoning makes the reader's next progress report throw, joins the
// thread and drops what it read.
class BackgroundRead final : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundRead(QObject* parent = nullptr);
  // Abandons a read still running.
  ~BackgroundRead() override;
  BackgroundRead(const BackgroundRead&) = delete;
  BackgroundRead& operator=(const BackgroundRead&) = delete;

  // Abandons any read running and starts reading what `request` asks of the workbook at `path`,
  // its map's records for `plan`.
  void Start(const std::string& path, const ReadRequest& request, const MapPlan& plan);
  // Starts the last read again, as after it was abandoned for a read the user called off.
  void StartAgain() { Start(path_, request_, plan_); }
  // The map's records are read for `plan` instead, unless the thread began reading them.
  void PlanMap(const MapPlan& plan);
  // Stops the read running, if any, and drops its result; finished is not emitted.
  void Abandon();
  // True from Start until the result was taken or abandoned.
  bool Running() const { return shared_ != nullptr; }
  // Blocks until the read ends, telling `progress` how far it is; then emits finished. A
  // ProgressCancelled from `progress` leaves the read running.
  void Wait(Progress& progress);
  // The sheet read, once finished was emitted; throws the read's failure instead when it
  // failed. The read is then over.
  WholeSheet Take();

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
  MapPlan plan_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  QTimer* poll_;
  bool over_ = false;
};

}  // namespace merrowin::ui
