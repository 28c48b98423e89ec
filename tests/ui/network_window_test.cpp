// The window at a table on a server: a server in-process on 127.0.0.1, the
// window in one seat, a scripted guest in another and a computer in a third
// play a game to its end, at once and at a person's pace; the line drops and
// the window comes back with its token; the close query while online; the
// Network menu's dialogs by their keys; the German window.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>
#include <atomic>
#include <memory>

#include "engine/new_game.h"
#include "savegame/saved_game.h"
#include "scripted_dialogs.h"
#include "server/running_server.h"
#include "server/server.h"
#include "ui/board_access.h"
#include "ui/board_view.h"
#include "ui/dialogs/codes_dialog.h"
#include "ui/dialogs/join_dialog.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/network_link.h"
#include "ui/network_play.h"
#include "ui/translations.h"
#include "ui/turn_log_dock.h"

namespace ardovance::ui::testing {

using Json = nlohmann::json;

namespace {

constexpr int pacedTurns = 12;

// The window's answers: a company to found, keep the shares, Yes to a
// question; the chit chooser takes the first chit it may play.
class TableDialogs : public ScriptedDialogs {
 public:
  int asked = 0;  // the rules' questions put to the window's player
  ShareOption shareOption(const std::string& name, int defunct, int survivor) override {
    ++asked;
    return ScriptedDialogs::shareOption(name, defunct, survivor);
  }
  int chooseCompany(const Companies& companies) override {
    ++asked;
    for (int c = 1; c <= companyCount; ++c) {
      if (!companies[c].open()) return c;
    }
    return 1;
  }
  int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) override {
    chooserHands.push_back(hand);
    for (int slot = 1; slot <= chitsPerHand; ++slot) {
      if (hand[slot].inHand && (mode == ChitChooserMode::Discard || !hand[slot].blocked)) {
        return slot;
      }
    }
    for (int slot = 1; slot <= chitsPerHand; ++slot) {
      if (hand[slot].inHand || hand[slot].blocked) return slot;
    }
    return 0;
  }
};

// Bob: a guest of our own that places the first chit it may, ends its
// turn, and answers each question plainly; with a pause before each step
// when it plays at a person's pace.
class Bob : public QObject {
 public:
  explicit Bob(int paceMs = 0) : m_pace(paceMs) {
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
      m_messages.push_back(Json::parse(text.toStdString()));
      take(m_messages.back());
    });
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { act(); });
  }

  bool join(const QString& url, const std::string& code) {
    m_socket.open(QUrl(url));
    if (!QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; })) {
      return false;
    }
    send({{"type", "hello"}, {"version", 1}, {"code", code}});
    return QTest::qWaitFor([&] { return m_seat != 0; });
  }
  // Questions left unanswered, as by a player who thinks.
  bool holdQuestions = false;
  void answerHeld() {
    if (m_held) answer(*std::exchange(m_held, std::nullopt));
  }
  bool asked() const { return m_held.has_value(); }
  const std::vector<Json>& messages() const { return m_messages; }

 private:
  void send(const Json& message) {
    m_socket.sendTextMessage(QString::fromStdString(message.dump()));
  }
  void take(const Json& message) {
    const std::string type = message.value("type", "");
    if (type == "welcome") m_seat = message.value("seat", 0);
    if (type == "state") {
      m_state = message;
      schedule();
    }
    if (type == "done" || type == "rejected") {
      m_inFlight = false;
      if (type == "rejected" || !message.value("success", false)) m_failed = true;
      schedule();
    }
    if (type == "question") {
      if (holdQuestions) {
        m_held = message;
      } else {
        answer(message);
      }
    }
  }
  void answer(const Json& question) {
    const std::string kind = question.value("kind", "");
    Json reply = {{"yes", true}};
    if (kind == "company") reply = {{"company", question.at("closed").at(0)}};
    if (kind == "shareOption") reply = {{"option", "keep"}};
    send({{"type", "answer"}, {"question", question.at("id")}, {"answer", reply}});
  }
  // The pace holds for the first turns, where the game's shape is made;
  // the rest is played at once, to keep the test short.
  void schedule() {
    const bool early = m_state.is_object() && m_state.at("game").value("turn", 0) < pacedTurns;
    if (!m_timer.isActive()) m_timer.start(early ? m_pace : 0);
  }
  void act() {
    if (m_inFlight || !m_state.is_object()) return;
    const Json& game = m_state.at("game");
    if (!game.at("yourTurn").get<bool>()) return;
    const Json turn = {{"game", game.at("game")}, {"turn", game.at("turn")}};
    if (turn != m_turn) {
      m_turn = turn;
      m_tried.clear();
    }
    const Json& me = game.at("players").at(m_seat - 1);
    Json request;
    if (!game.at("placed").get<bool>()) {
      for (const Json& slot : me.at("hand")) {
        const int n = slot.at("slot").get<int>();
        const bool in = slot.at("inHand").get<bool>();
        const bool blocked = slot.at("blocked").get<bool>();
        if (in && !blocked && m_tried.insert(n).second) {
          request = {{"kind", "place"}, {"slot", n}};
          break;
        }
        if (request.is_null() && (in || blocked) && m_tried.insert(-n).second) {
          request = {{"kind", "discard"}, {"slot", n}};
        }
      }
    } else {
      request = {{"kind", "endTurn"}};
    }
    if (request.is_null()) return;
    request["type"] = "request";
    request["id"] = ++m_id;
    request["turn"] = m_turn;
    m_inFlight = true;
    send(request);
  }

  QWebSocket m_socket;
  QTimer m_timer;
  int m_pace = 0;
  int m_seat = 0;
  Json m_state;
  Json m_turn;
  std::set<int> m_tried;
  bool m_inFlight = false;
  bool m_failed = false;
  std::int64_t m_id = 0;
  std::optional<Json> m_held;
  std::vector<Json> m_messages;
};

