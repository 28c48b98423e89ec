#include "ui/actions.h"

#include <QFileInfo>
#include <algorithm>

namespace ardovance::ui {

namespace {

// The platform's keys for a standard action, led by the key this game has
// always had, so the menu shows that one on every platform.
QList<QKeySequence> keysOf(QKeySequence::StandardKey key, const QKeySequence& ours) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  keys.removeAll(ours);
  keys.prepend(ours);
  return keys;
}

}  // namespace

Actions::Actions(QObject* parent) : QObject(parent) {
  // Alt and a letter, as the game's own keys, and one that no menu takes.
  whereAmI->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
  hint->setShortcut(QKeySequence(Qt::Key_H));
  hint->setEnabled(false);  // until a person is to move
  playHint->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_H));
  playHint->setEnabled(false);

  paces->setExclusive(true);
  for (const PaceRow& row : paceTable) {
    QAction* action = make("pace", Tick::Off);
    action->setObjectName(QStringLiteral("pace%1").arg(paceIndex(row.pace)));
    paces->addAction(action);
  }

  undo->setShortcuts(keysOf(QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)));
  redo->setShortcuts(keysOf(QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
  setUndoRedo(false, false);

  for (std::size_t i = 0; i < m_recent.size(); ++i) {
    m_recent[i] = make("recent");
    m_recent[i]->setObjectName(QStringLiteral("recent%1").arg(i));
  }
}

QAction* Actions::make(const char* name, Tick tick) {
  auto* action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  action->setCheckable(tick != Tick::None);
  action->setChecked(tick == Tick::On);
  return action;
}

void Actions::run(QAction* action) { Q_EMIT action->triggered(action->isChecked()); }

QAction* Actions::extra(Preferences::Extra which) const {
  switch (which) {
    case Preferences::Extra::ThinkingMark:
      return thinkingMark;
    case Preferences::Extra::SinceYourTurn:
      return sinceYourTurn;
    case Preferences::Extra::WhyGameEnded:
      return whyGameEnded;
    case Preferences::Extra::GraphMarks:
      return graphMarks;
    case Preferences::Extra::Autosave:
      return autosave;
  }
  return autosave;
}

QAction* Actions::pace(ComputerPace which) const {
  return paces->actions().at(static_cast<qsizetype>(paceIndex(which)));
}

ComputerPace Actions::checkedPace() const {
  const qsizetype index = paces->actions().indexOf(paces->checkedAction());
  return index < 0 ? defaultPace : paceTable.at(static_cast<std::size_t>(index)).pace;
}

void Actions::setUndoRedo(bool undoOffered, bool redoOffered) {
  undo->setEnabled(undoShown->isChecked() && undoOffered);
  redo->setEnabled(undoShown->isChecked() && redoOffered);
}

// Numbered from 1 with the file's name; an ampersand in a name is shown, not
// taken for a mnemonic.
void Actions::setRecentFiles(const QStringList& paths) {
  m_recentCount = std::min<int>(static_cast<int>(paths.size()), Preferences::maxRecentFiles);
  for (int i = 0; i < m_recentCount; ++i) {
    QString name = QFileInfo(paths[i]).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = recent(i);
    action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    action->setToolTip(paths[i]);
    action->setStatusTip(paths[i]);
  }
}

int Actions::recentIndex(const QAction* action) const {
  const auto found = std::find(m_recent.begin(), m_recent.begin() + m_recentCount, action);
  return found == m_recent.begin() + m_recentCount ? -1
                                                   : static_cast<int>(found - m_recent.begin());
}

}  // namespace ardovance::ui
