#include "conversion/KmzOutput.h"

#include <glib.h>
#include <gsf/gsf.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "conversion/FileBytes.h"
#include "conversion/KmzIcon.h"
#include "source/Failure.h"
#include "source/Platform.h"

namespace merrowin {
namespace {

// zlib's level 1 packs a KML to about a tenth of its size in about half the default level's
// time, which would make the compression outlast the building by far.
constexpr int kDeflateLevel = 1;
// The zip writer hands its output over in small blocks; a large stream buffer saves calls.
constexpr std::size_t kStreamBuffer = std::size_t{1} << 20;
constexpr std::size_t kIconChunk = std::size_t{64} << 10;

void Check(gboolean ok) {
  if (!ok) throw Failure(FailureKind::StreamWriteError);
}

}  // namespace

// The zip writes into a stdio stream over a duplicate of the descriptor, which it can seek
// on to fill in each entry's sizes (on a pipe it writes them after the data instead).
struct KmzOutput::Zip {
  // Separate from construction, so that the destructor releases whatever a failure left open.
  void Open(int fd) {
    detail::InitialiseLibraries();  // libgsf set up, its messages kept off the terminal
    const int copy = ::dup(fd);
    if (copy < 0 || (file = ::fdopen(copy, "wb")) == nullptr) {
      if (copy >= 0) ::close(copy);
      throw Failure(FailureKind::StreamWriteError);
    }
    std::setvbuf(file, nullptr, _IOFBF, kStreamBuffer);
    sink = gsf_output_stdio_new_FILE("doc.kmz", file, TRUE);
    root = gsf_outfile_zip_new(sink, nullptr);
    if (root == nullptr) throw Failure(FailureKind::StreamWriteError);
    document = NewEntry(GSF_OUTFILE(root), "doc.kml");
  }

  // A zip left unfinished is closed all the same, into a file that is about to go.
  ~Zip() {
    for (GsfOutput* output : {document, entry}) {
      if (output != nullptr && !gsf_output_is_closed(output)) gsf_output_close(output);
    }
    if (root != nullptr && !gsf_output_is_closed(GSF_OUTPUT(root))) {
      gsf_output_close(GSF_OUTPUT(root));
    }
    for (GsfOutput* output : {document, entry, GSF_OUTPUT(folder), GSF_OUTPUT(root), sink}) {
      if (output != nullptr) g_object_unref(output);
    }
    if (file != nullptr) std::fclose(file);
  }

  static GsfOutput* NewEntry(GsfOutfile* folder, const char* name) {
    GsfOutput* output =
        gsf_outfile_new_child_full(folder, name, FALSE, "compression-level", GSF_ZIP_DEFLATED,
                                   "deflate-level", kDeflateLevel, nullptr);
    if (output == nullptr) throw Failure(FailureKind::StreamWriteError);
    return output;
  }

  void Pack(const PackedFile& icon) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(icon.path.c_str(), "rbe"),
                                                       &std::fclose);
    if (!in) FailIconFile(icon.path, errno);
    if (folder == nullptr) {
      folder = GSF_OUTFILE(gsf_outfile_new_child(GSF_OUTFILE(root), "files", TRUE));
      if (folder == nullptr) throw Failure(FailureKind::StreamWriteError);
    }
    if (entry != nullptr) g_object_unref(std::exchange(entry, nullptr));  // closed already
    entry = NewEntry(GSF_OUTFILE(folder), icon.entryName.c_str());
    char buffer[kIconChunk];
    std::size_t count = 0;
    errno = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
      Check(gsf_output_write(entry, count, reinterpret_cast<const guint8*>(buffer)));
    }
    if (std::ferror(in.get())) FailIconFile(icon.path, errno != 0 ? errno : EIO);
    Check(gsf_output_close(entry));
  }

  void Close() {
    Check(gsf_output_close(GSF_OUTPUT(root)));
    Check(gsf_output_close(sink));  // flushes the stream, which stays open
    std::FILE* stream = std::exchange(file, nullptr);
    if (std::fclose(stream) != 0) throw Failure(FailureKind::StreamWriteError);
  }

  std::FILE* file = nullptr;
  GsfOutput* sink = nullptr;
  GsfOutfile* root = nullptr;
  GsfOutput* document = nullptr;
  GsfOutfile* folder = nullptr;
  GsfOutput* entry = nullptr;
};

KmzOutput::KmzOutput(int fd, std::vector<PackedFile> files)
    : zip_(std::make_unique<Zip>()),
      document_([zip = zip_.get()](const char* data, std::size_t size) {
        Check(gsf_output_write(zip->document, size, reinterpret_cast<const guint8*>(data)));
      }),
      files_(std::move(files)) {
  zip_->Open(fd);
}

KmzOutput::~KmzOutput() = default;

void KmzOutput::Write(std::string_view text) { document_.Write(text); }

void KmzOutput::Finish() {
  Check(gsf_output_close(zip_->document));
  for (const PackedFile& file : files_) zip_->Pack(file);
  zip_->Close();
}

}  // namespace merrowin
