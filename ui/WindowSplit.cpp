/*
 * Moves the finished controls of a window into the left pane of a splitter and brings back the
 * size and division of the last run. The constructor does all the moving and restoring, then
 * listens to the window's events, so that hiding it stores both values under the keys the next
 * construction reads.
 */
#include "ui/WindowSplit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSettings>
#include <QSplitter>

namespace merrowin::ui {
namespace {

const QString kSizeKey = QStringLiteral("window/size");
const QString kSplitterKey = QStringLiteral("window/splitter");

QSettings Settings() { return QSettings(QStringLiteral("merrowin"), QStringLiteral("merrowin")); }

}  // namespace

WindowSplit::WindowSplit(QWidget& window, QWidget* side, int sideWidth)
    : QObject(&window),
      window_(window),
      designed_(new QWidget(&window)),
      splitter_(new QSplitter(Qt::Horizontal, &window)) {
  const QSize designedSize = window.size();
  // Moved within one window, the controls keep their geometry and the focus chain its order.
  for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Dialogs are children too but windows of their own, so they stay. A `side` that is already a
    // child of the window moves along here and is taken out again by addWidget below.
    if (control != designed_ && control != splitter_ && !control->isWindow()) {
      control->setParent(designed_);
    }
  }
  designed_->setMinimumSize(designedSize);
  splitter_->addWidget(designed_);
  splitter_->addWidget(side);
  splitter_->setChildrenCollapsible(false);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 1);
  auto* layout = new QHBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter_);

  const QSettings settings = Settings();
  const QSize remembered = settings.value(kSizeKey).toSize();
  window.resize(remembered.isValid()
                    ? remembered
                    : QSize(designedSize.width() + splitter_->handleWidth() + sideWidth,
                            designedSize.height()));
  // restoreState refuses an empty or unusable state, as on a first run; then the designed width
  // and `sideWidth` apply.
  if (!splitter_->restoreState(settings.value(kSplitterKey).toByteArray())) {
    splitter_->setSizes({designedSize.width(), sideWidth});
  }
  window.installEventFilter(this);
}

void WindowSplit::Save() const {
  QSettings settings = Settings();
  settings.setValue(kSizeKey, window_.size());
  settings.setValue(kSplitterKey, splitter_->saveState());
}

bool WindowSplit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Hide) Save();
  return QObject::eventFilter(watched, event);
}

}  // namespace merrowin::ui
