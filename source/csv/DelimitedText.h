#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "source/Progress.h"
#include "source/Table.h"

namespace merrowin {

// What the user chose instead of what the file's content suggests.
struct DelimitedTextOptions {
  // The text's encoding as iconv names it ("GBK", "UTF-16LE", "ISO-8859-1"); without it, the
  // byte-order mark's, else UTF-8 when the bytes are UTF-8, else GB18030.
  std::optional<std::string> encoding;
  // The character between fields; without it, the one of , ; tab | that splits the first
  // lines most consistently.
  std::optional<char> delimiter;
};

// Whether `delimiter` can separate fields: one ASCII character other than a quote or a line
// break.
bool IsUsableDelimiter(char delimiter);

// Reads delimited text (CSV, TSV, …) from the start of `file`, a regular file or one that can
// seek, as a table: every cell the text it holds, exactly as written; the first row of the
// filled cells gives the field names. The table is named `sheetName`. Fails with a Failure
// naming `path` when the text cannot be decoded, a cell is longer than 32,767 characters, or
// there are more than 16,384 columns or 1,048,576 rows. `progress`, when given, hears how
// many bytes of the file are read; with `recordLimit`, reading stops after that many records.
Table ReadDelimitedText(std::FILE* file, const std::string& path,
                        const DelimitedTextOptions& options, const std::string& sheetName,
                        Progress* progress = nullptr,
                        std::optional<std::uint32_t> recordLimit = {});

// Whether a file starting with `head` is text that ReadDelimitedText decodes without being
// told its encoding: a byte-order mark, or UTF-8, or GB18030, with no control characters but
// tab, line feed, form feed and carriage return. A file cut short by the head's end is not held
// against it. An empty head is not text: there is nothing to know it by.
bool LooksLikeDelimitedText(std::span<const std::byte> head);

}  // namespace merrowin
