// Shared set-up of the window tests: a window on the offscreen platform with
// scripted dialogs, saved games built by playing seeded games with the
// engine, and pixel helpers.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "engine/new_game.h"
#include "savegame/saved_game.h"
#include "scripted_dialogs.h"
#include "session/turn_queue.h"
#include "ui/board_view.h"
#include "ui/main_window.h"
#include "ui/menus.h"

namespace ardovance::ui::testing {

// Engine hooks for building fixtures: posted messages wait in a turn queue,
// questions get fixed answers.
class FixtureHooks : public NullHooks {
 public:
  TurnQueue posted;
  int chitAnswer = 1;
  void post(Posted message) override { posted.post(message); }
  void pumpMessages() override { posted.pumped(); }
  bool messageBox(const std::string&, const std::string&, MessageIcon, MessageButtons) override {
    return true;
  }
  int chooseChit(int, const Hand&, ChitChooserMode) override { return chitAnswer; }
};

struct FixtureGame {
  FixtureHooks hooks;
  Game game{hooks};

  // A new seeded game of this roster and these options.
  FixtureGame(std::initializer_list<RosterLine> lines, GameOptions options = {},
              std::uint64_t seed = 7) {
    game.random.seed(seed);
    game.state.options = options;
    game.state.roster = Roster{};
    int line = 1;
    for (const RosterLine& entry : lines) game.state.roster[line++] = entry;
    newGame(game);
  }

  // Runs posted turn messages until `turns` turns were played.
  void playTurns(int turns) {
    const int target = game.state.turnsPlayed + turns;
    while (!hooks.posted.empty() && game.state.turnsPlayed < target && !game.state.noGame) {
      hooks.posted.runOne(game);
    }
  }

  // Hands the seat to move to a human, as a fixture of a human's turn.
  void humanToMove(const std::string& name = "Ann") {
    Player& player = game.state.current();
    player.isComputer = false;
    player.kind = PlayerKind::Human;
    player.name = name;
    game.state.chitsHidden = false;
  }

  QString save(const QTemporaryDir& dir, const QString& name) const {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QByteArray::fromStdString(savedGameText(game.state)));
    return path;
  }
};

// The first hand slot a double click places (a chit, not a blank, in hand).
inline int placeableSlot(const GameState& state) {
  for (int slot = 1; slot <= state.options.chitsPerHand; ++slot) {
    const Chit& chit = state.current().hand[slot];
    if (chit.inHand && !chit.isBlank()) return slot;
  }
  return 0;
}

inline RosterLine human(const std::string& name) { return {PlayerKind::Human, name}; }
inline RosterLine smart(const std::string& name) { return {PlayerKind::Smart, name}; }
inline RosterLine dumb(const std::string& name) { return {PlayerKind::Dumb, name}; }
inline RosterLine expert(const std::string& name) { return {PlayerKind::Expert, name}; }

// A shown window with scripted dialogs, past its start-up step. Its
// preferences start from the defaults and stay in memory, except that
// computer turns run at once; a test of the pace sets its own.
struct Harness {
  ScriptedDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;

  explicit Harness(QSize client = QSize(1000, 800),
                   Preferences::Storage storage = Preferences::Storage::Memory) {
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainWindow>(std::move(scripted), storage);
    // A gesture's request is settled before the gesture returns.
    window->setSettleEachRequest(true);
    window->setComputerPace(ComputerPace::Instant);
    window->setClientSize(client);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->settle();  // the start-up step
  }

  const GameState& state() const { return window->state(); }
  BoardView* board() const { return window->board(); }
  const Layout& layout() const { return window->board()->boardLayout(); }
  Actions& actions() const { return *window->actions(); }
  QAction* item(QAction* Actions::*command) const { return window->actions()->*command; }
  // An action by its name, for the rows of a test's table.
  QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }

  bool open(const QString& path) { return window->openFile(path); }

  // Waits until the session is idle or waits for a person's answer, and
  // shows what it sent: no event loop runs.
  void settle() { window->settle(); }
  // Turn messages wait from now on until step() lets some run.
  void holdTurns() { window->link().session().allowTurnMessages(0); }
  // Lets the next `messages` turn messages run (an end of turn, a computer's
  // turn), then settles.
  void step(int messages = 1) {
    window->link().session().allowTurnMessages(messages);
    settle();
  }
  std::size_t pending() const { return window->link().session().pendingTurns(); }
  long dropped() const { return window->link().session().droppedTurns(); }
  // Turn messages run freely again.
  void releaseTurns() {
    window->link().session().allowTurnMessages(std::nullopt);
    settle();
  }

  QImage grab() const {
    return window->screenshot().toImage().convertToFormat(QImage::Format_RGB32);
  }

  QStringList menuTitles() const {
    QStringList titles;
    for (const QAction* action : window->menuBar()->actions()) titles << action->text();
    return titles;
  }

  void key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
  }
  void doubleClick(QPoint point) {
    QTest::mouseDClick(board(), Qt::LeftButton, Qt::NoModifier, point);
  }
};

