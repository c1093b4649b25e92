#pragma once

#include <stdexcept>
#include <string>

namespace merrowin {

// A failure the user reads: its what() is the message, exactly as it is to be shown
// (before the error box's full-stop rule). Faces catch it in one place.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace merrowin
