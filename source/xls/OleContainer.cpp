/*
 * Pulls the workbook stream out of an OLE2 compound file with libgsf, from memory or from an open
 * file. Both ReadWorkbookStream overloads set up the libraries, wrap their source as a GsfInput
 * and hand it to ReadContainer, which finds the stream and copies it whole. Failures come back as
 * a status instead of an exception.
 */
#include "source/xls/OleContainer.h"

#include <glib.h>
#include <gsf/gsf.h>

#include <algorithm>

#include "source/GObjectPtr.h"
#include "source/LargeBuffer.h"
#include "source/Platform.h"

namespace merrowin::detail {
namespace {

// Stream names are matched without regard to case, as Excel itself does.
GObjectPtr<GsfInput> FindStream(GsfInfile* root, const char* name) {
  const int count = gsf_infile_num_children(root);
  for (int i = 0; i < count; ++i) {
    const char* childName = gsf_infile_name_by_index(root, i);
    if (childName != nullptr && g_ascii_strcasecmp(childName, name) == 0) {
      return GObjectPtr<GsfInput>(gsf_infile_child_by_index(root, i));
    }
  }
  return nullptr;
}

// The Workbook or Book stream of the container `input` of `inputSize` bytes.
ContainerStream ReadContainer(GsfInput* input, std::uint64_t inputSize) {
  ContainerStream result;
  GError* error = nullptr;
  GObjectPtr<GsfInfile> root(gsf_infile_msole_new(input, &error));
  if (error != nullptr) g_error_free(error);
  // The status is still its default, NotOle2, which is why the error's details can be dropped.
  if (!root) return result;

  GObjectPtr<GsfInput> stream = FindStream(root.get(), "Workbook");
  // Workbook is tried first, so a file holding both streams is read as BIFF8.
  if (!stream) stream = FindStream(root.get(), "Book");
  if (!stream) {
    const bool encrypted =
        FindStream(root.get(), "EncryptedPackage") || FindStream(root.get(), "EncryptionInfo");
    result.status = encrypted ? ContainerStatus::Encrypted : ContainerStatus::NoBiffStream;
    return result;
  }
  // A stream cannot be longer than the file that holds it.
  const gsf_off_t size = gsf_input_size(stream.get());
  // Checked before the buffer is allocated, so a forged size cannot ask for more memory than the
  // file's own length.
  if (size < 0 || static_cast<std::uint64_t>(size) > inputSize) {
    result.status = ContainerStatus::Unreadable;
    return result;
  }
  ReserveLarge(result.bytes, static_cast<std::size_t>(size));
  result.bytes.resize(static_cast<std::size_t>(size));
  constexpr std::size_t chunk = 64 * 1024;
  // A stream of 150,000 bytes is read as 65,536, 65,536 and 18,928. An empty stream skips the loop
  // and is still Ok, with no bytes.
  for (std::size_t done = 0; done < result.bytes.size();) {
    const std::size_t count = std::min(chunk, result.bytes.size() - done);
    if (gsf_input_read(stream.get(), count, reinterpret_cast<guint8*>(&result.bytes[done])) ==
        nullptr) {
      // Drops the chunks already copied, so that a partial stream is not mistaken for a whole one.
      result.bytes.clear();
      result.status = ContainerStatus::Unreadable;
      return result;
    }
    done += count;
  }
  result.status = ContainerStatus::Ok;
  return result;
}

}  // namespace

ContainerStream ReadWorkbookStream(std::span<const std::byte> file) {
  InitialiseLibraries();
  // FALSE leaves the buffer with the caller: libgsf reads `file` in place and does not free it,
  // and the result holds its own copy.
  GObjectPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.data()),
                                                  static_cast<gsf_off_t>(file.size()), FALSE));
  if (!input) return {};
  return ReadContainer(input.get(), file.size());
}

// TRUE tells libgsf to keep `file` open when the input is released, so closing it remains the
// caller's task.
ContainerStream ReadWorkbookStream(std::FILE* file, const std::string& path, std::uint64_t size) {
  InitialiseLibraries();
  // The container is read where it lies: only the workbook stream is held in memory.
  GObjectPtr<GsfInput> input(gsf_input_stdio_new_FILE(path.c_str(), file, TRUE));
  if (!input) return {};
  return ReadContainer(input.get(), size);
}

}  // namespace merrowin::detail
