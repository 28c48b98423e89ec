// Writes the game the screen reader check plays: Ann (a person, to move),
// then the computers Bob and Cy. On one row two companies lie a square
// apart, four squares and two, and Ann's first chit is the square between
// them; she holds shares of both, so the merger asks her about the smaller
// one's. Prints the square, the survivor and the defunct company.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "engine/prices.h"
#include "ui/board_view.h"
#include "ui/window_fixture.h"

using namespace ardovance;
using ardovance::ui::testing::FixtureGame;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: orca_fixture OUTPUT.ard\n");
    return 2;
  }
  using ui::testing::human;
  using ui::testing::smart;
  FixtureGame fixture({human("Ann"), smart("Bob"), smart("Cy")}, GameOptions{}, 5);
  GameState& s = fixture.game.state;
  int ann = 1;
  for (int p = 1; p <= s.playerCount; ++p) {
    if (s.players[p].name == "Ann") ann = p;
  }
  s.currentPlayer = ann;

  constexpr int first = 2;
  constexpr int second = 5;
  constexpr int length = 8;  // columns 1..4: first; 5: the gap; 6..7: second
  int row = 0;
  for (; row < s.options.rowCount; ++row) {
    bool free = true;
    for (int c = 1; c < length; ++c) free = free && s.pool.undrawn[c][row];
    if (free) break;
  }
  if (row == s.options.rowCount) return 1;
  for (int c = 1; c < length; ++c) {
    s.pool.undrawn[c][row] = false;
    --s.pool.poolCount;
    if (c == length - 3) continue;
    s.pool.squareStatus[c][row] = squarePlayed;
    s.board[c][row].company = c < length - 3 ? first : second;
  }
  const int gap = length - 3;
  Chit& chit = s.players[ann].hand[1];
  s.pool.undrawn[chit.column()][chit.row()] = true;
  ++s.pool.poolCount;
  chit = Chit{static_cast<char>('A' + gap), static_cast<std::int16_t>(row + 1), true};
  s.players[ann].shares[first] = 3;
  s.players[ann].shares[second] = 3;
  recomputePrices(s);

  const QString path = QString::fromLocal8Bit(argv[1]);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(QByteArray::fromStdString(savedGameText(s)));
  file.close();
  std::printf("%s %s %s\n", qPrintable(ui::BoardView::squareLabel(gap, row)),
              companyTable[first].shortName, companyTable[second].shortName);
  return 0;
}
