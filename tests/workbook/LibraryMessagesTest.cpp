#include <glib.h>
#include <gtest/gtest.h>

#include "source/Platform.h"

namespace merrowin {
namespace {

// A damaged file makes libgsf and GLib complain; none of it may reach the user's terminal.
TEST(LibraryMessages, NeverReachStandardError) {
  detail::InitialiseLibraries();
  ::testing::internal::CaptureStderr();
  const char* const domains[] = {"libgsf:msole", "libgsf:zip", "GLib-GObject", "GLib", nullptr};
  for (const char* domain : domains) {
    g_log(domain, G_LOG_LEVEL_WARNING, "damaged %s", "container");
    g_log(domain, G_LOG_LEVEL_CRITICAL, "assertion failed");
    g_log(domain, G_LOG_LEVEL_MESSAGE, "note");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace merrowin
