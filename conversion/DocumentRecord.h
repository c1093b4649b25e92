#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "conversion/ConversionCommand.h"
#include "conversion/Place.h"
#include "source/RecordSource.h"

namespace merrowin {

// A record whose placemark is read and built on a worker.
struct RecordToBuild {
  int record = 0;  // counted from 0
  Place place;
  std::unique_ptr<RecordSource> view;  // the cursor it is read through, kept for the next
};

// A document's records, read where their placemarks are built, on several threads at once:
// each read through a view of the source's own when the source gives one, else through its
// one cursor, a record at a time. The problems found are gathered for the whole document.
class DocumentRecords {
 public:
  // What else a written record gives, read from the source standing on it.
  using More = std::function<void(const RecordSource& source, DocumentProblems& problems)>;

  DocumentRecords(RecordSource& source, const ConversionOptions& options);

  // The caller has named record `record` for building: the source's own cursor goes there,
  // so that it stands where the conversion got to, cancelled or failed, as whoever shows the
  // source expects. A source without views is moved by the reading instead.
  void Follow(int record);

  // Reads `item.record` into `item.place` as every document form does: with the description
  // the options ask for, its point moved onto WGS-84, its problem noted; when it is written
  // (one with a problem is left out when the options skip them), calls `more`. Returns whether
  // it is written.
  bool Read(RecordToBuild& item, const More& more = {});
  // The problems of every record read, in record order.
  DocumentProblems TakeProblems();

 private:
  void Gather(DocumentProblems& found);

  RecordSource& source_;
  const ConversionOptions& options_;
  const bool views_;  // whether the source gives views
  std::mutex mutex_;  // over the problems, and the source's cursor when it gives no views
  int cursor_ = -1;   // where the source's cursor stands, once moved
  DocumentProblems problems_;
};

}  // namespace merrowin
