/*
 * Accepts WebSocket connections, ties each to a table and a seat by its hello, and carries
 * messages between guests and tables. m_guests owns the guests by socket, m_tables owns the
 * tables, and m_seated only points from a table and seat to the guests there. A guest's text goes
 * through onMessage to onHello or to its table, and a table answers through deliver, which looks
 * in m_seated. A guest counts as seated while its table pointer is set; seatGuest and unseatGuest
 * change that pointer and m_seated together. Once `closing` is set, nothing more is read from or
 * delivered to the guest.
 */
#include "server.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <algorithm>
#include <cstdio>

#include "codes.h"
#include "savegame/saved_game.h"

namespace ardovance::server {

namespace {

// The same words whatever was wrong: no caller learns which part of a code
// or a token it had right.
constexpr const char* unknownIdentity = "unknown or used code or token";
constexpr const char* onlyWatches = "a spectator only watches";

// A proxy in front of several servers routes a guest by the table its
// address names: /table/ID. Empty for any other path.
std::string tableOfPath(const QString& path) {
  const QString prefix = QStringLiteral("/table/");
  if (!path.startsWith(prefix)) return {};
  // "/table/abc/x" gives "abc", and "/table/" alone gives an empty string, which counts as no
  // table named.
  return path.mid(prefix.size()).section(QLatin1Char('/'), 0, 0).toStdString();
}

// A close frame's reason holds at most 123 bytes.
QString closeReason(const std::string& reason) {
  return QString::fromStdString(reason.substr(0, 120));
}

std::optional<QByteArray> fileBytes(const std::string& path, std::string& error) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    error = path + ": " + file.errorString().toStdString();
    return std::nullopt;
  }
  // Reads 1 MiB at most, far more than a certificate chain or a key takes.
  return file.read(1 << 20);
}

}  // namespace

std::optional<QSslConfiguration> tlsConfiguration(const std::string& certificateFile,
                                                  const std::string& keyFile, std::string& error) {
  if (!QSslSocket::supportsSsl()) {
    error = "this build of Qt has no TLS";
    return std::nullopt;
  }
  const std::optional<QByteArray> certificateText = fileBytes(certificateFile, error);
  if (!certificateText) return std::nullopt;
  // The file may hold a whole chain; the server's own certificate has to come first, as TLS
  // presents it.
  const QList<QSslCertificate> chain = QSslCertificate::fromData(*certificateText, QSsl::Pem);
  if (chain.isEmpty() || chain.front().isNull()) {
    error = certificateFile + ": not a PEM certificate";
    return std::nullopt;
  }
  const std::optional<QByteArray> keyText = fileBytes(keyFile, error);
  if (!keyText) return std::nullopt;
  QSslKey key;
  // The caller does not say which kind of key it is, so both are tried; a failed parse gives a
  // null key. No passphrase is passed, so an encrypted key ends as null too.
  for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
    key = QSslKey(*keyText, algorithm, QSsl::Pem, QSsl::PrivateKey);
    if (!key.isNull()) break;
  }
  if (key.isNull()) {
    error = keyFile + ": not an unencrypted PEM private key (RSA or EC)";
    return std::nullopt;
  }
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificateChain(chain);
  configuration.setPrivateKey(key);
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);  // guests show codes, not certificates
  return configuration;
}

// m_server's mode is read from m_config, not from the moved-from parameter, so m_config must be
// declared before m_server in the class.
Server::Server(ServerConfig config, QObject* parent)
    : QObject(parent),
      m_config(std::move(config)),
      m_server(QStringLiteral("ardovance-server"),
               m_config.tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode) {
  if (m_config.tls) m_server.setSslConfiguration(*m_config.tls);
  // A page of another site in a browser could reach a server on this
  // machine: only the pages allowed may.
  connect(&m_server, &QWebSocketServer::originAuthenticationRequired, this,
          [this](QWebSocketCorsAuthenticator* check) {
            check->setAllowed(originAllowed(check->origin()));
          });
  // Qt's own limit only guards memory; the limit a guest is told of is ours.
  m_server.setMaxPendingConnections(64);
  connect(&m_server, &QWebSocketServer::newConnection, this, &Server::onConnection);
}

