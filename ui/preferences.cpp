/*
 * Maps each remembered choice to a string key and moves it through one pair of functions, value()
 * and setValue(), which alone decide between QSettings and the map. Defaults are given when
 * reading, so a choice never made has no key, and a default changed here reaches users who never
 * set it. The recent files go the other way about: the list is read in cleaned form, changed as a
 * whole and written back.
 */
#include "ui/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ardovance::ui {

namespace {

// The pause itself is stored, not the pace's place in the enum, so rows can be reordered freely. A
// pause changed in the table makes the values stored for it unknown, and those users get the
// default pace.
const QString paceKey = QStringLiteral("view/pauseMs");
const QString marksKey = QStringLiteral("view/marks");
const QString recordKey = QStringLiteral("view/recordGames");
const QString aidsKey = QStringLiteral("view/decisionAids");
const QString undoKey = QStringLiteral("view/undo");
const QString titleKey = QStringLiteral("view/fileInTitle");
const QString announceKey = QStringLiteral("view/announcements");
const QString geometryKey = QStringLiteral("window/geometry");
const QString stateKey = QStringLiteral("window/state");
const QString folderKey = QStringLiteral("files/lastFolder");
const QString recentKey = QStringLiteral("files/recent");

// A first start under the new name takes over what the earlier one kept,
// and leaves the earlier file as it was.
void takeOverEarlierSettings(QSettings& settings) {
  // One stored key is enough to end the takeover for good, so a choice made since is not
  // overwritten. With both stores empty nothing is written, and the next start looks again.
  if (!settings.allKeys().isEmpty()) return;
  const QString name = QLatin1String(earlierName);
  const QSettings earlier(name, name);
  const QStringList keys = earlier.allKeys();
  if (keys.isEmpty()) return;
  // Keys are copied as they stand, so a key renamed here would be carried over but no longer read.
  for (const QString& key : keys) settings.setValue(key, earlier.value(key));
  settings.sync();
}

}  // namespace

Preferences::Preferences(Storage storage) {
  // In memory m_settings stays null, and that null is what value(), setValue() and inMemory()
  // test.
  if (storage != Storage::Settings) return;
  m_settings = openSettings();
  takeOverEarlierSettings(*m_settings);
}

std::unique_ptr<QSettings> Preferences::openSettings() {
  const QString name = QLatin1String(applicationName);
  return std::make_unique<QSettings>(name, name);
}

// Defined here because the header only declares QSettings, and unique_ptr needs the whole type to
// delete it.
Preferences::~Preferences() = default;

QVariant Preferences::value(const QString& key, const QVariant& fallback) const {
  if (m_settings) return m_settings->value(key, fallback);
  return m_memory.value(key, fallback);
}

void Preferences::setValue(const QString& key, const QVariant& value) {
  if (m_settings) {
    m_settings->setValue(key, value);
  } else {
    m_memory.insert(key, value);
  }
}

// A hand-edited or foreign value falls back to the default.
ComputerPace Preferences::pace() const {
  bool ok = false;
  const qint64 stored = value(paceKey).toLongLong(&ok);
  // A missing key or plain text fails to convert and gives 0, which without this test would match
  // the Instant row. A number must match a pause exactly: 250 gives QuarterSecond, 300 matches no
  // row and gives the default.
  if (ok) {
    for (const PaceRow& row : paceTable) {
      if (row.pause.count() == stored) return row.pace;
    }
  }
  return defaultPace;
}

void Preferences::setPace(ComputerPace pace) {
  setValue(paceKey, static_cast<qlonglong>(pauseOf(pace).count()));
}

bool Preferences::marksShown() const { return value(marksKey, true).toBool(); }
void Preferences::setMarksShown(bool shown) { setValue(marksKey, shown); }
bool Preferences::recordGames() const { return value(recordKey, true).toBool(); }
void Preferences::setRecordGames(bool record) { setValue(recordKey, record); }

