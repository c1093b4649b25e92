#pragma once

#include <QString>
#include <string>

namespace merrowin::ui {

// A reader's account of what is wrong with a file ("the zip member xl/styles.xml fails its
// checksum", "has more than 1,048,576 rows") in the window's catalogue; the core's English when
// it is worded in no known way.
QString FailureDetailText(const std::string& detail);

}  // namespace merrowin::ui
