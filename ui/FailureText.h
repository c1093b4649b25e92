#pragma once

#include <QString>
#include <exception>
#include <string>

#include "source/Failure.h"

namespace merrowin::ui {

// A failure of the conversion, carrying the field count the user typed, so that a count beyond
// the sheet's columns can be told in those terms. Its kind, details and what() are the core's.
class ConversionFailure : public Failure {
 public:
  ConversionFailure(const Failure& failure, QString fieldCount)
      : Failure(failure), fieldCount_(std::move(fieldCount)) {}
  const QString& FieldCount() const { return fieldCount_; }

 private:
  QString fieldCount_;
};

// What the error box says about `failure`: with the window's catalogue installed, a sentence in
// the user's language chosen by the failure's kind with its details filled in (the core's
// English for a failure of no known kind); without one, the core's text with the full-stop rule,
// exactly as it always read.
QString FailureText(const std::exception& failure);

}  // namespace merrowin::ui
