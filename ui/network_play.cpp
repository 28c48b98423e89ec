/*
 * Runs the window's side of a network table: joining one, hosting one through a child server
 * process, and going back to the window's own game. Hosting leads into joining: host() starts the
 * server, a timer polls for the file it announces itself in, and serverListening() joins with the
 * first code found there. The link reports back through callbacks: a welcome attaches it to the
 * window in joined(), while a refusal, a drop or leaving all end in goLocal(), which undoes that.
 * m_connecting spans the wait in between and keeps a second join or host from starting.
 */
#include "ui/network_play.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>

#include "ui/announcer.h"
#include "ui/board_view.h"
#include "ui/dialogs/open_modal.h"
#include "ui/main_window.h"
#include "ui/menus.h"
#include "ui/turn_log_dock.h"

namespace ardovance::ui {

namespace {

constexpr int announcePollMs = 50;
constexpr int announceTries = 200;  // ten seconds for the server to listen
// Used twice by stopServer(), once after asking the server to end and once after killing it, so
// the window can be held for about six seconds at most.
constexpr int serverStopMs = 3000;
constexpr int seatsKept = 20;
const char* const seatsKey = "network/seats";

// The server's word for a roster line's kind.
QString kindWord(const RosterLine& line) {
  // An empty word means nobody sits on this line, and host() leaves such a line out of the table.
  // Expert has three words: two for the Quick and First levels, and plain "expert" for any other
  // level.
  switch (line.kind) {
    case PlayerKind::Human:
      return QStringLiteral("person");
    case PlayerKind::Dumb:
      return QStringLiteral("dumb");
    case PlayerKind::Smart:
      return QStringLiteral("smart");
    case PlayerKind::Expert:
      return line.expertLevel == ExpertLevel::Quick   ? QStringLiteral("expert-quick")
             : line.expertLevel == ExpertLevel::First ? QStringLiteral("expert1")
                                                      : QStringLiteral("expert");
    case PlayerKind::None:
      break;
  }
  return {};
}

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

NetworkPlay::NetworkPlay(MainWindow& window) : QObject(&window), m_window(window) {
  // Alt+R: N is Info's key on the bar, W is Where Am I's.
  m_menu = new QMenu(tr("Netwo&rk"), &window);
  m_menu->setObjectName(QStringLiteral("networkMenu"));
  m_join = m_menu->addAction(tr("&Join Game..."));
  m_join->setObjectName(QStringLiteral("joinGame"));
  m_host = m_menu->addAction(tr("&Host Game..."));
  m_host->setObjectName(QStringLiteral("hostGame"));
  m_menu->addSeparator();
  m_codes = m_menu->addAction(tr("Show &Codes..."));
  m_codes->setObjectName(QStringLiteral("showCodes"));
  m_leave = m_menu->addAction(tr("&Leave Game"));
  m_leave->setObjectName(QStringLiteral("leaveGame"));
  connect(m_join, &QAction::triggered, this, &NetworkPlay::joinCommand);
  connect(m_host, &QAction::triggered, this, &NetworkPlay::hostCommand);
  connect(m_codes, &QAction::triggered, this, &NetworkPlay::codesCommand);
  connect(m_leave, &QAction::triggered, this, &NetworkPlay::leave);
  window.menus()->setNetworkMenu(m_menu);
  m_away = new QLabel(&window);
  m_away->setObjectName(QStringLiteral("awayLine"));
  m_away->hide();
  window.statusBar()->addPermanentWidget(m_away);
  // Only the interval is set here; host() starts the timer once the server process has been
  // launched.
  m_announceWait.setInterval(announcePollMs);
  connect(&m_announceWait, &QTimer::timeout, this, &NetworkPlay::serverListening);
  updateActions();
}

// The window's own link has gone by now (children go after the window's
// members): only what is this object's own is ended.
NetworkPlay::~NetworkPlay() {
  // The link goes before the server, so its callbacks, which point into this object, are gone by
  // the time the server is stopped.
  m_remote.reset();
  stopServer();
}

// Reads the link, m_connecting and the hosted server afresh, so it has to be called after a change
// to any of them. While connecting, join and host are both off, and leave stays off until the
// welcome.
void NetworkPlay::updateActions() {
  const bool on = online();
  m_join->setEnabled(!on && !m_connecting);
  m_host->setEnabled(!on && !m_connecting);
  m_codes->setEnabled(on && hosting());
  m_leave->setEnabled(on);
}

void NetworkPlay::say(const QString& text) {
  m_window.dialogs().messageBox(text.toStdString(), "Ardovance", MessageIcon::Information,
                                MessageButtons::Ok, Reply<bool>());
}

// Join

std::vector<RememberedSeat> NetworkPlay::rememberedSeats() const {
  // With preferences in memory nothing is read from or written to the settings; m_seats is then
  // the only list.
  if (m_window.preferences().inMemory()) return m_seats;
  std::vector<RememberedSeat> seats;
  const std::unique_ptr<QSettings> settings = Preferences::openSettings();
  const int count = settings->beginReadArray(QLatin1String(seatsKey));
  for (int i = 0; i < count; ++i) {
    settings->setArrayIndex(i);
    RememberedSeat seat;
    seat.url = settings->value(QStringLiteral("url")).toString();
    seat.table = settings->value(QStringLiteral("table")).toString();
    seat.name = settings->value(QStringLiteral("name")).toString();
    seat.seat = settings->value(QStringLiteral("seat")).toInt();
    seat.token = settings->value(QStringLiteral("token")).toString();
    // A seat is taken again by its token, so an entry without one is of no use and is dropped.
    if (!seat.token.isEmpty()) seats.push_back(seat);
  }
  settings->endArray();
  return seats;
}

void NetworkPlay::rememberSeat() {
  RememberedSeat seat{m_remote->url().toString(), m_remote->table(), m_remote->name(),
                      m_remote->seat(), m_remote->token()};
  // The seat just taken goes first, which keeps the list newest first. An older entry with the
  // same address, table and seat is left out, so its old token is replaced and not listed twice;
  // the name is not compared. With 20 other seats already kept, the last of them falls off.
  std::vector<RememberedSeat> seats{seat};
  for (const RememberedSeat& kept : rememberedSeats()) {
    const bool same = kept.url == seat.url && kept.table == seat.table && kept.seat == seat.seat;
    if (!same && static_cast<int>(seats.size()) < seatsKept) seats.push_back(kept);
  }
  m_seats = seats;
  if (m_window.preferences().inMemory()) return;
  const std::unique_ptr<QSettings> settings = Preferences::openSettings();
  // The size is written with the array, and the reader loops up to that size only, so leftover
  // entries beyond it are not read.
  settings->beginWriteArray(QLatin1String(seatsKey), static_cast<int>(seats.size()));
  for (int i = 0; i < static_cast<int>(seats.size()); ++i) {
    settings->setArrayIndex(i);
    settings->setValue(QStringLiteral("url"), seats[i].url);
    settings->setValue(QStringLiteral("table"), seats[i].table);
    settings->setValue(QStringLiteral("name"), seats[i].name);
    settings->setValue(QStringLiteral("seat"), seats[i].seat);
    settings->setValue(QStringLiteral("token"), seats[i].token);
  }
  settings->endArray();
}

void NetworkPlay::joinCommand() {
  if (online() || m_connecting) return;
  // The address is remembered only when the dialog is accepted, and is offered again the next time
  // it opens.
  auto* dialog = new JoinDialog(m_lastAddress, rememberedSeats(), &m_window);
  openModal(dialog, [this](JoinDialog& answered, int result) {
    if (result != QDialog::Accepted) return;
    m_lastAddress = answered.address();
    join(QUrl(answered.address()), answered.code(), answered.token());
  });
}

void NetworkPlay::join(const QUrl& url, const QString& code, const QString& token) {
  // Checked again here, since the dialog may be answered after another join or host has begun.
  if (online() || m_connecting) return;
  m_connecting = true;
  m_remote = std::make_unique<RemoteLink>();
  // All callbacks are set before the line is opened, so no early refusal or welcome can be missed.
  m_remote->onJoined = [this] { joined(); };
  m_remote->onRefused = [this](const QString& why) { lineEnded(why, false); };
  m_remote->onDropped = [this](const QString& why) { lineEnded(why, true); };
  m_remote->onRejected = [this](const QString& why) { say(why); };
  m_remote->onLogLine = [this](const QString& line) {
    m_window.turnLog()->addLine(line);
    m_window.announcer()->say(line);
  };
  m_remote->onPresence = [this] {
    for (const server::SeatPresence& seat : m_remote->presence()) {
      // Seats are added and not taken out when a guest goes away: m_taken means a guest has come
      // at some time, which is what the codes dialog shows. host() empties it for a new table.
      if (seat.connected) m_taken.insert(seat.seat);
    }
    m_window.board()->setPlayerPanelNote(m_remote ? m_remote->waitingText() : QString());
    showAway(m_remote ? m_remote->awayText() : QString());
  };
  m_remote->setHosting(hosting());
  m_remote->join(url, code, token);
  updateActions();
}

void NetworkPlay::joined() {
  m_connecting = false;
  // Done at the welcome, because only then does the link hold the table, the seat and the token
  // needed to come back.
  rememberSeat();
  // The window's own record and autosave keep its own games only.
  m_recordPath = m_window.recordPath();
  m_autosavePath = m_window.autosavePath();
  m_window.setRecordPath(QString());
  m_window.setAutosavePath(QString());
  m_window.link().setRemote(m_remote.get());
  // Tells goLocal() that the window was really switched over and that both saved paths are valid.
  m_attached = true;
  updateActions();
  Q_EMIT stateChanged();
  // Opens the codes by themselves once per hosted table; coming back to the same table after a
  // drop does not open them again.
  if (hosting() && !m_codesShown) {
    m_codesShown = true;
    codesCommand();
  }
}

void NetworkPlay::lineEnded(const QString& why, bool dropped) {
  const QString reason = why.isEmpty() ? tr("no reason was given") : why;
  // The window is back on its own game before the message box opens, so the box already stands
  // over the restored state.
  goLocal();
  if (dropped) {
    say(tr("The line to the table dropped (%1). Your seat is kept for a while: "
           "Network > Join Game takes you back to it.")
            .arg(reason));
  } else {
    say(tr("The table could not be joined: %1.").arg(reason));
  }
}

void NetworkPlay::showAway(const QString& text) {
  // Presence news can repeat the same text; stopping here keeps the announcer from saying it again
  // each time.
  if (text == m_away->text()) return;
  m_away->setText(text);
  m_away->setVisible(!text.isEmpty());
  // Heard as it happens, as a sighted player sees the line appear.
  if (!text.isEmpty()) m_window.announcer()->say(text);
}

// A hosted server is not stopped here. It runs on until another table is hosted, hosting fails or
// this object is destroyed, so the host can come back to the seat.
void NetworkPlay::leave() {
  if (!m_remote) return;
  m_remote->leave();
  goLocal();
}

void NetworkPlay::goLocal() {
  m_connecting = false;
  // A join that was refused never reached joined(), so nothing was set aside. Without this test,
  // the window's record and autosave paths would be overwritten with empty or outdated ones.
  if (m_attached) {
    m_attached = false;
    m_window.board()->setPlayerPanelNote(QString());
    showAway(QString());
    // The window must let go of the link before the link is given up for deletion below.
    m_window.link().setRemote(nullptr);
    m_window.setRecordPath(m_recordPath);
    m_window.setAutosavePath(m_autosavePath);
  }
  // Deleted later: this may run inside one of its own calls.
  if (m_remote) m_remote.release()->deleteLater();
  updateActions();
  Q_EMIT stateChanged();
}

// Host

QString NetworkPlay::serverProgram() const {
  // A path that was set wins and is not checked here; a wrong one shows up when the process fails
  // to start. An empty result means no program was found, and host() then refuses.
  if (!m_serverProgram.isEmpty()) return m_serverProgram;
  const QString beside =
      QCoreApplication::applicationDirPath() + QStringLiteral("/ardovance-server");
  if (QFileInfo(beside).isExecutable()) return beside;
  return QStandardPaths::findExecutable(QStringLiteral("ardovance-server"));
}

void NetworkPlay::hostCommand() {
  if (online() || m_connecting) return;
  const GameState& shown = m_window.state();
  Roster roster = shown.noGame ? defaultRoster() : shown.roster;
  // Copied, not referred to, because the dialog is answered later, when the window's state may
  // have changed.
  const GameOptions options = shown.options;
  m_window.dialogs().newGame(roster, [this, options](std::optional<Roster> chosen) {
    if (chosen) host(*chosen, options);
  });
}

void NetworkPlay::host(const Roster& roster, const GameOptions& options) {
  if (online() || m_connecting) return;
  // Builds the server's table argument as name and kind pairs, such as "Ann:person,Bob:expert1". A
  // name like "Lee,Ann" is sent as "Lee Ann".
  QStringList seats;
  bool person = false;
  for (int line = 1; line <= maxPlayers; ++line) {
    const QString kind = kindWord(roster[line]);
    if (kind.isEmpty()) continue;
    person = person || roster[line].kind == PlayerKind::Human;
    // A comma would end the seat early on the server's command line.
    QString name =
        QString::fromStdString(roster[line].name).replace(QLatin1Char(','), QLatin1Char(' '));
    seats << name + QLatin1Char(':') + kind;
  }
  if (!person) {
    say(tr("A table on the network needs at least one person's seat: yours."));
    return;
  }
  const QString program = serverProgram();
  if (program.isEmpty()) {
    say(
        tr("The server program ardovance-server was not found beside this program or on the "
           "PATH."));
    return;
  }
  QString folder = m_hostFolder;
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
             QStringLiteral("/hosted/") +
             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
  }
  if (!QDir().mkpath(folder)) {
    say(tr("The folder %1 for the hosted table could not be made.").arg(folder));
    return;
  }
  // Comes after all the checks above, so a host command that is turned down leaves an earlier
  // server running.
  stopServer();
  m_announce = folder + QStringLiteral("/announce.json");
  // The file's appearance is the sign that the server listens. One left from an earlier run in the
  // same folder would be taken for the new server's.
  QFile::remove(m_announce);
  const QStringList arguments{
      QStringLiteral("--port"),
      QStringLiteral("0"),
      QStringLiteral("--data"),
      folder,
      QStringLiteral("--announce"),
      m_announce,
      QStringLiteral("--table"),
      seats.join(QLatin1Char(',')),
      QStringLiteral("--chits"),
      QString::number(options.chitsPerHand),
      QStringLiteral("--columns"),
      QString::number(options.columnCount),
      QStringLiteral("--rows"),
      QString::number(options.rowCount),
      QStringLiteral("--cash"),
      QString::number(options.startingCash),
      QStringLiteral("--share-limit"),
      options.shareLimitOn ? QString::number(options.shareLimit) : QStringLiteral("off"),
      QStringLiteral("--blanks"),
      onOff(options.blanksOn),
      QStringLiteral("--dividends"),
      onOff(options.payDividends),
      QStringLiteral("--hide-chits"),
      onOff(options.hideChitsOnPlay)};
  m_server = std::make_unique<QProcess>();
  // Its words go to files, never to a pipe nobody reads that could fill and
  // stall it in a long game.
  m_serverLog = folder + QStringLiteral("/server.log");
  m_server->setStandardOutputFile(QProcess::nullDevice());
  m_server->setStandardErrorFile(m_serverLog);
  connect(m_server.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Only a failed start is handled here, since QProcess sends no finished signal for it. A crash
    // does send one and is handled below.
    if (error == QProcess::FailedToStart) serverFailed(m_server->errorString());
  });
  connect(m_server.get(), &QProcess::finished, this, [this] {
    // Matters only before the welcome. The last 2000 bytes of the error log become the reason, and
    // an empty log leaves serverFailed() to use its own wording.
    if (m_connecting && !online()) {
      QFile log(m_serverLog);
      serverFailed(log.open(QIODevice::ReadOnly)
                       ? QString::fromLocal8Bit(log.readAll().right(2000)).trimmed()
                       : QString());
    }
  });
  m_connecting = true;
  m_codesShown = false;
  m_seatCodes.clear();
  m_taken.clear();
  m_hostedUrl.clear();
  m_announceTries = 0;
  m_server->start(program, arguments);
  m_announceWait.start();
  updateActions();
}

