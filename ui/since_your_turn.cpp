/*
 * Compares the game as a person finds it at the start of a turn with what the same seat saw last,
 * and words the differences as one line. Every call with a person to move stores a fresh picture
 * for that seat, but only the first call of a turn makes a line.
 */
#include "ui/since_your_turn.h"

#include <QStringList>

#include "engine/game.h"

namespace ardovance::ui {

namespace {

QString companyName(int company) { return QString::fromUtf8(companyTable[company].shortName); }

}  // namespace

void SinceYourTurn::restart() {
  m_seen = {};
  m_personTurn.reset();
}

std::optional<QString> SinceYourTurn::follow(const GameState& s, bool shownLine) {
  if (s.noGame) {
    // Only the turn is forgotten here; what each seat saw stays until restart.
    m_personTurn.reset();
    return QString();
  }
  if (s.current().isComputer) return std::nullopt;
  const int seat = s.currentPlayer;
  Seen now;
  for (int column = 0; column < s.options.columnCount; ++column) {
    for (int row = 0; row < s.options.rowCount; ++row) {
      if (s.code(column, row) != emptySquare) now.occupied.set(squareIndex(column, row));
    }
  }
  for (int k = 1; k <= companyCount; ++k) now.open[k] = s.companies[k].open();
  for (int p = 1; p <= s.playerCount; ++p) now.shares[p] = s.players[p].shares;
  std::optional<QString> line;
  const TurnStamp stamp = turnStamp(s);
  if (!m_personTurn || !(*m_personTurn == stamp)) {
    // Noted even when the line is switched off, so switching it on later in the same turn does not
    // make one.
    m_personTurn = stamp;
    QStringList parts;
    if (const std::optional<Seen>& before = m_seen[seat]; before && shownLine) {
      // Counts squares filled now and empty before: with squares 4 and 7 before and 4, 7 and 9
      // now, it gives 1.
      const std::size_t placed = (now.occupied & ~before->occupied).count();
      if (placed > 0) parts << tr("chits placed: %1").arg(placed);
      for (int k = 1; k <= companyCount; ++k) {
        if (now.open[k] && !before->open[k]) parts << tr("%1 founded").arg(companyName(k));
        if (!now.open[k] && before->open[k]) parts << tr("%1 merged away").arg(companyName(k));
      }
      // Trades of the others in the companies this person holds.
      for (int p = 1; p <= s.playerCount; ++p) {
        if (p == seat) continue;
        for (int k = 1; k <= companyCount; ++k) {
          if (now.shares[seat][k] <= 0) continue;
          // The net change: 3 bought and 1 sold in between reads as 2 bought.
          const std::int32_t change = now.shares[p][k] - before->shares[p][k];
          const QString name = QString::fromStdString(s.players[p].name);
          if (change > 0) parts << tr("%1 bought %2 %3").arg(name).arg(change).arg(companyName(k));
          if (change < 0) parts << tr("%1 sold %2 %3").arg(name).arg(-change).arg(companyName(k));
        }
      }
    }
    line = parts.isEmpty() ? QString()
                           : tr("Since your turn: %1").arg(parts.join(QStringLiteral("; ")));
  }
  // Overwritten through the turn, so the next comparison starts from the last state seen in it.
  m_seen[seat] = now;
  return line;
}

}  // namespace ardovance::ui
