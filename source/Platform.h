#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the readers take from libgsf and GLib, kept behind plain functions so that either could
// be replaced without touching a parser.
namespace merrowin::detail {

// Sets up libgsf and routes every message of it and of GLib to a handler of our own, so no
// library ever writes to the user's terminal. Called before any other use; safe to call again.
void InitialiseLibraries();

// Converts 8-bit text in the Windows code page `codePage` to UTF-8; bytes that do not
// decode become U+FFFD, and an unknown code page is read as 1252.
std::string CodePageToUtf8(std::span<const std::byte> text, std::uint16_t codePage);

// The Unicode case folding of UTF-8 text, for comparing names without regard to case.
std::string CaseFold(std::string_view utf8);

}  // namespace merrowin::detail
