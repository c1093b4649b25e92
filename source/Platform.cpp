/*
 * Wraps the few GLib and libgsf services the readers need: one-time set-up with silenced logging,
 * conversion of code page text to UTF-8, and case folding. A code page number is first turned into
 * a charset name, then the text is converted piece by piece around the bytes that do not decode.
 * Results are copied into std::string, so no GLib memory leaves these functions.
 */
#include "source/Platform.h"

#include <glib.h>
#include <gsf/gsf.h>

#include <memory>
#include <mutex>

namespace merrowin::detail {
namespace {

// Strings that GLib allocates must go back through g_free, not delete.
struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

// A null result tells the caller to build the name from the number, as in CP1251 for 1251.
const char* CharsetOf(std::uint16_t codePage) {
  switch (codePage) {
    case 367:
      return "ASCII";
    case 1200:
    case 32769:
      return "CP1252";  // 1200 cannot hold 8-bit text; 32769 is 1252
    case 10000:
    case 32768:
      return "MACINTOSH";
    case 65001:
      return "UTF-8";
    default:
      return nullptr;
  }
}

// Converts as much as decodes, putting U+FFFD for each byte that does not.
std::string ConvertWithReplacement(const gchar* text, gssize length, const char* charset) {
  std::string out;
  while (length > 0) {
    gsize read = 0;
    gsize written = 0;
    GError* error = nullptr;
    GText converted(g_convert(text, length, "UTF-8", charset, &read, &written, &error));
    if (converted) {
      out.append(converted.get(), written);
      break;
    }
    const bool noConversion =
        error->domain == G_CONVERT_ERROR && error->code == G_CONVERT_ERROR_NO_CONVERSION;
    g_error_free(error);
    // An unknown charset fails on the first pass, before anything is in `out`, so the whole text
    // is read again as 1252.
    if (noConversion) return ConvertWithReplacement(text, length, "CP1252");
    if (read > 0) {
      // A failed g_convert returns no text, only the count of bytes that were good, so those are
      // converted again by themselves. With a bad byte at offset 4 of 10, bytes 0 to 3 are
      // converted, one U+FFFD is added, and the loop goes on with the last 5.
      GText prefix(
          g_convert(text, static_cast<gssize>(read), "UTF-8", charset, nullptr, &written, nullptr));
      if (prefix) out.append(prefix.get(), written);
    }
    out += "\xEF\xBF\xBD";
    const gsize skip = read + 1;
    text += skip;
    length -= static_cast<gssize>(skip);
  }
  return out;
}

}  // namespace

void InitialiseLibraries() {
  static std::once_flag initialised;
  std::call_once(initialised, [] {
    gsf_init();
    // Libraries log what they find wrong with a damaged file; the reader reports it instead,
    // and nothing of theirs may reach the user's terminal.
    constexpr auto levels = static_cast<GLogLevelFlags>(
        G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO |
        G_LOG_LEVEL_DEBUG | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    // It captures nothing, so it converts to the plain function pointer that GLib stores beyond
    // this call.
    const auto ignore = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
    for (const char* domain : {"libgsf", "libgsf:msole", "libgsf:utils", "libgsf:zip", "GLib",
                               "GLib-GObject", "GLib-GIO"}) {
      g_log_set_handler(domain, levels, ignore, nullptr);
    }
    // Receives what no handler set above covers, such as messages from other log domains.
    g_log_set_default_handler(ignore, nullptr);
  });
}

std::string CodePageToUtf8(std::span<const std::byte> text, std::uint16_t codePage) {
  if (text.empty()) return {};
  const char* known = CharsetOf(codePage);
  const std::string charset = known != nullptr ? known : "CP" + std::to_string(codePage);
  return ConvertWithReplacement(reinterpret_cast<const gchar*>(text.data()),
                                static_cast<gssize>(text.size()), charset.c_str());
}

// The result is meant for comparison, not display: folding can change the length, as ß becomes ss.
// If GLib returns null, the text is used unfolded.
std::string CaseFold(std::string_view utf8) {
  GText folded(g_utf8_casefold(utf8.data(), static_cast<gssize>(utf8.size())));
  return folded ? std::string(folded.get()) : std::string(utf8);
}

}  // namespace merrowin::detail
