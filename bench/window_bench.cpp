// What drawing the window costs on the offscreen platform: a full repaint of
// the largest board with a hand of 14 at 1920 x 1080 (also with every placed
// square outlined as new), one square's update, and a relayout that renders
// every square image again.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "fixture.h"
#include "ui/board_view.h"
#include "ui/main_window.h"
#include "ui/qt_dialog_service.h"

namespace ardovance::bench {
namespace {

// One window for the whole run, on the six-player 26 x 26 fixture, with the
// player to move shown as a human so that the hand is drawn too. It must go
// before the application object does: main closes it.
std::unique_ptr<ui::MainWindow> shown;

ui::MainWindow& window() {
  if (!shown) {
    shown = std::make_unique<ui::MainWindow>(std::make_unique<ui::UnattendedDialogService>(nullptr),
                                             ui::Preferences::Storage::Memory);
    shown->setClientSize(QSize(1920, 1080));
    shown->show();
    shown->settle();
    shown->openFile(QString::fromStdString(fixturePath("largest-six")));
    shown->onSession([](Game& game) {
      game.state.current().isComputer = false;
      game.state.chitsHidden = false;
      game.hooks->recalcLayout();
    });
    QCoreApplication::processEvents();
  }
  return *shown;
}

void fullRepaint(benchmark::State& state) {
  ui::BoardView* board = window().board();
  for (auto _ : state) board->repaint();
  state.counters["columns"] = window().state().options.columnCount;
  state.counters["rows"] = window().state().options.rowCount;
  state.counters["chits"] = window().state().options.chitsPerHand;
}
BENCHMARK(fullRepaint)->Unit(benchmark::kMillisecond);

// The same with every placed square outlined as new: the marks' overlay.
void fullRepaintWithMarks(benchmark::State& state) {
  ui::BoardView* board = window().board();
  const GameState& game = window().state();
  ui::SquareSet marked;
  for (int c = 0; c < game.options.columnCount; ++c) {
    for (int r = 0; r < game.options.rowCount; ++r) {
      if (game.code(c, r) != emptySquare) marked.set(ui::squareIndex(c, r));
    }
  }
  board->setMarkedSquares(marked);
  for (auto _ : state) board->repaint();
  board->setMarkedSquares({});
  state.counters["marked"] = static_cast<double>(marked.count());
}
BENCHMARK(fullRepaintWithMarks)->Unit(benchmark::kMillisecond);

void squareUpdate(benchmark::State& state) {
  ui::BoardView* board = window().board();
  const QRect square = board->boardLayout().squareRect(12, 12);
  for (auto _ : state) board->repaint(square);
}
BENCHMARK(squareUpdate)->Unit(benchmark::kMicrosecond);

// Two client sizes in turn, so every iteration lays out and renders anew.
void relayout(benchmark::State& state) {
  ui::MainWindow& shown = window();
  bool large = false;
  for (auto _ : state) {
    shown.setClientSize(large ? QSize(1920, 1080) : QSize(1860, 1040));
    shown.board()->repaint();
    large = !large;
  }
  shown.setClientSize(QSize(1920, 1080));
}
BENCHMARK(relayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ardovance::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  ardovance::bench::shown.reset();
  benchmark::Shutdown();
  return 0;
}
