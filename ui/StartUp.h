#pragma once

class QApplication;

namespace merrowin::ui {

// Font family names the window's design uses; start-up maps them to installed faces.
inline constexpr char kSongFamily[] = "宋体";
inline constexpr char kSansFamily[] = "MS Sans Serif";

// Start-up of the application object before the window exists: the title, the font
// substitutions for the designed faces, Qt's own translations for the system's language, and
// the removal of a conversion's temporary file when a signal ends the process.
void PrepareApplication(QApplication& application);

}  // namespace merrowin::ui
