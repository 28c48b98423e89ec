/*
 * Keeps one save file in step with the running game and offers it back later. offer() has to come
 * first, since follow() and discard() do nothing until it has set m_offered; after that follow()
 * writes once a turn and removes the file when no game is on.
 */
#include "ui/autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "engine/game.h"
#include "savegame/saved_game.h"
#include "ui/dialog_service.h"

namespace ardovance::ui {

void Autosave::follow(const GameState& s, bool on) {
  if (m_path.isEmpty() || !m_offered) return;
  // Tested before `on`, so a finished game's file goes even with autosaving turned off.
  if (s.noGame) {
    m_written.reset();
    QFile::remove(m_path);
    return;
  }
  if (!on || s.computerThinking) return;
  if (m_written && *m_written == turnStamp(s)) return;
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  // QSaveFile replaces the old file only in commit(), so a failed write leaves the last save
  // whole. The stamp is then not updated, and the next call tries again.
  QSaveFile file(m_path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::fromStdString(savedGameText(s)));
  if (file.commit()) m_written = turnStamp(s);
}

void Autosave::discard() {
  if (!m_path.isEmpty() && m_offered) QFile::remove(m_path);
}

bool Autosave::offer(bool on, DialogService& dialogs,
                     std::function<void(std::string)> continueWith) {
  // Set before the early returns, so that having nothing to offer still lets follow() begin
  // writing.
  m_offered = true;
  if (m_path.isEmpty() || !on) return false;
  QFile file(m_path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const std::string text = file.readAll().toStdString();
  file.close();
  NullHooks quiet;
  // The text is tried on a throwaway game first; one that fails to load, or holds no game, is
  // deleted without a question.
  Game probe(quiet);
  if (loadGameFromText(probe, text) != LoadResult::Loaded || probe.state.noGame) {
    QFile::remove(m_path);
    return false;
  }
  QStringList names;
  for (int p = 1; p <= probe.state.playerCount; ++p) {
    names << QString::fromStdString(probe.state.players[p].name);
  }
  QString who = names.value(0);
  if (names.size() > 1) {
    who = tr("%1 and %2")
              .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
  }
  dialogs.messageBox(tr("Continue the game of %1 from turn %2?")
                         .arg(who)
                         .arg(probe.state.turnsPlayed + 1)
                         .toStdString(),
                     tr("Autosave").toStdString(), MessageIcon::Question, MessageButtons::YesNo,
                     [this, text, continueWith = std::move(continueWith)](bool yes) {
                       if (!yes) {
                         QFile::remove(m_path);
                         return;
                       }
                       continueWith(text);
                     });
  return true;
}

}  // namespace ardovance::ui
