/*
 * Builds the label's text for the sheet read and keeps it in read_, the base that progress text is
 * added to and later removed from.
 */
#include "ui/SheetLine.h"

namespace merrowin::ui {

SheetLine::SheetLine(QWidget* parent) : QLabel(parent) {
  setWordWrap(true);
  // Sheet names and headers come from the workbook, so markup in them must show literally.
  setTextFormat(Qt::PlainText);
  ShowNone();
}

void SheetLine::ShowRead(const QString& sheet, const ColumnGuess& guess,
                         const std::vector<std::string>& headers) {
  const QString read = tr("已读取工作表“%1”").arg(sheet);
  if (!guess.guessed) {
    read_ = read;
    setText(read_);
    return;
  }
  // A column outside `headers` throws std::out_of_range, −1 included, as the cast makes it huge.
  const auto header = [&headers](int column) {
    return QString::fromStdString(headers.at(static_cast<std::size_t>(column)));
  };
  const PlaceColumns& columns = guess.columns;
  const QString name = tr("名称取自“%1”列").arg(header(columns.name));
  const QString coordinates =
      columns.coordinates
          ? tr("坐标取自“%1”列（%2）")
                .arg(header(*columns.coordinates),
                     columns.order == CoordinateOrder::LonLat ? tr("经度在前") : tr("纬度在前"))
          : tr("经度、纬度取自“%1”“%2”列").arg(header(columns.longitude), header(columns.latitude));
  // One arg call fills all three places in a single pass, so a "%2" in a sheet name survives.
  read_ = tr("%1；按表头猜测：%2，%3").arg(read, name, coordinates);
  setText(read_);
}

void SheetLine::ShowNone() {
  read_ = tr("未读取工作表");
  setText(read_);
}

void SheetLine::ShowReadingRest(int percent) {
  // read_ stays unchanged, so a new percentage replaces the last.
  setText(read_ + '\n' + tr("正在读取其余的行…%1%").arg(percent));
}

void SheetLine::ShowRestRead() { setText(read_); }

}  // namespace merrowin::ui