// A message to the window's seat that shows what its player may not see:
// another player's hand, a code, or a token other than its own welcome's.
QString privacyFault(const Json& message, int seat) {
  const std::string type = message.value("type", "");
  if (message.contains("code")) return QStringLiteral("a code was sent");
  if (type != "welcome" && message.contains("token")) return QStringLiteral("a token was sent");
  if (type != "state") return {};
  for (const Json& player : message.at("game").at("players")) {
    if (player.at("seat").get<int>() != seat && player.contains("hand")) {
      return QStringLiteral("seat %1's hand was sent").arg(player.at("seat").get<int>());
    }
  }
  return {};
}

// The hand the window shows: another player's chits are never among them.
bool onlyOwnHandShown(const GameState& shown, int seat) {
  for (int p = 1; p <= shown.playerCount; ++p) {
    if (p == seat) continue;
    for (int slot = 1; slot <= shown.options.chitsPerHand; ++slot) {
      if (shown.players[p].hand[slot].inHand) return false;
    }
  }
  return true;
}

QString panelReading(MainWindow& window) {
  QAccessibleInterface* panel =
      QAccessible::queryAccessibleInterface(window.board()->playerPanelText());
  return panel
             ? panel->text(QAccessible::Name) + QLatin1Char('\n') + panel->text(QAccessible::Value)
             : QString();
}

}  // namespace

class NetworkWindowTest : public QObject {
  Q_OBJECT

  struct Table {
    QTemporaryDir dir;
    std::unique_ptr<server::Server> server;
    server::Table* table = nullptr;
    std::map<int, std::string> codes;
    QString url;
  };

  static std::unique_ptr<Table> openTable(int graceSeconds = 60) {
    auto t = std::make_unique<Table>();
    server::ServerConfig config;
    config.dataDir = t->dir.path().toStdString();
    config.graceSeconds = graceSeconds;
    t->server = std::make_unique<server::Server>(config);
    std::string error;
    if (!t->server->listen(error)) return nullptr;
    server::TableSetup setup;
    setup.roster = Roster{};
    setup.roster[1] = {PlayerKind::Human, "Ann"};
    setup.roster[2] = {PlayerKind::Human, "Bob"};
    setup.roster[3] = {PlayerKind::Smart, "Eve"};
    setup.options.columnCount = 12;
    setup.options.rowCount = 12;
    setup.options.blanksOn = false;
    setup.seed = 2026;
    setup.graceSeconds = graceSeconds;
    t->table = t->server->openTable(std::move(setup), error);
    if (!t->table) return nullptr;
    t->codes = t->table->newCodes();
    t->url = QString::fromStdString(t->server->url());
    return t;
  }

  static std::unique_ptr<MainWindow> window(TableDialogs*& dialogs) {
    auto owned = std::make_unique<TableDialogs>();
    dialogs = owned.get();
    auto window = std::make_unique<MainWindow>(std::move(owned), Preferences::Storage::Memory);
    window->setClientSize(QSize(640, 560));
    window->show();
    window->settle();
    return window;
  }

