#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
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

// The committed fixtures the window tests open.
inline const QString kFixtures = QStringLiteral(MERROWIN_SOURCE_DIR "/tests/fixtures/");

// The bytes of a file; none when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The text of a written KML document: UTF-16LE after the byte-order mark (the classic form),
// else UTF-8.
inline QString KmlText(const QByteArray& bytes) {
  if (!bytes.startsWith("\xFF\xFE")) return QString::fromUtf8(bytes);
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                            (bytes.size() - 2) / 2);
}

// The same of the file at `path`; empty when it cannot be read.
inline QString WrittenText(const QString& path) { return KmlText(FileBytes(path)); }
