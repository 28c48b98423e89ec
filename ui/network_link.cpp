/*
 * Plays one seat at a table on a server over a web socket, and reports to the window through
 * callbacks that may be unset. A request gets a number in request(), is taken up later by run(),
 * and is then settled here, put to the player as a question, or sent to the table, whose outcome
 * ends it. What the table sends arrives in message(); the last state is kept in m_last, from which
 * both the display and the checks before sending are made. Questions from here and from the table
 * share one way out, onAsk, and one way back, answer(). When the line ends, closed() finishes what
 * is still open.
 */
#include "ui/network_link.h"

#include "engine/game.h"
#include "engine/trading.h"
#include "server/protocol.h"

namespace ardovance::ui {

using Json = nlohmann::json;

namespace {

// Fifteen seconds, counted from join() until the table's welcome and not merely until the socket
// opens.
constexpr int welcomeWaitMs = 15000;

// The table's question ids, moved clear of our own numbers.
constexpr std::uint64_t askedBase = std::uint64_t{1} << 50;

}  // namespace

RemoteLink::RemoteLink(QObject* parent) : QObject(parent) {
  connect(&m_socket, &QWebSocket::connected, this, &RemoteLink::opened);
  connect(&m_socket, &QWebSocket::disconnected, this, &RemoteLink::closed);
  connect(&m_socket, &QWebSocket::textMessageReceived, this, &RemoteLink::message);
  // A line that never opened ends here: not every failure to connect says
  // it has disconnected.
  connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] {
    if (m_socket.state() == QAbstractSocket::UnconnectedState) closed();
  });
  m_welcomeWait.setSingleShot(true);
  m_welcomeWait.setInterval(welcomeWaitMs);
  connect(&m_welcomeWait, &QTimer::timeout, this, [this] {
    // Set before the abort, because closed() reads it. If the abort already reports a disconnect,
    // closed() runs then, and the call after it returns at once through m_ended.
    m_closingReason = tr("the server did not answer");
    m_socket.abort();
    closed();
  });
}

RemoteLink::~RemoteLink() {
  // Nothing reaches a window being taken down.
  onChanged = {};
  onAsk = {};
  onBeep = {};
  onFinished = {};
  onJoined = {};
  onRefused = {};
  onDropped = {};
  onRejected = {};
  onPresence = {};
  onLogLine = {};
  // Cut before the abort, so that the socket's last signals do not call closed() on an object
  // being destroyed.
  m_socket.disconnect(this);
  m_socket.abort();
}

void RemoteLink::join(const QUrl& url, const QString& code, const QString& token) {
  m_url = url;
  m_code = code;
  m_token = token;
  m_online = false;
  m_leaving = false;
  m_closingReason.clear();
  // Arms closed() for this connection; left true, the end of the new line would go unreported.
  m_ended = false;
  m_welcomeWait.start();
  m_socket.open(url);
}

void RemoteLink::leave() {
  // Set before closing, so that closed() ends the open requests but tells the window neither of a
  // drop nor of a refusal.
  m_leaving = true;
  m_socket.close();
}

void RemoteLink::opened() {
  // A token wins over the code: the code is used only when no token is at hand.
  send(m_token.isEmpty() ? server::helloWithCode(m_code.toStdString())
                         : server::helloWithToken(m_token.toStdString()));
}

void RemoteLink::closed() {
  // An error, a disconnect and the welcome timeout can all lead here for one connection; only the
  // first gets through.
  if (std::exchange(m_ended, true)) return;
  m_welcomeWait.stop();
  const bool wasOnline = std::exchange(m_online, false);
  // Runs once m_online is false, so anything the finished requests set off already finds the line
  // down.
  endOutstanding();
  // The most telling reason wins: what the table said or the timeout set, then the reason of an
  // abnormal close, then the socket's own error text.
  QString reason = m_closingReason;
  if (reason.isEmpty() && m_socket.closeCode() != QWebSocketProtocol::CloseCodeNormal) {
    reason = m_socket.closeReason();
  }
  if (reason.isEmpty()) reason = m_socket.errorString();
  if (m_leaving) return;
  // The welcome makes the difference: a line lost after it is a drop, one lost before it is a
  // refusal to join.
  if (wasOnline) {
    if (onDropped) onDropped(reason);
  } else if (onRefused) {
    onRefused(reason);
  }
}

void RemoteLink::send(const Json& message) {
  m_socket.sendTextMessage(QString::fromStdString(server::dump(message)));
}

