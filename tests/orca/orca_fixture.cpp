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
using ardovance::ui::testing::layMerger;
using ardovance::ui::testing::mergerFirst;
using ardovance::ui::testing::mergerSecond;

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

  const std::optional<QPoint> gap = layMerger(s, ann);
  if (!gap) return 1;
  s.players[ann].shares[mergerFirst] = 3;
  s.players[ann].shares[mergerSecond] = 3;
  recomputePrices(s);

  const QString path = QString::fromLocal8Bit(argv[1]);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(QByteArray::fromStdString(savedGameText(s)));
  file.close();
  std::printf("%s %s %s\n", qPrintable(ui::BoardView::squareLabel(gap->x(), gap->y())),
              companyTable[mergerFirst].shortName, companyTable[mergerSecond].shortName);
  return 0;
}
