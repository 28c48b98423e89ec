// The server: WebSocket connections on one address, each a guest that says
// who it is (a join code or a seat token) and then plays its seat at one of
// the tables. Every table is a session of its own; this thread only reads
// and writes messages.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QWebSocketServer>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "limits.h"
#include "table.h"

class QWebSocket;
class QTimer;

namespace ardovance::server {

struct ServerConfig {
  QHostAddress address = QHostAddress::LocalHost;
  quint16 port = 0;     // 0: any free port
  std::string dataDir;  // empty: nothing is kept
  ConnectionLimits limits;
  int graceSeconds = 60;
  // Set: the server speaks TLS (wss) with this certificate and key.
  std::optional<QSslConfiguration> tls;
  // The Origin headers of browser pages that may connect ("*": any); a
  // connection without one, not from a browser, always may.
  std::vector<std::string> allowedOrigins;
  // Who plays an away person's seat.
  RosterLine standIn{PlayerKind::Smart, {}, ExpertLevel::Standard};
};

// The certificate (PEM, the server's first) and its private key (PEM, RSA or
// EC, unencrypted) read for TLS; nothing, with why, when either is missing or
// not what it should be.
std::optional<QSslConfiguration> tlsConfiguration(const std::string& certificateFile,
                                                  const std::string& keyFile, std::string& error);

class Server : public QObject {
  Q_OBJECT
 public:
  explicit Server(ServerConfig config, QObject* parent = nullptr);
  ~Server() override;

  bool listen(std::string& error);
  quint16 port() const;
  std::string url() const;

  // Opens a table; nullptr with `error` when its game cannot be set up.
  Table* openTable(TableSetup setup, std::string& error);
  // Brings back every table kept in the data folder, each where it was.
  // Returns how many came back; a table that cannot is named in `errors`.
  int restoreTables(std::vector<std::string>& errors);
  std::vector<Table*> tables() const;
  Table* table(const std::string& id) const;

  // The document --announce writes: the address and every table's seats,
  // with the codes not yet shown.
  Json announcement() const;

 private:
  struct Guest {
    QWebSocket* socket = nullptr;
    MessageRate rate;
    Table* table = nullptr;
    int seat = 0;  // 0: a spectator, who only watches
    QTimer* hello = nullptr;
    std::string tableInPath;  // the table the address asked for, if any
    bool closing = false;
    explicit Guest(int perSecond) : rate(perSecond) {}
  };

  void onConnection();
  bool originAllowed(const QString& origin) const;
  void onMessage(Guest& guest, const QString& text);
  void onHello(Guest& guest, const Hello& hello);
  void close(Guest& guest, const std::string& reason, bool policy = true);
  void refuseIdentity(Guest& guest);
  void deliver(const Table* table, int seat, const std::string& message);
  void drop(QWebSocket* socket);
  void seatGuest(Guest& guest, Table* table, int seat);
  void unseatGuest(Guest& guest);

  ServerConfig m_config;
  QWebSocketServer m_server;
  std::map<std::string, std::unique_ptr<Table>> m_tables;
  std::map<QWebSocket*, std::unique_ptr<Guest>> m_guests;
  // The guests by table and seat, so that a message finds its guests at once.
  std::multimap<std::pair<const Table*, int>, Guest*> m_seated;
  struct Failures {
    int count = 0;
    std::chrono::steady_clock::time_point last;
  };
  std::map<QString, Failures> m_failures;  // by address
};

}  // namespace ardovance::server
