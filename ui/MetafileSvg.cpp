#include "ui/MetafileSvg.h"

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>
#include <vector>

namespace merrowin::ui {

QByteArray EnhancedMetafileToSvg(const QByteArray& emf) {
  // emf2svg reads past a record whose size field lies; refuse what cannot even hold a header.
  constexpr qsizetype kHeaderSize = 88;
  if (emf.size() < kHeaderSize) {
    return {};
  }
  std::vector<char> contents(emf.begin(), emf.end());
  char nameSpace[] = "";
  generatorOptions options{};
  options.nameSpace = nameSpace;
  options.emfplus = true;
  options.svgDelimiter = true;
  char* out = nullptr;
  size_t outLength = 0;
  const int ok = emf2svg(contents.data(), contents.size(), &out, &outLength, &options);
  QByteArray svg;
  if (ok != 0 && out != nullptr) {
    svg = QByteArray(out, static_cast<qsizetype>(outLength));
  }
  std::free(out);
  return svg;
}

QByteArray WindowsMetafileToSvg(const QByteArray& wmf) {
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags =
      WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  wmfAPI* api = nullptr;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    if (api != nullptr) {
      wmf_api_destroy(api);
    }
    return {};
  }
  std::vector<unsigned char> contents(wmf.begin(), wmf.end());
  QByteArray svg;
  wmfD_Rect bbox{};
  if (wmf_mem_open(api, contents.data(), static_cast<long>(contents.size())) == wmf_E_None &&
      wmf_scan(api, 0, &bbox) == wmf_E_None) {
    wmf_svg_t* device = WMF_SVG_GetData(api);
    float width = 0;
    float height = 0;
    wmf_size(api, &width, &height);
    device->bbox = bbox;
    device->width = width > 0 ? static_cast<unsigned int>(width) : 1;
    device->height = height > 0 ? static_cast<unsigned int>(height) : 1;
    device->flags |= WMF_SVG_INLINE_IMAGES;
    // A null FILE makes libwmf collect the text in memory; that memory belongs to the API and
    // goes with wmf_api_destroy, so it is copied out first and never freed here.
    device->out = wmf_stream_create(api, nullptr);
    const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
    char* text = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, device->out, &text, &length);
    if (played && text != nullptr) {
      svg = QByteArray(text, static_cast<qsizetype>(length));
    }
    wmf_mem_close(api);
  }
  wmf_api_destroy(api);
  return svg;
}

}  // namespace merrowin::ui