void RemoteLink::message(const QString& text) {
  const std::string bytes = text.toStdString();
  // Parsing without exceptions gives a discarded value for bad text, which is no object. Any JSON
  // object is kept here, even one that the reader below cannot make sense of.
  if (Json raw = Json::parse(bytes, nullptr, false); raw.is_object()) {
    m_received.push_back(std::move(raw));
  }
  // What cannot be read is left unread: the table's next state says all again.
  auto read = m_guest.read(bytes);
  auto* message = std::get_if<server::ServerMessage>(&read);
  if (!message) return;
  std::visit(
      [&](auto& got) {
        using Got = std::decay_t<decltype(got)>;
        if constexpr (std::is_same_v<Got, server::Welcome>) {
          // Set before onJoined, so that a request made as a result of joining is not turned away
          // as offline.
          m_online = true;
          m_welcomeWait.stop();
          m_table = QString::fromStdString(got.table);
          m_name = QString::fromStdString(got.name);
          m_seat = got.seat;
          // A welcome without a token leaves the one already held in place.
          if (!got.token.empty()) m_token = QString::fromStdString(got.token);
          if (onJoined) onJoined();
        } else if constexpr (std::is_same_v<Got, server::Refused> ||
                             std::is_same_v<Got, server::Closing>) {
          // Only noted here. The window hears of it when the socket goes down and closed() passes
          // the reason on.
          m_closingReason = QString::fromStdString(got.reason);
        } else if constexpr (std::is_same_v<Got, server::Beep>) {
          if (onBeep) onBeep();
        } else if constexpr (std::is_same_v<Got, server::SeatState>) {
          state(std::move(got));
        } else if constexpr (std::is_same_v<Got, server::Asked>) {
          Question question = std::move(got.question);
          // The table's question 7 becomes 2^50 + 7, so it cannot be taken for a question numbered
          // from m_next. answered() subtracts the base again.
          const std::uint64_t id = askedBase + question.id;
          question.id = id;
          // A copy is kept because the answer message is built from the question as well as the
          // answer.
          m_asked[id] = question;
          if (onAsk) onAsk(question);
        } else if constexpr (std::is_same_v<Got, server::Notice>) {
          // Shown as the rules' own boxes are; closing it tells nobody.
          askHere(0, got.question.payload, [](const Answer&) {});
        } else if constexpr (std::is_same_v<Got, server::Outcome>) {
          outcome(got);
        }
      },
      *message);
}

// Stores the new state before any display callback, so that waitingText() and awayText(), if
// called from onPresence, speak of this state and not the one before.
void RemoteLink::state(server::SeatState seen) {
  for (const PlayedTurn& turn : seen.snapshot.turns) {
    if (onLogLine) onLogLine(QString::fromStdString(turn.line));
  }
  // Their lines are logged above; the window's own following of a turn
  // needs the games around it, which a guest never has.
  seen.snapshot.turns.clear();
  m_last = std::move(seen);
  show();
  if (onPresence) onPresence();
}

// Works on a copy of the state, leaving m_last as the table sent it. That lets ToggleChits show
// the same state again with the hand hidden or open. At seat 2, with player 3 to move, the hand is
// hidden whatever m_chitsHidden says.
void RemoteLink::show() {
  if (!m_last) return;
  Snapshot snapshot = m_last->snapshot;
  auto state = std::make_shared<GameState>(*snapshot.state);
  // Another seat's hand is never known here: its row shows nothing rather
  // than empty chits, drawn or read aloud.
  state->chitsHidden = m_chitsHidden || state->noGame || state->currentPlayer != m_seat;
  snapshot.state = std::move(state);
  // A guest cannot tell what the rules asked for, so everything follows.
  snapshot.menusChanged = true;
  snapshot.graphChanged = true;
  // The exchange returns false the first time only, so just the first snapshot asks for a new
  // layout.
  snapshot.relayout = !std::exchange(m_shownOnce, true);
  if (onChanged) onChanged(snapshot);
}

// Before any state has come this is an empty game. The reference may die when state() replaces
// m_last, so the question handlers below capture copies and call seen() afresh.
const GameState& RemoteLink::seen() const {
  static const GameState none;
  return m_last ? *m_last->snapshot.state : none;
}

bool RemoteLink::ourTurn() const {
  const GameState& s = seen();
  // A seat turned over to the computer is not ours to play, even when it is to move.
  return m_online && !s.noGame && s.currentPlayer == m_seat && !s.current().isComputer;
}