Server::~Server() {
  m_server.close();
  // Disconnected first, because abort() can emit disconnected(), and drop() would then erase from
  // m_guests while this loop walks it.
  for (auto& [socket, guest] : m_guests) {
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
  // The order follows the pointers: m_seated points to guests, and guests point to tables.
  // Anything a table sends while it is destroyed finds m_seated empty in deliver.
  m_seated.clear();
  m_guests.clear();
  m_tables.clear();
}

bool Server::listen(std::string& error) {
  if (m_server.listen(m_config.address, m_config.port)) return true;
  error = m_server.errorString().toStdString();
  return false;
}

// The port really bound, which differs from the configured one when that is 0 and the system
// chooses.
quint16 Server::port() const { return m_server.serverPort(); }

std::string Server::url() const {
  QString host = m_server.serverAddress().toString();
  if (m_server.serverAddress().protocol() == QAbstractSocket::IPv6Protocol) {
    host = QLatin1Char('[') + host + QLatin1Char(']');
  }
  return (m_config.tls ? "wss://" : "ws://") + host.toStdString() + ":" + std::to_string(port());
}

// The server keeps the table; the caller gets a plain pointer, or null with `error` set, and then
// m_tables is unchanged.
Table* Server::openTable(TableSetup setup, std::string& error) {
  if (!setup.id.empty() && m_tables.count(setup.id) != 0) {
    error = "a table " + setup.id + " is already open";
    return nullptr;
  }
  // The server's settings replace whatever the setup held, for restored tables as well.
  setup.graceSeconds = m_config.graceSeconds;
  setup.standIn = m_config.standIn;
  auto table =
      std::make_unique<Table>(std::move(setup), m_config.dataDir,
                              [this](const Table& from, int seat, const std::string& message) {
                                deliver(&from, seat, message);
                              });
  if (!table->ok()) {
    error = table->error();
    return nullptr;
  }
  // The key is taken from the table itself, since the setup's id may be empty and the setup has
  // been moved away.
  Table* opened = table.get();
  m_tables[opened->id()] = std::move(table);
  return opened;
}

// Returns how many tables were opened. A table that fails adds a line to `errors` and the next one
// is tried, so one damaged file does not keep the others closed.
int Server::restoreTables(std::vector<std::string>& errors) {
  if (m_config.dataDir.empty()) return 0;
  int restored = 0;
  for (const std::string& id : keptTables(m_config.dataDir)) {
    std::string why;
    const auto recordText = readSmallFile(tableFilePath(m_config.dataDir, id), 1 << 20, why);
    std::optional<TableRecord> record;
    if (recordText) record = readTableRecord(*recordText, why);
    std::optional<std::string> saved;
    // Each step runs only if the one before gave a result, so `why` still holds the first failure.
    if (record) saved = readSmallFile(savedGamePath(m_config.dataDir, id), savedGameByteLimit, why);
    // The name of the file and the id inside must agree: with "abc.table.json" holding "xyz", the
    // table would be saved under other names than it was read from.
    if (record && record->id != id) why = "its file names another table";
    if (!record || !saved || record->id != id) {
      errors.push_back("table " + id + ": " + why);
      continue;
    }
    TableSetup setup;
    setup.id = id;
    setup.savedGame = std::move(*saved);
    setup.record = std::move(*record);
    if (!openTable(std::move(setup), why)) {
      errors.push_back("table " + id + ": " + why);
      continue;
    }
    ++restored;
  }
  return restored;
}

std::vector<Table*> Server::tables() const {
  std::vector<Table*> all;
  for (const auto& [id, table] : m_tables) all.push_back(table.get());
  return all;
}

Table* Server::table(const std::string& id) const {
  const auto it = m_tables.find(id);
  return it == m_tables.end() ? nullptr : it->second.get();
}

// Holds join and watch codes in clear, where the record has only hashes: whoever reads it can
// join, so it must not go to guests.
Json Server::announcement() const {
  Json tables = Json::array();
  for (const auto& [id, table] : m_tables) {
    Json seats = Json::array();
    for (const SeatRecord& seat : table->record().seats) {
      Json line = {{"seat", seat.seat}, {"name", seat.name}, {"kind", seat.kind}};
      const auto code = table->newCodes().find(seat.seat);
      // Only a seat with an entry in newCodes gets a "code"; the others are listed without one.
      if (code != table->newCodes().end()) line["code"] = code->second;
      seats.push_back(std::move(line));
    }
    Json line = {{"id", id}, {"finished", table->finished()}, {"seats", seats}};
    if (!table->watchCode().empty()) line["watchCode"] = table->watchCode();
    tables.push_back(std::move(line));
  }
  return {{"url", url()}, {"version", protocolVersion}, {"tables", tables}};
}

bool Server::originAllowed(const QString& origin) const {
  // Browsers name the page's origin when they open a WebSocket; programs outside a browser usually
  // send none and are let in.
  if (origin.isEmpty()) return true;
  const std::string said = origin.toStdString();
  // The whole string is compared, so the scheme and the port must match as well; "*" allows any
  // origin.
  return std::any_of(m_config.allowedOrigins.begin(), m_config.allowedOrigins.end(),
                     [&](const std::string& allowed) { return allowed == "*" || allowed == said; });
}

void Server::onConnection() {
  while (QWebSocket* socket = m_server.nextPendingConnection()) {
    // Looser than our own limit, so that a message somewhat too long still arrives and onMessage
    // can close with a reason. With a limit of 1000, one of 2000 bytes gets there; past 4000 Qt
    // ends the connection itself.
    socket->setMaxAllowedIncomingMessageSize(4 * m_config.limits.maxMessageBytes);
    auto guest = std::make_unique<Guest>(m_config.limits.messagesPerSecond);
    guest->socket = socket;
    // The guest stays at its heap address when m_guests changes, so the pointers held by the
    // lambdas and by m_seated remain good until drop() erases it.
    Guest* raw = guest.get();
    m_guests[socket] = std::move(guest);
    // A child of the socket, so it is deleted along with it. onHello stops it once the guest is
    // seated.
    raw->hello = new QTimer(socket);
    raw->hello->setSingleShot(true);
    connect(raw->hello, &QTimer::timeout, this, [this, raw] {
      if (!raw->table) close(*raw, "no hello in time");
    });
    raw->hello->start(m_config.limits.helloWithin);
    raw->tableInPath = tableOfPath(socket->requestUrl().path());
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, raw](const QString& text) { onMessage(*raw, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, raw](const QByteArray&) { close(*raw, "only text messages are read"); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { drop(socket); });
    // Checked after the signals are connected, so that the disconnection following close() reaches
    // drop() and the guest is removed.
    if (!raw->tableInPath.empty() && m_tables.count(raw->tableInPath) == 0) {
      close(*raw, "no table " + raw->tableInPath.substr(0, 40) + " here");
    }
  }
}

void Server::drop(QWebSocket* socket) {
  const auto it = m_guests.find(socket);
  if (it == m_guests.end()) return;
  Guest& guest = *it->second;
  // The table is told first, because unseatGuest clears guest.table. A guest replaced by a newer
  // connection has no table any more, so its late end does not detach the seat from its successor.
  if (guest.table && guest.seat == 0) guest.table->watch(false);
  if (guest.table && guest.seat != 0) guest.table->detach(guest.seat);
  unseatGuest(guest);
  m_guests.erase(it);
  // Not deleted at once, since this runs inside a signal of that same socket.
  socket->deleteLater();
}

// Says goodbye and starts the closing; the guest stays in m_guests until the socket reports its
// end to drop(). `policy` picks the close code: a violation, or a normal end when the guest did
// nothing wrong.
void Server::close(Guest& guest, const std::string& reason, bool policy) {
  if (guest.closing) return;
  // Makes a second call do nothing, so a guest gets one closing message whichever check comes
  // first.
  guest.closing = true;
  guest.socket->sendTextMessage(QString::fromStdString(dump(closingMessage(reason))));
  guest.socket->close(
      policy ? QWebSocketProtocol::CloseCodePolicyViolated : QWebSocketProtocol::CloseCodeNormal,
      closeReason(reason));
}

void Server::onMessage(Guest& guest, const QString& text) {
  if (guest.closing) return;
  // The limit counts bytes, not QString units: "é" is one unit but two bytes.
  const QByteArray bytes = text.toUtf8();
  if (const std::string why = sizeRefusal(static_cast<std::size_t>(bytes.size()), m_config.limits);
      !why.empty()) {
    return close(guest, why);
  }
  // Size and rate are tested before parsing, so a flood costs little work. A message that turns
  // out malformed has already been counted.
  if (!guest.rate.admit(std::chrono::steady_clock::now())) {
    return close(guest, rateRefusal(m_config.limits));
  }
  auto read = readGuestMessage(std::string_view(bytes.constData(), bytes.size()));
  if (const std::string* why = std::get_if<std::string>(&read)) {
    return close(guest, "malformed message: " + *why);
  }
  const GuestMessage& message = std::get<GuestMessage>(read);
  if (const Hello* hello = std::get_if<Hello>(&message)) {
    if (guest.table) return close(guest, "malformed message: a second hello");
    return onHello(guest, *hello);
  }
  if (!guest.table) return close(guest, "malformed message: a hello comes first");
  // Seat 0 is a spectator. It gets a rejection carrying its own request id or question number, so
  // it can tell which message was meant, and stays connected.
  if (guest.seat == 0) {
    Json refusal = {{"type", "rejected"}, {"reason", onlyWatches}};
    if (const GuestRequest* request = std::get_if<GuestRequest>(&message)) {
      refusal["id"] = request->id;
    } else if (const GuestAnswer* answer = std::get_if<GuestAnswer>(&message)) {
      refusal["question"] = answer->question;
    }
    guest.socket->sendTextMessage(QString::fromStdString(dump(refusal)));
    return;
  }
  if (const GuestRequest* request = std::get_if<GuestRequest>(&message)) {
    guest.table->guestRequest(guest.seat, *request);
  } else if (const GuestAnswer* answer = std::get_if<GuestAnswer>(&message)) {
    guest.table->guestAnswer(guest.seat, *answer);
  }
}

// Answers a wrong code or token after a delay that failureDelay works out from the recent failures
// of the same address.
void Server::refuseIdentity(Guest& guest) {
  const QString address = guest.socket->peerAddress().toString();
  const auto now = std::chrono::steady_clock::now();
  // Keeps the map from growing without end; the counts then start anew.
  if (m_failures.size() > 10000) m_failures.clear();
  Failures& failures = m_failures[address];
  // Measured from the last failure, not the first: failures at 0, 30 and 80 seconds count 3, as no
  // gap is over a minute, and the next at 150 seconds counts as 1 again.
  if (now - failures.last > std::chrono::minutes(1)) failures.count = 0;
  failures.last = now;
  ++failures.count;
  const std::chrono::milliseconds delay = failureDelay(failures.count, m_config.limits);
  guest.closing = true;  // nothing more is read from it
  QWebSocket* socket = guest.socket;
  // The socket is the timer's context, so if it is deleted during the delay the lambda never runs.
  // It captures the socket and not the guest, which drop() may have erased by then.
  QTimer::singleShot(delay, socket, [socket] {
    socket->sendTextMessage(QString::fromStdString(dump(refusedMessage(unknownIdentity))));
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated, closeReason(unknownIdentity));
  });
}