bool Preferences::decisionAids() const { return value(aidsKey, true).toBool(); }
void Preferences::setDecisionAids(bool shown) { setValue(aidsKey, shown); }
bool Preferences::undoShown() const { return value(undoKey, true).toBool(); }
void Preferences::setUndoShown(bool shown) { setValue(undoKey, shown); }
// The switch has no default, so a compiler can warn when a new Extra lacks a key. The last return
// serves only values outside the enum.
static QString extraKey(Preferences::Extra extra) {
  switch (extra) {
    case Preferences::Extra::ThinkingMark:
      return QStringLiteral("view/thinkingMark");
    case Preferences::Extra::SinceYourTurn:
      return QStringLiteral("view/sinceYourTurn");
    case Preferences::Extra::WhyGameEnded:
      return QStringLiteral("view/whyGameEnded");
    case Preferences::Extra::GraphMarks:
      return QStringLiteral("view/graphMarks");
    case Preferences::Extra::Autosave:
      return QStringLiteral("view/autosave");
  }
  return QStringLiteral("view/unknown");
}

bool Preferences::extraShown(Extra extra) const { return value(extraKey(extra), true).toBool(); }
void Preferences::setExtraShown(Extra extra, bool shown) { setValue(extraKey(extra), shown); }

bool Preferences::fileInTitle() const { return value(titleKey, true).toBool(); }
void Preferences::setFileInTitle(bool shown) { setValue(titleKey, shown); }
bool Preferences::announcements() const { return value(announceKey, true).toBool(); }
void Preferences::setAnnouncements(bool on) { setValue(announceKey, on); }

QByteArray Preferences::geometry() const { return value(geometryKey).toByteArray(); }
QByteArray Preferences::windowState() const { return value(stateKey).toByteArray(); }

void Preferences::setWindowLayout(const QByteArray& geometry, const QByteArray& state) {
  setValue(geometryKey, geometry);
  setValue(stateKey, state);
}

QString Preferences::lastFolder() const { return value(folderKey).toString(); }
void Preferences::setLastFolder(const QString& folder) { setValue(folderKey, folder); }

QString Preferences::listedPath(const QString& path) {
  if (path.isEmpty()) return {};
  // Works on the text of the path: the file need not exist, and a symbolic link is listed apart
  // from its target.
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Whatever the store holds is put back in order: listed paths, each once,
// at most maxRecentFiles.
QStringList Preferences::recentFiles() const {
  QStringList files;
  for (const QString& stored : value(recentKey).toStringList()) {
    const QString path = listedPath(stored);
    // Skipped entries take no place: ten stored paths with two repeats still give eight.
    if (path.isEmpty() || files.contains(path)) continue;
    files << path;
    if (files.size() == maxRecentFiles) break;
  }
  return files;
}

void Preferences::setRecentFiles(const QStringList& files) { setValue(recentKey, files); }

void Preferences::addRecentFile(const QString& path) {
  const QString listed = listedPath(path);
  if (listed.isEmpty()) return;
  QStringList files = recentFiles();
  // Removed first, a file already listed moves to the front instead of appearing twice. A ninth
  // file pushes out the oldest.
  files.removeAll(listed);
  files.prepend(listed);
  while (files.size() > maxRecentFiles) files.removeLast();
  setRecentFiles(files);
}

void Preferences::removeRecentFile(const QString& path) {
  QStringList files = recentFiles();
  // Stored only when something was removed, so a path not listed causes no write.
  if (files.removeAll(listedPath(path)) > 0) setRecentFiles(files);
}

bool Preferences::dropMissingRecentFiles() {
  QStringList files = recentFiles();
  // A folder counts as missing too, and so does a file on a drive not mounted at the moment.
  const qsizetype dropped =
      files.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
  if (dropped > 0) setRecentFiles(files);
  return dropped > 0;
}

void Preferences::clearRecentFiles() { setRecentFiles({}); }

}  // namespace ardovance::ui
