#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Shows the window and waits until it is the active one, so focus moves as with a user.
inline bool ShowActiveWindow(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  return QTest::qWaitForWindowActive(&window);
}

// Types `text` as key events carrying it, which works for any script (QTest::keyClicks does
// not for CJK text).
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Presses a key as the keyboard does: through the window system into the window of `widget`,
// which hands it to an open popup first and to its focus widget otherwise.
inline void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

// Types ASCII text key by key the same way.
inline void TypeKeys(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QTest::keyClick(widget->window()->windowHandle(), c.toLatin1());
  }
}

// Clicks `widget` at `point` through its window, as the mouse does: an open popup sees the
// click first.
inline void ClickOn(QWidget* widget, QPoint point) {
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, point));
}

// Clicks the middle of `widget` the same way.
inline void ClickOn(QWidget* widget) { ClickOn(widget, widget->rect().center()); }

// Replaces the text of a box as a user does: click it, select all, then type.
inline void TypeInto(QLineEdit* box, const QString& text) {
  ClickOn(box);
  PressKey(box, Qt::Key_A, Qt::ControlModifier);
  TypeText(box, text);
}
