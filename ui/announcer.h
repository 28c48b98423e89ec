// What the game tells a screen reader unasked: each turn as it ends, the
// start of a person's turn, a merger and the game's end. Screen readers
// speak a notification when it appears, not a change of an object without
// the focus, so each message shows this small notification object again.
// Messages of one pass of the event loop are said as one, so a fast
// computer turn does not cut off the one before it.
#pragma once

#include <QAction>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "engine/engine_hooks.h"
#include "engine/game_state.h"

namespace ardovance::ui {

class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  // Speaks unasked only while `tick` is on: the View menu's item keeps the
  // choice. Turned off, what waits to be said is dropped.
  void followTick(const QAction* tick);
  bool speaking() const { return m_tick == nullptr || m_tick->isChecked(); }
  // Said once the window's work of this moment is done.
  void say(const QString& text);
  // Said at once: before a dialog takes the focus.
  void sayNow(const QString& text);
  // Said at once even while the announcements are off: the player asked.
  void answer(const QString& text);
  // What the notification says now.
  const QString& text() const { return m_text; }

  // "Bob placed E5 and founded Imperial; bought 5 Imperial".
  static QString turnText(const GameState& before, const GameState& placed, const GameState& after);
  // "Ann, your turn: place a chit"; empty while no person is to move.
  static QString humanTurnText(const GameState& state);
  // "Merger: Cube into SupraCo, which survives".
  static QString mergerText(const MergerReport& report);
  // "Game over: Ann wins".
  static QString gameOverText(const std::vector<GameOverLine>& lines);

 Q_SIGNALS:
  void spoken(const QString& text);

 private:
  void flush();
  QPointer<const QAction> m_tick;
  bool m_flushQueued = false;
  QStringList m_waiting;
  QString m_text;
};

// Installs the notification's interface for screen readers; once is enough.
void installAnnouncerAccessibility();

}  // namespace ardovance::ui
