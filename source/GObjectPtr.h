#pragma once

#include <glib-object.h>

#include <memory>

// Only for the few .cpp files that use libgsf: owns one reference to a GObject.
namespace merrowin::detail {

template <typename T>
struct GObjectDeleter {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

}  // namespace merrowin::detail