QString RemoteLink::waitingText() const {
  if (!m_online || !m_last) return {};
  const GameState& s = seen();
  if (s.noGame) return {};
  // A question to another seat holds the game, on our turn too (Bob asked
  // about his shares in a merger we made); one to us waits for nobody else.
  const int asking = m_last->asking;
  if (asking == m_seat) return {};
  // Players are numbered from 1. With four players, asking 3 names the third; a value outside 1 to
  // 4 names nobody, and the player to move is considered instead.
  if (asking >= 1 && asking <= s.playerCount) {
    return tr("Waiting for %1...").arg(QString::fromStdString(s.players[asking].name));
  }
  if (s.currentPlayer == m_seat || s.current().isComputer) return {};
  const QString name = QString::fromStdString(s.current().name);
  for (const server::SeatPresence& presence : m_last->presence) {
    if (presence.seat == s.currentPlayer && presence.away) return tr("%1 is away").arg(name);
  }
  return tr("Waiting for %1...").arg(name);
}

QString RemoteLink::awayText() const {
  if (!m_online || !m_last) return {};
  const GameState& s = seen();
  QStringList lines;
  for (const server::SeatPresence& presence : m_last->presence) {
    // The seat number arrives from the table and indexes players, so one outside 1 to playerCount
    // is skipped.
    if (!presence.away || presence.seat < 1 || presence.seat > s.playerCount) continue;
    lines << tr("%1 is away").arg(QString::fromStdString(s.players[presence.seat].name));
  }
  return lines.join(QStringLiteral(", "));
}

// The one place where a request ends. A number no longer outstanding is ignored, so ending twice
// is harmless, and the entry is erased before the callback so that code called from there finds it
// gone.
void RemoteLink::finish(std::uint64_t number, bool ran, bool success) {
  const auto it = m_outstanding.find(number);
  if (it == m_outstanding.end()) return;
  const RequestKind kind = it->second;
  m_outstanding.erase(it);
  if (onFinished) onFinished(RequestDone{number, kind, ran, success, {}});
}

void RemoteLink::refuseHere(std::uint64_t number, const QString& why) {
  finish(number, false, false);
  if (onRejected) onRejected(why);
}

void RemoteLink::askHere(std::uint64_t request, QuestionPayload payload,
                         std::function<void(const Answer&)> then) {
  // Questions and requests draw on the same counter, so their numbers never coincide. The handler
  // is stored before onAsk, ready for an answer however soon it comes.
  const std::uint64_t id = m_next++;
  m_ownQuestions[id] = std::move(then);
  auto state = m_last ? m_last->snapshot.state : std::make_shared<const GameState>();
  if (onAsk) onAsk(Question{id, m_seat, request, std::move(payload), std::move(state)});
}

// Request firstNumber + 4 travels as id 4, and outcome() adds firstNumber back. Ids on the line
// can have gaps, as our own questions use up numbers too.
void RemoteLink::sendRequest(std::uint64_t number, server::GuestRequest made) {
  // The table takes ids of 31 bits: ours count from zero on the line.
  made.id = static_cast<std::int64_t>(number - firstNumber);
  if (!m_online) {
    finish(number, false, false);
    return;
  }
  send(server::requestMessage(made));
}

std::uint64_t RemoteLink::request(Request request) {
  const std::uint64_t number = m_next++;
  // Noted before run() is queued, so a line lost in between still finishes the request; whatever
  // run() then reports for it is ignored.
  m_outstanding[number] = request.kind;
  // Taken up after the caller has its number, as the session takes its
  // requests: what it does and how it ends come later, never inside this call.
  QMetaObject::invokeMethod(
      this, [this, number, request = std::move(request)] { run(number, request); },
      Qt::QueuedConnection);
  return number;
}

