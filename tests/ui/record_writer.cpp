// A second program that finishes games: `record_writer PATH COUNT NAME` adds
// COUNT games won by NAME, one transaction each, as a window would. Two of
// these at once show that no game of either is lost.
#include <QCoreApplication>
#include <cstdio>

#include "ui/game_record.h"

int main(int argc, char* argv[]) {
  using namespace ardovance;
  using namespace ardovance::ui;
  QCoreApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 4) {
    std::fputs("usage: record_writer PATH COUNT NAME\n", stderr);
    return 2;
  }
  GameRecord record(arguments[1]);
  const int count = arguments[2].toInt();
  for (int i = 0; i < count; ++i) {
    RecordedGame game;
    game.date = QDateTime::currentDateTime();
    game.players = {{arguments[3], PlayerKind::Human, 1, 3000.0 + i},
                    {QStringLiteral("Cpu"), PlayerKind::Smart, 2, 2000.0}};
    if (const QString error = record.append({game}); !error.isEmpty()) {
      std::fprintf(stderr, "record_writer: game %d: %s\n", i + 1, qPrintable(error));
      return 1;
    }
  }
  return 0;
}