void Server::onHello(Guest& guest, const Hello& hello) {
  // Not counted as a failed identity, so it is answered at once and with the real reason.
  if (hello.version != protocolVersion) {
    const std::string why = "this server speaks protocol version " +
                            std::to_string(protocolVersion) + ", not " +
                            std::to_string(hello.version);
    guest.closing = true;
    guest.socket->sendTextMessage(QString::fromStdString(dump(refusedMessage(why))));
    guest.socket->close(QWebSocketProtocol::CloseCodeProtocolError, closeReason(why));
    return;
  }
  Table* found = nullptr;
  int seat = 0;
  std::string token;
  if (!hello.code.empty()) {
    // Text that cannot be a code gives nothing here and ends in the same refusal as a wrong one.
    if (const std::optional<std::string> code = normalisedCode(hello.code)) {
      const std::string hash = secretHash(*code);
      for (const auto& [id, table] : m_tables) {
        // A table named in the address narrows the search to it, so a code of another table is
        // refused.
        if (!guest.tableInPath.empty() && id != guest.tableInPath) continue;
        if ((seat = table->seatOfCode(hash)) != 0) {
          found = table.get();
          break;
        }
      }
      // Called once the search is over. The token it returns goes out in the welcome below; a
      // guest coming back with its token gets no new one.
      if (found) token = found->takeSeat(seat);
      // Tried only when no seat had the code. `seat` is still 0 then, which is what marks a
      // spectator from here on.
      for (auto it = m_tables.begin(); !found && it != m_tables.end(); ++it) {
        const bool named = guest.tableInPath.empty() || it->first == guest.tableInPath;
        if (named && it->second->watchedWith(hash)) found = it->second.get();
      }
    }
  } else if (hello.token.size() <= 128) {
    const std::string hash = secretHash(hello.token);
    for (const auto& [id, table] : m_tables) {
      if (!guest.tableInPath.empty() && id != guest.tableInPath) continue;
      if ((seat = table->seatOfToken(hash)) != 0) {
        found = table.get();
        break;
      }
    }
  }
  if (!found) return refuseIdentity(guest);
  if (seat == 0) {
    // Seated first, so that deliver can find it; welcomed next; and only then is the table told,
    // so what watch() sends comes after the welcome. Other spectators keep their places.
    seatGuest(guest, found, 0);
    guest.hello->stop();
    const Json welcome = {{"type", "welcome"},
                          {"version", protocolVersion},
                          {"table", found->id()},
                          {"seat", 0},
                          {"watching", true}};
    guest.socket->sendTextMessage(QString::fromStdString(dump(welcome)));
    found->watch(true);
    return;
  }
  // A seat has one guest: the one that came back with its token takes it.
  std::vector<Guest*> before;
  for (auto [it, end] = m_seated.equal_range({found, seat}); it != end; ++it) {
    before.push_back(it->second);
  }
  for (Guest* other : before) {
    // Unseated before it is closed, so that its drop() finds no table and leaves the seat
    // attached.
    unseatGuest(*other);
    close(*other, "your seat was taken by a new connection of yours", false);
  }
  seatGuest(guest, found, seat);
  guest.hello->stop();
  Json welcome = {
      {"type", "welcome"}, {"version", protocolVersion}, {"table", found->id()}, {"seat", seat}};
  for (const SeatRecord& record : found->record().seats) {
    if (record.seat == seat) welcome["name"] = record.name;
  }
  if (!token.empty()) welcome["token"] = token;
  guest.socket->sendTextMessage(QString::fromStdString(dump(welcome)));
  // Last, for the same reason as watch() above: the guest must be in m_seated and have its welcome
  // before the table sends anything.
  found->attach(seat);
}