// Each kind must lead to finish(): at once, from a question's answer, or when the table's outcome
// arrives. Otherwise the number stays outstanding. Here ran true with success false means that the
// request was dealt with but came to nothing.
void RemoteLink::run(std::uint64_t number, const Request& request) {
  const GameState& s = seen();
  switch (request.kind) {
    case RequestKind::EndGame: {
      if (!m_online) {
        finish(number, true, true);
        break;
      }
      // Asked as the rules ask theirs, in the window's own message box.
      m_closeRequest = number;
      ShowMessage box;
      box.text = m_hosting
                     ? tr("You host this table. Quitting ends it for every player at it. Quit?")
                           .toStdString()
                     : tr("You have a seat at a table on the network. Leave it and quit?\n\n"
                          "The seat is kept for you for a while: Network > Join Game takes you "
                          "back to it.")
                           .toStdString();
      box.caption = "Ardovance";
      box.icon = MessageIcon::Question;
      box.buttons = MessageButtons::YesNo;
      askHere(number, box, [this, number](const Answer& answer) {
        m_closeRequest = 0;
        // Only a plain yes lets the window close; any other kind of answer counts as no.
        finish(number, true, std::holds_alternative<bool>(answer) && std::get<bool>(answer));
      });
      break;
    }
    case RequestKind::ToggleChits:
      m_chitsHidden = !m_chitsHidden;
      // Hiding is a matter of this window alone, so the last state is shown again and nothing is
      // sent.
      show();
      finish(number, true, true);
      break;
    case RequestKind::Run:
      finish(number, true, false);
      break;
    case RequestKind::DragStart: {
      // The slot is checked against its range before it is used as an index into the hand. Nothing
      // goes to the table yet; that happens on Drop.
      const bool may = ourTurn() && !s.placedThisTurn && !m_chitsHidden && request.slot >= 1 &&
                       request.slot <= s.options.chitsPerHand &&
                       s.current().hand[request.slot].inHand;
      if (!may && onBeep) onBeep();
      finish(number, true, may);
      break;
    }
    case RequestKind::DoubleClick:
      if (!ourTurn()) {
        if (onBeep) onBeep();
        finish(number, false, false);
      } else if (!request.target.inHand) {
        trade(number, request);
      } else if (!m_chitsHidden) {
        place(number, request, request.target.slot);
      } else {
        finish(number, true, false);
      }
      break;
    case RequestKind::PlaceFromList:
    case RequestKind::Discard: {
      const bool discard = request.kind == RequestKind::Discard;
      if (!ourTurn() || s.placedThisTurn) {
        if (onBeep) onBeep();
        // On our turn with a chit already placed this gives ran true; out of turn it gives ran
        // false.
        finish(number, ourTurn(), false);
        break;
      }
      askHere(number,
              AskChit{s.options.chitsPerHand, s.current().hand,
                      discard ? ChitChooserMode::Discard : ChitChooserMode::Play},
              [this, number, request, discard](const Answer& answer) {
                const int* slot = std::get_if<int>(&answer);
                if (!slot || *slot < 1) {
                  finish(number, true, false);
                } else if (discard) {
                  server::GuestRequest made;
                  made.kind = server::GuestRequestKind::Discard;
                  made.slot = *slot;
                  // The turn the request was given in goes along with it; where it names none, the
                  // guest's turn at the time of the answer is used.
                  made.turn = request.givenIn.value_or(m_guest.turn());
                  sendRequest(number, made);
                } else {
                  place(number, request, *slot);
                }
              });
      break;
    }
    case RequestKind::Drop:
    case RequestKind::SellAll:
    case RequestKind::EndTurn:
    case RequestKind::Undo:
    case RequestKind::Redo: {
      // Two cases give nothing to send: it is not our turn, or the request has no form for the
      // table in this state. Both beep, and ran tells them apart.
      std::optional<server::GuestRequest> made =
          ourTurn() ? server::guestRequestFor(request, s) : std::nullopt;
      if (!made) {
        if (onBeep) onBeep();
        finish(number, ourTurn(), false);
        break;
      }
      sendRequest(number, *made);
      break;
    }
    default:
      refuseHere(number, tr("This is not offered at a table on the network. Leave the game "
                            "(Network > Leave Game) to play at this window alone again."));
      break;
  }
}

void RemoteLink::place(std::uint64_t number, const Request& request, int slot) {
  const GameState& s = seen();
  // Checked here although the chooser offered the slot, because a newer state may have changed the
  // hand while the question was open.
  if (slot < 1 || slot > s.options.chitsPerHand || !s.current().hand[slot].inHand) {
    if (onBeep) onBeep();
    finish(number, true, false);
    return;
  }
  server::GuestRequest made;
  made.kind = server::GuestRequestKind::Place;
  made.slot = slot;
  made.turn = request.givenIn.value_or(m_guest.turn());
  if (!s.current().hand[slot].isBlank()) {
    sendRequest(number, made);
    return;
  }
  askHere(number, AskBlankSquare{}, [this, number, made](const Answer& answer) mutable {
    // Two things can be absent: the pointer is null for another kind of answer, and the optional
    // inside is empty when no square was chosen. Either ends the request without sending.
    const auto* square = std::get_if<std::optional<std::string>>(&answer);
    if (!square || !*square) {
      finish(number, true, false);
      return;
    }
    made.square = **square;
    sendRequest(number, made);
  });
}

