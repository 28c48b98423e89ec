// What the window remembers between runs: the computer pace, whether the
// marks of new squares are shown, the window's geometry and state (its turn
// log's place and visibility among them), the folder of the last saved game chosen and the recent
// files. Kept with QSettings under the application's name, taken over once from where earlier
// versions kept them; a screenshot or a benchmark keeps them in memory only, so it neither reads
// nor changes the user's.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <cstdint>
#include <memory>

#include "ui/pace.h"

class QSettings;

namespace ardovance::ui {

// The names the preferences and the data folder are filed under: the
// game's own, once (~/.config/ardovance/, ~/.local/share/ardovance/), with
// no organisation above it. No display name is set: the desktop would add it
// to every dialog's caption, which are the rules' own texts.
inline constexpr char organisationName[] = "";
inline constexpr char applicationName[] = "ardovance";
// Earlier versions filed both under this name, twice.
inline constexpr char earlierName[] = "Ardovance";

class Preferences {
 public:
  enum class Storage { Settings, Memory };
  static constexpr int maxRecentFiles = 8;

  explicit Preferences(Storage storage);
  // The user's settings as the window keeps them (QSettings' default
  // constructor needs an organisation name, and there is none).
  static std::unique_ptr<QSettings> openSettings();
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  ComputerPace pace() const;
  void setPace(ComputerPace pace);
  bool marksShown() const;
  void setMarksShown(bool shown);
  // Whether each finished game is added to the record of games.
  bool recordGames() const;
  void setRecordGames(bool record);
  bool inMemory() const { return !m_settings; }
  // The numbers in the dialogs and the tooltips of the board; on by default.
  bool decisionAids() const;
  void setDecisionAids(bool shown);
  // The Turn menu with Undo and Redo, and the file's name in the title bar;
  // both on by default.
  bool undoShown() const;
  void setUndoShown(bool shown);
  bool fileInTitle() const;
  void setFileInTitle(bool shown);
  // Turns and their news told to screen readers as they happen.
  bool announcements() const;
  void setAnnouncements(bool on);
  // The View menu's further ticks, each on at first.
  enum class Extra : std::uint8_t {
    ThinkingMark,
    SinceYourTurn,
    WhyGameEnded,
    GraphMarks,
    Autosave
  };
  bool extraShown(Extra extra) const;
  void setExtraShown(Extra extra, bool shown);

  // QMainWindow::saveGeometry and saveState; empty when never saved.
  QByteArray geometry() const;
  QByteArray windowState() const;
  void setWindowLayout(const QByteArray& geometry, const QByteArray& state);

  // Empty until a saved game has been chosen in a file dialog.
  QString lastFolder() const;
  void setLastFolder(const QString& folder);

  // Most recent first, absolute paths, no duplicates, at most maxRecentFiles.
  QStringList recentFiles() const;
  void addRecentFile(const QString& path);
  void removeRecentFile(const QString& path);
  // Drops the files that no longer exist; returns whether any was dropped.
  bool dropMissingRecentFiles();
  void clearRecentFiles();

  // The form a path takes in the list, so that one file is listed once.
  static QString listedPath(const QString& path);

 private:
  QVariant value(const QString& key, const QVariant& fallback = {}) const;
  void setValue(const QString& key, const QVariant& value);
  void setRecentFiles(const QStringList& files);

  std::unique_ptr<QSettings> m_settings;  // null: in memory only
  QVariantMap m_memory;
};

}  // namespace ardovance::ui