  // Joins through Network > Join Game, typing the address and the code.
  static void joinByKeys(MainWindow& window, const QString& url, const QString& code) {
    window.runCommand(window.network()->joinAction());
    auto* dialog = qobject_cast<JoinDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* address = dialog->findChild<QLineEdit*>(QStringLiteral("address"));
    address->selectAll();
    QTest::keyClicks(address, url);
    if (!code.isEmpty()) {
      auto* seat = dialog->findChild<QComboBox*>(QStringLiteral("seat"));
      seat->setCurrentIndex(0);
      QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("code")), code);
    }
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return window.network()->online(); }, 5000));
  }

  // The window's turns by its menus until the game ends; `during` runs at
  // each step. Returns whether the game was shown as over.
  // Ann's next gesture, once in each step of her turn: Place A Chit, then
  // End Turn.
  static void playAnnsStep(MainWindow& w, std::optional<std::pair<TurnStamp, bool>>& acted) {
    const GameState& s = w.state();
    const std::pair<TurnStamp, bool> step{turnStamp(s), s.placedThisTurn};
    if (s.currentPlayer == 1 && !s.noGame && acted != step &&
        QApplication::activeModalWidget() == nullptr) {
      acted = step;
      w.runCommand(s.placedThisTurn ? w.actions()->endTurn : w.actions()->placeChit);
    }
  }

  static bool playToEnd(MainWindow& window, TableDialogs& dialogs, int paceMs,
                        const std::function<void()>& during, int limitMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    std::optional<std::tuple<TurnStamp, bool, bool, std::size_t>> acted;
    while (clock.elapsed() < limitMs) {
      if (!dialogs.gameOvers.empty()) return true;
      during();
      const GameState& s = window.state();
      RemoteLink* remote = window.network()->remote();
      const bool ours = remote && !s.noGame && s.currentPlayer == remote->seat();
      // Another seat's question holds the table (a merger of our turn):
      // what we send meanwhile is refused, so we act again once it is
      // answered, or once a refusal says so.
      const bool held = remote && !remote->waitingText().isEmpty();
      const std::tuple<TurnStamp, bool, bool, std::size_t> step{turnStamp(s), s.placedThisTurn,
                                                                held, dialogs.messages.size()};
      if (ours && !held && acted != step && QApplication::activeModalWidget() == nullptr) {
        acted = step;
        if (paceMs > 0 && s.turnsPlayed < pacedTurns) QTest::qWait(paceMs);
        window.runCommand(s.placedThisTurn ? window.actions()->endTurn
                                           : window.actions()->placeChit);
      }
      QTest::qWait(2);
      // A place refused (the chit would merge two safe companies) is
      // followed by a discard.
      if (ours && acted == step && !s.placedThisTurn && dialogs.beeps > 0) {
        dialogs.beeps = 0;
        window.runCommand(window.actions()->discardChit);
      }
    }
    const GameState& s = window.state();
    qWarning() << "not over: current" << s.currentPlayer << "placed" << s.placedThisTurn << "turns"
               << s.turnsPlayed << "noGame" << s.noGame << "modal"
               << QApplication::activeModalWidget() << "messages" << dialogs.messages.size()
               << "beeps" << dialogs.beeps;
    for (const auto& m : dialogs.messages) qWarning() << QString::fromStdString(m.text);
    return false;
  }

 private Q_SLOTS:
  void init() { QApplication::clipboard()->clear(); }

  // At once and at a person's pace: the window, Bob and Eve play to the
  // end; "Waiting for Bob..." while Bob is to move, Eve's turns in the log,
  // the window's own hand only, every message private.
  void playsAGameToItsEnd_data() {
    QTest::addColumn<int>("pace");
    QTest::newRow("at once") << 0;
    QTest::newRow("at a person's pace") << 60;
  }
  void playsAGameToItsEnd() {
    QFETCH(int, pace);
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    Bob bob(pace);
    QVERIFY(bob.join(t->url, t->codes.at(2)));
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    QCOMPARE(w->network()->remote()->seat(), 1);
    QVERIFY(!w->network()->joinAction()->isEnabled());
    QVERIFY(w->network()->leaveAction()->isEnabled());

    bool sawWaiting = false;
    bool spokeWaiting = false;
    bool handFault = false;
    bool handRead = false;
    const bool ended = playToEnd(*w, *dialogs, pace, [&] {
      const GameState& s = w->state();
      handFault = handFault || !onlyOwnHandShown(s, 1);
      // The hand row, drawn and read aloud, lists chits on the window's
      // own turn only.
      const HandRow* hand = w->board()->hand();
      if (!s.noGame && s.currentPlayer != 1) handFault = handFault || hand->chitCount() != 0;
      if (!s.noGame && s.currentPlayer == 1 && !s.chitsHidden && hand->chitCount() > 0) {
        handRead = handRead || !hand->chitName(1).contains(QStringLiteral("A0"));
      }
      if (!s.noGame && s.currentPlayer == 2) {
        const QStringList lines = w->board()->playerPanelLines();
        sawWaiting =
            sawWaiting || (lines.size() > 1 && lines[1] == QStringLiteral("Waiting for Bob..."));
        spokeWaiting =
            spokeWaiting || panelReading(*w).contains(QStringLiteral("Waiting for Bob..."));
      }
    });
    QVERIFY2(ended, "the game did not end");
    QVERIFY(t->table->finished());
    QVERIFY(sawWaiting);
    QVERIFY(spokeWaiting);
    QVERIFY(!handFault);
    QVERIFY(handRead);
    for (const Json& message : w->network()->remote()->received()) {
      const QString fault = privacyFault(message, 1);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // Eve's turns were logged as the table played them.
    QVERIFY(w->turnLog()->lines().join(QLatin1Char('\n')).contains(QStringLiteral("Eve")));
  }

  // Across processes: the real server program, two `ardovance-cli join`
  // guests and this window at the third seat, joined by its menu and keys,
  // play the game to its end; each is told the same ranking.
  void theServerProgramTwoCommandLineGuestsAndTheWindowPlayToTheEnd() {
    server::testing::RunningServer server;
    QVERIFY(server.start(
        {QStringLiteral("--table"), QStringLiteral("Ann:person,Bob:person,Cy:person,Eve:smart"),
         QStringLiteral("--columns"), QStringLiteral("12"), QStringLiteral("--rows"),
         QStringLiteral("12"), QStringLiteral("--seed"), QStringLiteral("2026")}));
    const QString url = QString::fromStdString(server.url());
    QProcess ann;
    QProcess bob;
    for (auto [guest, seat] : {std::pair{&ann, 1}, std::pair{&bob, 2}}) {
      server::testing::startJoin(
          *guest, {url, QStringLiteral("--code"), QString::fromStdString(server.code(seat)),
                   QStringLiteral("--as"), QStringLiteral("smart"), QStringLiteral("--json")});
    }
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, url, QString::fromStdString(server.code(3)));
    QCOMPARE(w->network()->remote()->seat(), 3);
    QVERIFY(playToEnd(
        *w, *dialogs, 20, [] {}, 100000));
    const server::testing::Joined a = server::testing::finish(ann, 30000);
    const server::testing::Joined b = server::testing::finish(bob, 30000);
    QVERIFY2(a.exitCode == 0, a.err.c_str());
    QVERIFY2(b.exitCode == 0, b.err.c_str());
    QVERIFY(a.doc.is_object() && b.doc.is_object());
    QCOMPARE(a.doc.at("gameOver").size(), std::size_t{1});
    QCOMPARE(a.doc.at("gameOver"), b.doc.at("gameOver"));
    QCOMPARE(dialogs->gameOvers.size(), std::size_t{1});
    Json shown = Json::array();
    for (const GameOverLine& line : dialogs->gameOvers.front()) {
      shown.push_back({{"name", line.name}, {"rank", line.rank}, {"wealth", line.wealthText}});
    }
    QCOMPARE(QString::fromStdString(shown.dump()),
             QString::fromStdString(a.doc.at("gameOver").at(0).dump()));
  }

  // The line drops: a clear message, the window usable and back at its own
  // game; Join Game offers the seat back and the game goes on from where it
  // was.
  void aDroppedLineComesBackWithItsToken() {
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    Bob bob;
    QVERIFY(bob.join(t->url, t->codes.at(2)));
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    QVERIFY(QTest::qWaitFor([&] { return !w->state().noGame; }));
    const QString token = w->network()->remote()->token();
    QVERIFY(!token.isEmpty());
    const TurnStamp before = turnStamp(w->state());

    const std::size_t messages = dialogs->messages.size();
    w->network()->remote()->cut();
    QVERIFY(QTest::qWaitFor([&] { return !w->network()->online(); }));
    QVERIFY(QTest::qWaitFor([&] { return dialogs->messages.size() > messages; }));
    QVERIFY(
        QString::fromStdString(dialogs->messages.back().text).contains(QStringLiteral("dropped")));
    QVERIFY(w->network()->joinAction()->isEnabled());
    QVERIFY(!w->network()->leaveAction()->isEnabled());
    QTRY_VERIFY(w->state().noGame);  // the window's own, where no game was on

    // Join Game offers the seat taken before: Enter takes it back.
    w->runCommand(w->network()->joinAction());
    auto* dialog = qobject_cast<JoinDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* address = dialog->findChild<QLineEdit*>(QStringLiteral("address"));
    address->selectAll();
    QTest::keyClicks(address, t->url);
    QCOMPARE(dialog->token(), token);
    QVERIFY(dialog->code().isEmpty());
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return w->network()->online() && !w->state().noGame; }));
    QCOMPARE(w->network()->remote()->seat(), 1);
    QVERIFY(w->state().turnsPlayed >= before.turnsPlayed);
    QVERIFY(playToEnd(*w, *dialogs, 0, [] {}));
  }

  // Bob thinks over his question: the window says whom it waits for, and
  // takes no gesture of the turn meanwhile.
  void anotherSeatsTurnShowsWhomItWaitsFor() {
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    Bob bob(30);
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    // Bob has not come yet: his seat waits for him.
    QVERIFY(QTest::qWaitFor([&] {
      if (w->state().currentPlayer == 1 && !w->state().noGame) {
        w->runCommand(w->state().placedThisTurn ? w->actions()->endTurn : w->actions()->placeChit);
      }
      return w->state().currentPlayer == 2;
    }));
    QCOMPARE(w->board()->playerPanelLines().value(1), QStringLiteral("Waiting for Bob..."));
    // A gesture of the turn beeps here and asks nothing of the table.
    const int beeps = dialogs->beeps;
    w->runCommand(w->actions()->endTurn);
    QTRY_COMPARE(dialogs->beeps, beeps + 1);
    QVERIFY(bob.join(t->url, t->codes.at(2)));
    QVERIFY(QTest::qWaitFor([&] { return w->state().currentPlayer != 2; }));
    QVERIFY(w->board()->playerPanelLines().value(1) != QStringLiteral("Waiting for Bob..."));
  }

  // Bob thinks over a question the rules put to him (which company to
  // found, what to do with his shares): the window says it waits for him,
  // opens no dialog of his, and goes on once he has answered.
  void anotherSeatsQuestionInProgress() {
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    Bob bob;
    bob.holdQuestions = true;
    QVERIFY(bob.join(t->url, t->codes.at(2)));
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    std::optional<std::pair<TurnStamp, bool>> acted;
    QVERIFY(QTest::qWaitFor(
        [&] {
          const GameState& s = w->state();
          playAnnsStep(*w, acted);
          return bob.asked() && s.currentPlayer == 2;
        },
        30000));
    const int asked = dialogs->asked;
    QTest::qWait(100);
    QCOMPARE(w->board()->playerPanelLines().value(1), QStringLiteral("Waiting for Bob..."));
    QVERIFY(panelReading(*w).contains(QStringLiteral("Waiting for Bob...")));
    QCOMPARE(dialogs->asked, asked);
    bob.holdQuestions = false;
    bob.answerHeld();
    QVERIFY(QTest::qWaitFor([&] { return w->state().currentPlayer != 2; }));
  }

  // Ann's chit merges a company Bob holds shares of: while Bob thinks over
  // them, Ann's own panel (and what a screen reader reads of it) says whom
  // the table waits for; once he has answered, her turn goes on.
  void anotherSeatsQuestionInOurOwnTurn() {
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    Bob bob;
    bob.holdQuestions = true;
    QVERIFY(bob.join(t->url, t->codes.at(2)));
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    std::optional<std::pair<TurnStamp, bool>> acted;
    QVERIFY(QTest::qWaitFor(
        [&] {
          const GameState& s = w->state();
          if (bob.asked() && s.currentPlayer == 1) return true;
          // Bob's questions in his own turns are answered at once.
          bob.answerHeld();
          playAnnsStep(*w, acted);
          return false;
        },
        60000));
    QTRY_COMPARE(w->board()->playerPanelLines().value(1), QStringLiteral("Waiting for Bob..."));
    QVERIFY(panelReading(*w).contains(QStringLiteral("Waiting for Bob...")));
    // Ann's turn is held: End Turn does nothing meanwhile.
    const TurnStamp held = turnStamp(w->state());
    w->runCommand(w->actions()->endTurn);
    QTest::qWait(100);
    QCOMPARE(turnStamp(w->state()), held);
    QCOMPARE(w->state().currentPlayer, 1);
    bob.answerHeld();
    QTRY_VERIFY(w->board()->playerPanelLines().value(1) != QStringLiteral("Waiting for Bob..."));
    QVERIFY(!panelReading(*w).contains(QStringLiteral("Waiting for Bob...")));
    QCOMPARE(w->state().currentPlayer, 1);
  }

  // Bob's line drops and stays away past the grace time: the window says
  // he is away while the table plays his turns for him.
  void anAwaySeatIsShownAway() {
    std::unique_ptr<Table> t = openTable(0);
    QVERIFY(t);
    auto bob = std::make_unique<Bob>();
    QVERIFY(bob->join(t->url, t->codes.at(2)));
    bob.reset();
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    // The stand-in plays Bob's turns at once: the panel is read as each
    // state is shown, not only when this loop comes round.
    bool sawAway = false;
    bool spokeAway = false;
    RemoteLink* remote = w->network()->remote();
    remote->onPresence = [&, shown = remote->onPresence] {
      if (shown) shown();
      if (w->board()->playerPanelLines().value(1) == QStringLiteral("Bob is away")) {
        sawAway = true;
        spokeAway = spokeAway || panelReading(*w).contains(QStringLiteral("Bob is away"));
      }
    };
    // His stand-in plays his turns at once, so the status bar says it for
    // as long as he is away, and a screen reader reads it there.
    QLabel* away = w->network()->awayLine();
    QTRY_COMPARE(away->text(), QStringLiteral("Bob is away"));
    QVERIFY(away->isVisible());
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(away);
    QVERIFY(reading);
    QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Bob is away"));
    const int from = w->state().turnsPlayed;
    QVERIFY(QTest::qWaitFor([&] {
      const GameState& s = w->state();
      if (s.currentPlayer == 1 && !s.noGame && !w->busy()) {
        w->runCommand(s.placedThisTurn ? w->actions()->endTurn : w->actions()->placeChit);
      }
      return sawAway && s.turnsPlayed >= from + 6;
    }));
    QVERIFY(spokeAway);
    QCOMPARE(away->text(), QStringLiteral("Bob is away"));
    w->network()->leave();
    QTRY_VERIFY(!away->isVisible());
  }

  // Closing the window while online asks first; No keeps the seat and the
  // window, Yes closes it and leaves the seat to its grace time.
  void theCloseQueryWhileOnline() {
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    dialogs->yesNoAnswers = {false};
    QVERIFY(!w->close());
    QTRY_VERIFY(dialogs->messages.size() == 1);
    QVERIFY(
        QString::fromStdString(dialogs->messages.back().text).contains(QStringLiteral("network")));
    QVERIFY(w->isVisible());
    QVERIFY(w->network()->online());
    QTRY_VERIFY(!w->busy());
    QVERIFY(w->isVisible());
    dialogs->yesNoAnswers = {true};
    w->close();
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(dialogs->messages.size(), std::size_t{2});
  }

  // The window's own game, computers to move in it, waits while the window
  // is at a table and is shown again, untouched, when it leaves.
  void theOwnGameWaitsAndComesBack() {
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    w->setComputerPace(ComputerPace::QuarterSecond);
    w->onSession([](Game& game) {
      game.random.seed(9);
      game.state.options.blanksOn = false;
      game.state.roster = Roster{};
      game.state.roster[1] = {PlayerKind::Smart, "Cpu1"};
      game.state.roster[2] = {PlayerKind::Smart, "Cpu2"};
      game.state.roster[3] = {PlayerKind::Human, "Pat"};
      newGame(game);
    });
    QVERIFY(!w->state().noGame);
    const TurnStamp own = turnStamp(w->state());
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    QVERIFY(QTest::qWaitFor([&] { return w->state().players[1].name == "Ann"; }));
    // The table's game is shown while the own computers would have played on.
    QTest::qWait(300);
    QCOMPARE(w->state().players[1].name, std::string("Ann"));
    // Read on the own session's thread: its computers have not moved.
    std::atomic<int> turns{-1};
    Request look;
    look.kind = RequestKind::Run;
    look.run = [&turns](Game& game) { turns = game.state.turnsPlayed; };
    w->link().session().request(std::move(look));
    QTRY_VERIFY(turns >= 0);
    QCOMPARE(turns.load(), own.turnsPlayed);
    w->runCommand(w->network()->leaveAction());
    QTRY_COMPARE(w->state().players[1].name, std::string("Cpu1"));
    QCOMPARE(w->state().gameSerial, own.gameSerial);
    QVERIFY(savedGameText(w->state()).find("Ann") == std::string::npos);
    // And its computers play on again.
    QTRY_VERIFY(w->state().turnsPlayed > own.turnsPlayed);
  }

  // Requests the table has no word for are refused with a reason, and the
  // Network menu offers what the state allows.
  void whatATableCannotDoIsRefused() {
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    QVERIFY(w->network()->joinAction()->isEnabled());
    QVERIFY(w->network()->hostAction()->isEnabled());
    QVERIFY(!w->network()->leaveAction()->isEnabled());
    QVERIFY(!w->network()->codesAction()->isEnabled());
    // The menu sits in the bar beside the rules' menus, and takes no key of
    // theirs: Alt+N still reaches Info at the first press, Alt+R opens it.
    QVERIFY(w->menuBar()->actions().contains(w->network()->menu()->menuAction()));
    QApplication::setActiveWindow(w.get());
    int infos = 0;
    connect(w->actions()->info, &QAction::triggered, [&] { ++infos; });
    QTest::keyClick(w.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(infos, 1);
    QTest::keyClick(w.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() == w->network()->menu());
    QTest::keyClick(w->network()->menu(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    for (QAction* action :
         {w->actions()->newSameOptions, w->actions()->saveGame, w->actions()->openGame}) {
      const std::size_t before = dialogs->messages.size();
      w->runCommand(action);
      QTRY_VERIFY(dialogs->messages.size() == before + 1);
      QVERIFY(QString::fromStdString(dialogs->messages.back().text)
                  .contains(QStringLiteral("network")));
      QVERIFY(w->network()->online());
    }
    QVERIFY(dialogs->newGameAnswers.empty());
    w->runCommand(w->network()->leaveAction());
    QVERIFY(!w->network()->online());
    QTRY_VERIFY(w->state().noGame);
    QVERIFY(w->network()->joinAction()->isEnabled());
  }

  // A code that is wrong, or nobody listening: a clear message, and the
  // window as it was.
  void aWrongCodeIsRefused_data() {
    QTest::addColumn<bool>("listening");
    QTest::newRow("a wrong code") << true;
    QTest::newRow("nobody listening") << false;
  }
  void aWrongCodeIsRefused() {
    QFETCH(bool, listening);
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    QUrl url(t->url);
    if (!listening) t.reset();
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    w->network()->join(url, QStringLiteral("AAAA-AAAA-AAAA-AAAA-AAAA"), QString());
    QTRY_VERIFY(dialogs->messages.size() == 1);
    QVERIFY(QString::fromStdString(dialogs->messages.back().text)
                .contains(QStringLiteral("could not be joined")));
    QVERIFY(!w->network()->online());
    QVERIFY(w->network()->joinAction()->isEnabled());
    QVERIFY(w->state().noGame);
  }

  // The Join dialog refuses an address that is none and a missing code in
  // place, keeping what was typed.
  void theJoinDialogChecksWhatWasTyped() {
    JoinDialog dialog(QString(), {});
    dialog.show();
    auto* address = dialog.findChild<QLineEdit*>(QStringLiteral("address"));
    QCOMPARE(address->text(), QStringLiteral("ws://127.0.0.1:22155"));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("fault"))->isVisible());
    // A screen reader hears why with the field the focus is back on.
    auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("code"));
    QCOMPARE(dialog.focusWidget(), code);
    QVERIFY(QAccessible::queryAccessibleInterface(code)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("join code")));
    address->setText(QStringLiteral("http://example"));
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("code")), QStringLiteral("c8e7"));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("fault"))
                ->text()
                .contains(QStringLiteral("ws://")));
    address->setText(QStringLiteral("ws://127.0.0.1:5"));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.code(), QStringLiteral("c8e7"));
  }

  // The codes read aloud, and Copy puts the whole text on the clipboard.
  void theCodesDialogReadsAloudAndCopies() {
    QCOMPARE(CodesDialog::spoken(QStringLiteral("C8E7-X2T8")), QStringLiteral("C 8 E 7, X 2 T 8"));
    CodesDialog dialog(QStringLiteral("ws://127.0.0.1:4000"),
                       {{2, QStringLiteral("Bob"), QStringLiteral("C8E7-X2T8-2W47-EMSY-9MZY")}});
    dialog.show();
    auto* copy = dialog.findChild<QPushButton*>(QStringLiteral("copyButton"));
    QTest::mouseClick(copy, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.contains(QStringLiteral("ws://127.0.0.1:4000")));
    QVERIFY(copied.contains(QStringLiteral("Seat 2, Bob: C8E7-X2T8-2W47-EMSY-9MZY")));
    QVERIFY(copied.contains(QStringLiteral("C 8 E 7, X 2 T 8, 2 W 4 7, E M S Y, 9 M Z Y")));
    QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("codes"))->accessibleName(),
             QStringLiteral("Codes to hand out"));
  }

  // Host Game starts the real server program as a child, takes the first
  // person's seat and shows the others' codes; Bob joins with his.
  void hostsATableWithTheRealServer() {
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    QTemporaryDir folder;
    w->network()->setServerProgram(QStringLiteral(ARDOVANCE_SERVER_PROGRAM));
    w->network()->setHostFolder(folder.path());
    Roster roster{};
    roster[1] = {PlayerKind::Human, "Ann"};
    roster[2] = {PlayerKind::Human, "Bob"};
    roster[3] = {PlayerKind::Smart, "Eve"};
    dialogs->newGameAnswers = {roster};
    w->runCommand(w->network()->hostAction());
    QVERIFY(QTest::qWaitFor([&] { return w->network()->online(); }, 15000));
    QVERIFY(w->network()->hosting());
    // The codes open by themselves once the host sits.
    auto* codes = qobject_cast<CodesDialog*>(QApplication::activeModalWidget());
    QVERIFY(codes);
    const QString text = codes->findChild<QPlainTextEdit*>(QStringLiteral("codes"))->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Seat 2, Bob: ")));
    QVERIFY(!text.contains(QStringLiteral("Ann")));
    QTest::keyClick(codes, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    QCOMPARE(w->network()->codes().size(), std::size_t{1});
    Bob bob;
    QVERIFY(bob.join(w->network()->hostedUrl(), w->network()->codes().front().code.toStdString()));
    QVERIFY(w->network()->codesAction()->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return !w->state().noGame; }));
    QCOMPARE(w->state().players[2].name, std::string("Bob"));
    // Shown again, Bob's code is used up.
    QVERIFY(QTest::qWaitFor([&] {
      const auto seats = w->network()->remote()->presence();
      return std::any_of(seats.begin(), seats.end(),
                         [](const server::SeatPresence& p) { return p.seat == 2 && p.connected; });
    }));
    w->runCommand(w->network()->codesAction());
    codes = qobject_cast<CodesDialog*>(QApplication::activeModalWidget());
    QVERIFY(codes);
    QVERIFY(codes->findChild<QPlainTextEdit*>(QStringLiteral("codes"))
                ->toPlainText()
                .contains(QStringLiteral("Seat 2, Bob: taken")));
    QTest::keyClick(codes, Qt::Key_Escape);
  }

  // A server program that cannot start, or ends at once: a clear message,
  // and the window as it was.
  void aServerThatFailsIsSaid_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("no such program") << QStringLiteral("/nonexistent/ardovance-server");
    QTest::newRow("ends at once") << QStringLiteral("/bin/false");
  }
  void aServerThatFailsIsSaid() {
    QFETCH(QString, program);
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    QTemporaryDir folder;
    w->network()->setServerProgram(program);
    w->network()->setHostFolder(folder.path());
    Roster roster{};
    roster[1] = {PlayerKind::Human, "Ann"};
    roster[2] = {PlayerKind::Smart, "Eve"};
    w->network()->host(roster, GameOptions{});
    QTRY_VERIFY_WITH_TIMEOUT(!dialogs->messages.empty(), 10000);
    QVERIFY2(QString::fromStdString(dialogs->messages.back().text)
                 .contains(QStringLiteral("could not be hosted")),
             dialogs->messages.back().text.c_str());
    QVERIFY(!w->network()->online());
    QVERIFY(!w->network()->connecting());
    QVERIFY(w->network()->hostAction()->isEnabled());
  }

  // The German window: the Network menu, the waiting line, the dialogs.
  void theGermanWindow() {
    Translations translations;
    QVERIFY(translations.install(QLocale(QLocale::German, QLocale::Germany)));
    std::unique_ptr<Table> t = openTable();
    QVERIFY(t);
    TableDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> w = window(dialogs);
    QCOMPARE(w->network()->menu()->title(), QStringLiteral("Netzwe&rk"));
    QVERIFY(w->network()->joinAction()->text() != QStringLiteral("&Join Game..."));
    joinByKeys(*w, t->url, QString::fromStdString(t->codes.at(1)));
    QVERIFY(QTest::qWaitFor([&] {
      if (w->state().currentPlayer == 1 && !w->state().noGame) {
        w->runCommand(w->state().placedThisTurn ? w->actions()->endTurn : w->actions()->placeChit);
      }
      return w->state().currentPlayer == 2;
    }));
    QCOMPARE(w->board()->playerPanelLines().value(1), QStringLiteral("Warten auf Bob..."));
  }
};

}  // namespace ardovance::ui::testing

QTEST_MAIN(ardovance::ui::testing::NetworkWindowTest)
#include "network_window_test.moc"
