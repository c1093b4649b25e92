#include "ui/Modal.h"

#include <QDialog>
#include <utility>

namespace merrowin::ui {
namespace {

std::function<int(QDialog&)>& Handler() {
  static std::function<int(QDialog&)> handler;
  return handler;
}

}  // namespace

int ExecModal(QDialog& dialog) {
  if (Handler()) {
    return Handler()(dialog);
  }
  return dialog.exec();
}

void SetModalHandler(std::function<int(QDialog&)> handler) { Handler() = std::move(handler); }

}  // namespace merrowin::ui