void Server::seatGuest(Guest& guest, Table* table, int seat) {
  guest.table = table;
  guest.seat = seat;
  // Several entries may share a key: seat 0 holds all spectators of a table, while onHello clears
  // any other seat before filling it.
  m_seated.emplace(std::make_pair(table, seat), &guest);
}

void Server::unseatGuest(Guest& guest) {
  for (auto [it, end] = m_seated.equal_range({guest.table, guest.seat}); it != end; ++it) {
    // Compared by pointer, since spectators share one key. The loop must stop after the erase,
    // which makes `it` invalid.
    if (it->second == &guest) {
      m_seated.erase(it);
      break;
    }
  }
  // Marks the guest as unseated; guest.seat keeps its old number and means nothing without a
  // table.
  guest.table = nullptr;
}

void Server::deliver(const Table* table, int seat, const std::string& message) {
  const auto [from, end] = m_seated.equal_range({table, seat});
  // With nobody at the seat the message is dropped, not kept for later, and the conversion is
  // spared. Otherwise the text is converted once for all who receive it.
  if (from == end) return;
  const QString text = QString::fromStdString(message);
  for (auto it = from; it != end; ++it) {
    if (!it->second->closing) it->second->socket->sendTextMessage(text);
  }
}

}  // namespace ardovance::server