void RemoteLink::trade(std::uint64_t number, const Request& request) {
  const GameState& s = seen();
  if (!s.placedThisTurn) {
    if (onBeep) onBeep();
    finish(number, true, false);
    return;
  }
  bool anyOpen = false;
  // The quotes are captured by value below, so the answer is judged by what the player was shown,
  // even if a new state has come since.
  const TradeQuotes quotes = buildTradeQuotes(s, &anyOpen);
  if (!anyOpen) {
    if (onBeep) onBeep();
    finish(number, true, false);
    return;
  }
  // The target's letter and number become indexes from zero: C5 gives column 2 and row 4. A target
  // off the board starts the dialog with emptySquare.
  const int column = request.target.letter - 'A';
  const int row = request.target.number - 1;
  const int initial = s.onBoard(column, row) ? s.code(column, row) : emptySquare;
  askHere(number, AskTrade{quotes, initial}, [this, number, request, quotes](const Answer& answer) {
    const auto* asked = std::get_if<TradeRequest>(&answer);
    // isCompany() is tested before the company indexes the quotes. Trading nothing is no failure,
    // so the request ends as a success.
    if (!asked || asked->count == 0 || !isCompany(asked->company) || !quotes[asked->company].open) {
      finish(number, true, true);
      return;
    }
    server::GuestRequest made;
    made.kind = server::GuestRequestKind::Trade;
    made.company = asked->company;
    made.count = asked->count;
    made.turn = request.givenIn.value_or(m_guest.turn());
    sendRequest(number, made);
  });
}

void RemoteLink::answer(std::uint64_t question, Answer answer) {
  // Queued like a request, so neither a handler nor a message to the table runs inside the
  // caller's own call.
  QMetaObject::invokeMethod(
      this, [this, question, answer = std::move(answer)] { answered(question, answer); },
      Qt::QueuedConnection);
}

void RemoteLink::answered(std::uint64_t question, const Answer& answer) {
  if (const auto own = m_ownQuestions.find(question); own != m_ownQuestions.end()) {
    // Taken out of the map before it runs, since a handler may ask again: choosing a blank chit
    // from the list leads straight to the question for its square.
    const std::function<void(const Answer&)> then = std::move(own->second);
    m_ownQuestions.erase(own);
    then(answer);
    return;
  }
  const auto asked = m_asked.find(question);
  // A second answer, or one to a question that closed() has cleared, is dropped.
  if (asked == m_asked.end()) return;
  Question sent = asked->second;
  m_asked.erase(asked);
  sent.id = question - askedBase;
  const auto message = server::answerMessage(sent, answer);
  if (const Json* json = std::get_if<Json>(&message); json && m_online) send(*json);
}

void RemoteLink::outcome(const server::Outcome& outcome) {
  // This concerns an answer to the table's question, not a request of ours, so there is no number
  // to finish and only the reason is passed on.
  if (outcome.question != 0) {
    if (onRejected && !outcome.reason.empty()) onRejected(QString::fromStdString(outcome.reason));
    return;
  }
  const std::uint64_t number = firstNumber + static_cast<std::uint64_t>(outcome.id);
  if (outcome.rejected) {
    finish(number, false, false);
    if (onRejected && !outcome.reason.empty()) onRejected(QString::fromStdString(outcome.reason));
    return;
  }
  finish(number, outcome.ran, outcome.success);
  // A request that did run can carry a reason as well.
  if (!outcome.reason.empty() && onRejected) onRejected(QString::fromStdString(outcome.reason));
}

void RemoteLink::endOutstanding() {
  m_asked.clear();
  // A copy is walked because finish() erases from m_outstanding, which would invalidate the loop's
  // iterator, and its callback may add new requests.
  const std::map<std::uint64_t, RequestKind> outstanding = m_outstanding;
  for (const auto& [number, kind] : outstanding) {
    // The close query stays open: its answer still decides.
    if (number == m_closeRequest) continue;
    finish(number, false, false);
  }
}

}  // namespace ardovance::ui