void NetworkPlay::serverListening() {
  QFile file(m_announce);
  if (!file.open(QIODevice::ReadOnly)) {
    // A file that cannot be opened yet is the normal case while the server starts, so it only
    // counts as a try: 200 tries of 50 ms each make the ten seconds.
    if (++m_announceTries >= announceTries) serverFailed(tr("it did not start listening"));
    return;
  }
  m_announceWait.stop();
  const QJsonObject announced = QJsonDocument::fromJson(file.readAll()).object();
  m_hostedUrl = announced.value(QStringLiteral("url")).toString();
  const QJsonArray tables = announced.value(QStringLiteral("tables")).toArray();
  m_ownCode.clear();
  for (const QJsonValue& seatValue :
       tables.isEmpty() ? QJsonArray()
                        : tables.first().toObject().value(QStringLiteral("seats")).toArray()) {
    const QJsonObject seat = seatValue.toObject();
    const QString code = seat.value(QStringLiteral("code")).toString();
    // Seats without a code are passed over. Of the rest, the first code is kept for this window
    // and the others go into the list to hand out.
    if (code.isEmpty()) continue;
    // The host takes the first person's seat.
    if (m_ownCode.isEmpty()) {
      m_ownCode = code;
      continue;
    }
    m_seatCodes.push_back(SeatCode{seat.value(QStringLiteral("seat")).toInt(),
                                   seat.value(QStringLiteral("name")).toString(), code});
  }
  if (m_hostedUrl.isEmpty() || m_ownCode.isEmpty()) {
    serverFailed(tr("it announced no table"));
    return;
  }
  // host() set this flag for the server's start, and join() returns at once while it is set. It is
  // cleared just for the call, and join() sets it again.
  m_connecting = false;
  join(QUrl(m_hostedUrl), m_ownCode, QString());
}

