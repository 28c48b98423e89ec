// The window's line to a table on a server: the same calls as its own
// session's link (what changed, a question, a beep, a request done; requests
// and answers the other way), over one WebSocket. The server keeps the game;
// this side only shows what its seat may see and asks for what it may do.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "server/guest_side.h"
#include "session/session.h"

namespace ardovance::ui {

class RemoteLink : public QObject {
  Q_OBJECT

 public:
  explicit RemoteLink(QObject* parent = nullptr);
  ~RemoteLink() override;

  // Our numbers for requests and questions start here, so that none is ever
  // taken for one of the window's own session.
  static constexpr std::uint64_t firstNumber = std::uint64_t{1} << 40;

  // Opens the line and says who we are: a join code for a seat not yet
  // taken, or the token of the seat taken before.
  void join(const QUrl& url, const QString& code, const QString& token);
  // Closes the line; the server keeps the seat for its grace time.
  void leave();
  // The window hosts this table: its close query says the table ends too.
  void setHosting(bool hosting) { m_hosting = hosting; }
  // For tests: the line cut as a broken network cuts it, with no goodbye.
  void cut() { m_socket.abort(); }
  // Welcomed at a table, with the line open.
  bool online() const { return m_online; }

  QUrl url() const { return m_url; }
  QString table() const { return m_table; }
  int seat() const { return m_seat; }
  QString name() const { return m_name; }
  // The token the welcome gave, or the one we came back with.
  QString token() const { return m_token; }

  // What the player panel says while another seat is asked or to move:
  // "Waiting for Bob..." or "Ann is away"; empty on our own turn unless
  // another seat's question holds it.
  QString waitingText() const;
  // Every seat whose guest is away, "Bob is away", one after another: a
  // stand-in plays their turns at once, so the player panel alone would show
  // it only in passing.
  QString awayText() const;
  // Each person's seat as the last state showed it: its guest there, or away.
  std::vector<server::SeatPresence> presence() const {
    return m_last ? m_last->presence : std::vector<server::SeatPresence>{};
  }

  std::uint64_t request(Request request);
  void answer(std::uint64_t question, Answer answer);

  // The same calls the window's own session makes, on the window's thread.
  std::function<void(const Snapshot&)> onChanged;
  std::function<void(const Question&)> onAsk;
  std::function<void()> onBeep;
  std::function<void(const RequestDone&)> onFinished;
  // The line's own news: a seat taken; a join refused, or a line that
  // dropped or was closed (with why); a request the table refused.
  std::function<void()> onJoined;
  std::function<void(const QString& reason)> onRefused;
  std::function<void(const QString& reason)> onDropped;
  std::function<void(const QString& reason)> onRejected;
  // Whatever changed what waitingText() says.
  std::function<void()> onPresence;
  // The lines of the turns the table played since the last state.
  std::function<void(const QString& line)> onLogLine;

  // For tests: every message the server sent, as it came.
  const std::vector<nlohmann::json>& received() const { return m_received; }

 private:
  void opened();
  void closed();
  void message(const QString& text);
  void send(const nlohmann::json& message);
  void run(std::uint64_t number, const Request& request);
  void answered(std::uint64_t question, const Answer& answer);
  void state(server::SeatState seen);
  void outcome(const server::Outcome& outcome);
  void show();
  // Everything asked of this line that will not come back now.
  void endOutstanding();
  void finish(std::uint64_t number, bool ran, bool success);
  bool ourTurn() const;
  const GameState& seen() const;
  // A question of our own (which chit, what trade, a blank's square, the
  // close query), answered through the window's dialogs as the rules' are.
  void askHere(std::uint64_t request, QuestionPayload payload,
               std::function<void(const Answer&)> then);
  void sendRequest(std::uint64_t number, server::GuestRequest made);
  void place(std::uint64_t number, const Request& request, int slot);
  void trade(std::uint64_t number, const Request& request);
  void refuseHere(std::uint64_t number, const QString& why);

  QWebSocket m_socket;
  QTimer m_welcomeWait;  // a server that never answers is given up
  bool m_ended = false;
  QUrl m_url;
  QString m_code;
  QString m_token;
  QString m_table;
  QString m_name;
  int m_seat = 0;
  bool m_online = false;
  bool m_leaving = false;
  QString m_closingReason;
  std::uint64_t m_next = firstNumber;
  std::map<std::uint64_t, RequestKind> m_outstanding;
  std::uint64_t m_closeRequest = 0;  // the close query's, while its box is open
  std::map<std::uint64_t, std::function<void(const Answer&)>> m_ownQuestions;
  std::map<std::uint64_t, Question> m_asked;  // the table's questions, by our number
  server::GuestSide m_guest;
  std::optional<server::SeatState> m_last;
  bool m_shownOnce = false;
  bool m_chitsHidden = false;
  bool m_hosting = false;  // View/Hide Chits: this window's own
  std::vector<nlohmann::json> m_received;
};

}  // namespace ardovance::ui
