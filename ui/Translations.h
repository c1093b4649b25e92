#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace merrowin::ui {

// The catalogue the window speaks for `locale`: "zh_CN" for every Chinese locale, "en" for
// every other language, none for the C/POSIX locale, which keeps the designed texts.
QString CatalogueFor(const QLocale& locale);

// The folders searched for merrowin_*.qm, first match wins: beside the program (the build
// tree), then the data folder installed beside its bin folder.
QStringList TranslationFolders();

// Installs the window's catalogue (from the first of `folders` that has it) and Qt's own
// (dialogs, buttons) for `locale` into `application`. Returns false when the window keeps its
// designed texts.
bool InstallTranslations(QCoreApplication& application, const QLocale& locale,
                         const QStringList& folders = TranslationFolders());

// True once a catalogue of the window is installed, so failures are put in its words rather
// than shown in the core's English.
bool WindowTranslated();

}  // namespace merrowin::ui