void NetworkPlay::serverFailed(const QString& why) {
  m_announceWait.stop();
  m_connecting = false;
  // Also covers a server that exited without writing anything to its log.
  const QString reason = why.isEmpty() ? tr("it ended at once") : why;
  stopServer();
  updateActions();
  say(tr("The table could not be hosted: the server program %1 failed (%2).")
          .arg(serverProgram(), reason));
}

void NetworkPlay::stopServer() {
  if (!m_server) return;
  // Taken out of the member first, so hosting() is false from here on and a second call returns at
  // once.
  std::unique_ptr<QProcess> server = std::move(m_server);
  // Must come before the waits: they can deliver the finished signal, which would otherwise report
  // a deliberate stop as a failure.
  server->disconnect(this);
  if (server->state() != QProcess::NotRunning) {
    server->terminate();
    if (!server->waitForFinished(serverStopMs)) {
      server->kill();
      server->waitForFinished(serverStopMs);
    }
  }
  // Deleted later: this may run inside one of its own signals.
  server.release()->deleteLater();
}

void NetworkPlay::codesCommand() {
  if (!online() || !hosting()) return;
  std::vector<SeatCode> codes = m_seatCodes;
  // Marks a copy with the seats taken so far; the stored codes stay unmarked, and the dialog is
  // given the state at the moment it opens.
  for (SeatCode& seat : codes) seat.taken = m_taken.count(seat.seat) != 0;
  openModal(new CodesDialog(m_hostedUrl, codes, &m_window), [](CodesDialog&, int) {});
}

}  // namespace ardovance::ui