// The commands that ran, by their actions' names, in the order they ran.
class CommandSpy {
 public:
  explicit CommandSpy(const Harness& harness) {
    for (QAction* action : harness.window->actions()->findChildren<QAction*>()) {
      m_connections.push_back(QObject::connect(action, &QAction::triggered,
                                               [this, action] { m_run << action->objectName(); }));
    }
  }
  ~CommandSpy() {
    for (const QMetaObject::Connection& connection : m_connections) QObject::disconnect(connection);
  }
  CommandSpy(const CommandSpy&) = delete;
  CommandSpy& operator=(const CommandSpy&) = delete;

  const QStringList& run() const { return m_run; }
  void clear() { m_run.clear(); }

 private:
  QStringList m_run;
  std::vector<QMetaObject::Connection> m_connections;
};

// The paint events a widget gets: how many, and the region they covered.
struct PaintSpy : QObject {
  int paints = 0;
  QRegion painted;

  explicit PaintSpy(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      painted += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

inline QImage rgb(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of `shot` in `rect` equal `expected` everywhere `mask` allows.
inline bool sameRegion(const QImage& shot, const QRect& rect, const QImage& expected,
                       const std::function<bool(int, int)>& mask = {}) {
  if (expected.size() != rect.size()) return false;
  for (int y = 0; y < rect.height(); ++y) {
    for (int x = 0; x < rect.width(); ++x) {
      if (mask && !mask(x, y)) continue;
      if (shot.pixel(rect.x() + x, rect.y() + y) != expected.pixel(x, y)) return false;
    }
  }
  return true;
}

inline int countColour(const QImage& shot, const QRect& rect, QRgb colour) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) count += shot.pixel(x, y) == colour;
  }
  return count;
}

inline bool allColour(const QImage& shot, const QRect& rect, QRgb colour) {
  return countColour(shot, rect, colour) == rect.width() * rect.height();
}

// A merger ready to be made: company mergerFirst on columns B..E of the first
// row whose squares are all still in the pool, company mergerSecond on G..H,
// and the chit of the empty square F between them in the player's first hand
// slot (the chit it held goes back to the pool). The gap's square, or nothing
// when no row is free.
inline constexpr int mergerFirst = 2;
inline constexpr int mergerSecond = 5;
inline std::optional<QPoint> layMerger(GameState& s, int player) {
  constexpr int length = 8;  // columns 1..4: first; 5: the gap; 6..7: second
  constexpr int gap = length - 3;
  int row = 0;
  for (; row < s.options.rowCount; ++row) {
    bool free = true;
    for (int c = 1; c < length; ++c) free = free && s.pool.undrawn[c][row];
    if (free) break;
  }
  if (row == s.options.rowCount) return std::nullopt;
  for (int c = 1; c < length; ++c) {
    s.pool.undrawn[c][row] = false;
    --s.pool.poolCount;
    if (c == gap) continue;
    s.pool.squareStatus[c][row] = squarePlayed;
    s.board[c][row].company = c < gap ? mergerFirst : mergerSecond;
  }
  Chit& chit = s.players[player].hand[1];
  s.pool.undrawn[chit.column()][chit.row()] = true;
  ++s.pool.poolCount;
  chit = Chit{static_cast<char>('A' + gap), static_cast<std::int16_t>(row + 1), true};
  return QPoint(gap, row);
}

// The tooltip a resting mouse brings up at a point of a widget.
inline QString tipAt(QWidget* widget, QPoint point) {
  // A tooltip hides after a short delay; the next one starts from none.
  QToolTip::hideText();
  (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
  QHelpEvent help(QEvent::ToolTip, point, widget->mapToGlobal(point));
  QApplication::sendEvent(widget, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace ardovance::ui::testing
