/*
 * Runs one game on its session's thread and speaks for it to the guests on the server's thread.
 * The session enters through changed, ask, beep and finished; what they have for the guests goes
 * through post into a queue that deliverMail empties in order. Guests' requests and answers travel
 * the other way, checked first and then handed to the session under its numbers. m_lock guards
 * what both threads use: requests in flight, the open question, who is away, and a version number
 * telling whether prepared views still hold. Guests' requests are refused until the set-up's end
 * has come through the queue.
 */
#include "table.h"

#include <QMetaObject>
#include <QTimer>
#include <QtGlobal>
#include <future>
#include <variant>

#include "cli/arguments.h"
#include "codes.h"
#include "engine/commands.h"
#include "engine/mergers.h"
#include "engine/placement.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "guest_checks.h"
#include "savegame/saved_game.h"

namespace ardovance::server {

namespace {

// What the game's set-up, on the session's thread, tells the table.
struct SetupResult {
  // Empty when the game was set up and, with a data folder, also written to it.
  std::string error;
  std::string savedText;
  std::vector<SeatRecord> seats;
};

// Seats are numbered from 1, as players are in the game state. The join codes' hashes are filled
// in later, by the constructor.
std::vector<SeatRecord> seatsOf(const GameState& s) {
  std::vector<SeatRecord> seats;
  for (int p = 1; p <= s.playerCount; ++p) {
    const Player& player = s.players[p];
    seats.push_back({p, player.name, seatKindName(player.kind, player.expertLevel), {}, {}});
  }
  return seats;
}

}  // namespace

// Blocks the calling thread until the session has set the game up, so that ok() is settled on
// return. A failure leaves m_ok false and the reason in m_error.
Table::Table(TableSetup setup, std::string dataDir, Deliver deliver)
    : m_dataDir(std::move(dataDir)),
      m_deliver(std::move(deliver)),
      m_grace(setup.graceSeconds),
      m_standIn(setup.standIn) {
  m_record.id = setup.id.empty() ? newTableId() : setup.id;
  if (!m_dataDir.empty()) m_gamePath = savedGamePath(m_dataDir, m_record.id);
  m_session = std::make_unique<Session>(static_cast<SessionView&>(*this),
                                        setup.budget.value_or(defaultExpertBudget()));
  m_session->start();

  auto result = std::make_shared<std::promise<SetupResult>>();
  std::future<SetupResult> future = result->get_future();
  Request request;
  request.kind = RequestKind::Run;
  // Runs on the session's thread while the constructor waits on the future, so it may fill
  // m_persons, m_saved and the set-up flags before anyone else reads them.
  request.run = [this, result, setup](Game& game) {
    SetupResult made;
    if (setup.savedGame) {
      LoadDetail detail;
      if (loadGameFromText(game, *setup.savedGame, &detail) != LoadResult::Loaded) {
        made.error = "the saved game could not be loaded";
        if (detail.line > 0) {
          made.error += " (line " + std::to_string(detail.line) + ": " + detail.what + ")";
        }
      }
      // Seeding comes after the load, so a given seed has the last word over the random source.
      if (setup.seed) game.random.seed(*setup.seed);
    } else {
      cli::startNewGame(game, setup.roster, setup.options, setup.seed);
    }
    made.savedText = savedGameText(game.state);
    made.seats = seatsOf(game.state);
    for (const SeatRecord& seat : made.seats) {
      if (seat.kind == "person") m_persons.insert(seat.seat);
    }
    std::string why;
    // A game that failed to load is not written: the file already there stays as it was.
    if (made.error.empty() && !m_gamePath.empty() && !writeWhole(m_gamePath, made.savedText, why)) {
      made.error = "the game could not be saved: " + why;
    }
    {
      const std::lock_guard lock(m_savedLock);
      m_saved = made.savedText;
    }
    // finished(), called later on this same thread, reads these two flags to decide whether steps
    // are kept from then on.
    m_setupRan = true;
    m_setupOk = made.error.empty();
    // Comes last, because it wakes the constructor, and because m_setupOk had to be read from
    // `made` before it is moved away.
    result->set_value(std::move(made));
  };
  // The set-up's end is posted to the server's event loop, which gets its turn after this
  // constructor, so onDone finds the number stored here.
  m_setupRequest = m_session->request(std::move(request));
  SetupResult made = future.get();
  if (!made.error.empty()) {
    m_error = made.error;
    return;
  }
  if (setup.record) {
    m_record = *setup.record;
    // The record and the saved game are separate files; a different number of seats shows they do
    // not belong together.
    if (m_record.seats.size() != made.seats.size()) {
      m_error = "its seats are not those of its saved game";
      return;
    }
  } else {
    m_record.seats = made.seats;
    for (SeatRecord& seat : m_record.seats) {
      if (seat.kind != "person") continue;
      const std::string code = newJoinCode();
      // The hash is taken of the normalised code, so a code a guest types must be normalised
      // before it is hashed and looked up. The clear text stays in m_newCodes until the seat is
      // taken.
      seat.codeHash = secretHash(*normalisedCode(code));
      m_newCodes[seat.seat] = code;
    }
    m_watchCode = newJoinCode();
    m_record.watchHash = secretHash(*normalisedCode(m_watchCode));
  }
  // The table counts as open only once its record is stored too; on failure saveRecord has already
  // set m_error.
  if (!saveRecord()) return;
  m_ok = true;
  // The guests of a table brought back left when the server stopped: the
  // seats they had taken wait their grace time for them, then are played.
  if (setup.record) {
    for (const SeatRecord& seat : m_record.seats) {
      if (seat.kind == "person" && !seat.tokenHash.empty()) detach(seat.seat);
    }
  }
}

Table::~Table() {
  // Nothing the session does while it stops (a question cancelled, the
  // rule going on without its answer) is a step of the game to keep.
  m_closing = true;
  // Stopped in the body, while the members the session's callbacks use still exist. ask() answers
  // at once from here on, so the session cannot be left waiting for a guest.
  m_session->stop();
}

// On the session's thread

void Table::changed(const Snapshot& snapshot) {
  if (m_closing) return;
  // Kept here, before anyone is told of the step: the network's thread never
  // waits for a disk, and a step a guest has seen is on it.
  if (m_keeping && !snapshot.midCall && !snapshot.computerMoving) keep(*snapshot.state);
  auto views = std::make_shared<Views>();
  std::vector<SeatPresence> seen;
  int asking = 0;
  {
    // The version is read under the same lock as the presence it stands for. If it were read
    // apart, a change in between could make old views look fresh.
    const std::lock_guard lock(m_lock);
    views->presence = m_presence;
    asking = m_asking ? m_asking->seat : 0;
    for (const int seat : m_persons) {
      const auto it = m_connected.find(seat);
      seen.push_back({seat, true, it != m_connected.end() && it->second, m_away.count(seat) != 0});
    }
  }
  for (const SeatPresence& seat : seen) {
    if (seat.connected)
      views->bySeat[seat.seat] = dump(seatStateMessage(snapshot, seat.seat, seen, asking));
  }
  // Seat 0 is the spectators' view, made once however many watch.
  if (m_watchers > 0) views->bySeat[0] = dump(seatStateMessage(snapshot, 0, seen, asking));
  post([this, snapshot, views] { onSnapshot(snapshot, *views); });
}

void Table::finished(const RequestDone& done) {
  // The flag is set by the set-up's run alone and cleared here, so later requests leave m_keeping
  // as it is. Snapshots that arrive during the set-up are not kept, since the set-up writes its
  // own text.
  if (m_closing) return;
  // The set-up's end: from now on every step of the game is kept.
  if (std::exchange(m_setupRan, false)) m_keeping = m_setupOk;
  post([this, done] { onDone(done); });
}

void Table::beep() {
  if (m_closing) return;
  // The current player is looked up when the mail is delivered. Mail keeps its order, so m_last is
  // then the latest snapshot posted before the beep.
  post([this] {
    if (m_last && !m_last->state->noGame) {
      m_deliver(*this, m_last->state->currentPlayer, dump(Json{{"type", "beep"}}));
    }
  });
}

void Table::ask(const Question& question) {
  const auto answerNow = [&](Answer answer) { m_session->answer(question.id, std::move(answer)); };
  if (m_closing) return answerNow({});
  const GameState& s = *question.state;
  const bool personSeat =
      question.seat >= 1 && question.seat <= s.playerCount && !s.players[question.seat].isComputer;
  // Found when a guest's request led to this question; the request then already holds what the
  // dialog wants to know.
  std::optional<InFlight> asked;
  {
    const std::lock_guard lock(m_lock);
    if (const auto it = m_inFlight.find(question.request); it != m_inFlight.end()) {
      asked = it->second;
    }
  }
  // The message is built now, on the session's thread, and just sent on the server's. Seat 0 here
  // means every seat and the spectators.
  const auto notice = [&](int seat) {
    post([this, seat, message = dump(noticeMessage(question))] {
      if (seat != 0) {
        m_deliver(*this, seat, message);
        return;
      }
      for (const SeatRecord& each : m_record.seats) m_deliver(*this, each.seat, message);
      if (m_watchers > 0) m_deliver(*this, 0, message);
    });
  };
  const auto forward = [&] {
    bool away = false;
    {
      const std::lock_guard lock(m_lock);
      away = m_away.count(question.seat) != 0;
      if (!away) {
        m_asking = question;
        ++m_presence;  // the views made before say no one is asked
      }
    }
    if (away) return answerNow(standInAnswer(question));
    // Everyone is told whom the table waits for, then the seat its question.
    post([this] {
      sendStates();
      sendQuestion();
    });
  };

  const QuestionPayload& payload = question.payload;
  if (std::holds_alternative<ShowMergerStatistics>(payload) ||
      std::holds_alternative<ShowGameOver>(payload)) {
    notice(0);
    return answerNow({});
  }
  if (const auto* message = std::get_if<ShowMessage>(&payload)) {
    if (message->buttons == MessageButtons::YesNo) {
      if (personSeat) return forward();
      return answerNow(false);
    }
    // A message with nothing to decide is shown and answered at once, so the game does not wait
    // for the guest to read it.
    if (personSeat) notice(question.seat);
    return answerNow({});
  }
  if (std::holds_alternative<AskCompany>(payload) ||
      std::holds_alternative<AskShareOption>(payload)) {
    if (personSeat) return forward();
    return answerNow({});
  }
  // The chit, a blank's square and the shares were named in the request.
  if (std::holds_alternative<AskChit>(payload)) {
    if (asked && (asked->request.kind == GuestRequestKind::Place ||
                  asked->request.kind == GuestRequestKind::Discard)) {
      // A slot outside the hand becomes 0, the same answer as when no chit was named: with 6 chits
      // per hand, slot 6 passes and slot 7 gives 0.
      const int slot = asked->request.slot;
      return answerNow(slot >= 1 && slot <= s.options.chitsPerHand ? slot : 0);
    }
    return answerNow(0);
  }
  if (std::holds_alternative<AskBlankSquare>(payload)) {
    if (asked && asked->request.kind == GuestRequestKind::Place && !asked->request.square.empty()) {
      return answerNow(std::optional<std::string>(asked->request.square));
    }
    return answerNow(std::optional<std::string>());
  }
  if (const auto* trade = std::get_if<AskTrade>(&payload)) {
    // An empty trade request is the answer whenever there is no trade to carry out.
    if (!asked || asked->request.kind != GuestRequestKind::Trade) return answerNow(TradeRequest{});
    const int company = asked->request.company;
    const std::int32_t count = asked->request.count;
    std::string refusal;
    if (!isCompany(company) || !trade->quotes[company].open) {
      refusal = "that company is not open for trading";
    } else if (count == 0) {
      refusal = "no shares to trade";
    } else {
      // The sign is split from the amount for the check: a count of -3 is passed as false and 3.
      // The answer below keeps the signed count.
      refusal = tradeCountRefusal(trade->quotes[company], count > 0, count > 0 ? count : -count);
    }
    if (!refusal.empty()) {
      const std::lock_guard lock(m_lock);
      if (const auto it = m_inFlight.find(question.request); it != m_inFlight.end()) {
        // Written into the stored entry, not into the copy in `asked`, because onDone reads it
        // there to tell the guest why the trade was not made.
        it->second.refusal = refusal;
      }
      return answerNow(TradeRequest{});
    }
    return answerNow(TradeRequest{company, count});
  }
  // Files, new games, options and the hint are no guest's to answer.
  answerNow({});
}

void Table::post(std::function<void()> work) {
  bool schedule = false;
  {
    const std::lock_guard lock(m_mailLock);
    m_mail.push_back(std::move(work));
    // Only the first piece of work since the queue was last emptied schedules a delivery; the rest
    // is taken by the same deliverMail.
    schedule = !std::exchange(m_mailScheduled, true);
  }
  if (schedule) QMetaObject::invokeMethod(this, "deliverMail", Qt::QueuedConnection);
}

// On the server's thread

void Table::deliverMail() {
  for (;;) {
    std::function<void()> work;
    {
      const std::lock_guard lock(m_mailLock);
      if (m_mail.empty()) {
        // The flag is cleared under the lock that found the queue empty. Otherwise work pushed in
        // between would see a delivery still scheduled and stay lying there.
        m_mailScheduled = false;
        return;
      }
      work = std::move(m_mail.front());
      m_mail.pop_front();
    }
    // Runs without the lock, so the session's thread can go on posting meanwhile.
    work();
  }
}

void Table::onSnapshot(const Snapshot& snapshot, const Views& views) {
  // Stored even before the table is ready, so that there is a state to send once it is.
  m_last = snapshot;
  if (!m_ready) return;
  const GameState& s = *snapshot.state;
  if (!s.noGame) m_sawPlay = true;
  // Having no game means the end only after one was seen in progress; a snapshot from before the
  // start does not close the table.
  if (s.noGame && m_sawPlay && !m_record.finished) {
    m_record.finished = true;
    saveRecord();
  }
  bool fresh = false;
  {
    const std::lock_guard lock(m_lock);
    // Views made at version 7 are sent as they are while the version is still 7. If someone left
    // in the meantime it is 8, and each message is built anew from m_last.
    fresh = views.presence == m_presence;
  }
  const auto send = [&](int seat) {
    const auto view = views.bySeat.find(seat);
    if (fresh && view != views.bySeat.end()) return m_deliver(*this, seat, view->second);
    sendState(seat);
  };
  for (const auto& [seat, connected] : m_connected) {
    if (connected) send(seat);
  }
  if (m_watchers > 0) send(0);
}

void Table::presenceChanged() {
  const std::lock_guard lock(m_lock);
  ++m_presence;
}

// A finished request is the set-up, a change of a seat's kind or a guest's; a number that is none
// of these is ignored.
void Table::onDone(const RequestDone& done) {
  if (done.number == m_setupRequest) {
    m_ready = true;
    return;
  }
  std::optional<InFlight> flight;
  {
    const std::lock_guard lock(m_lock);
    if (const auto it = m_kindChanges.find(done.number); it != m_kindChanges.end()) {
      const int seat = it->second;
      m_kindChanges.erase(it);
      if (!done.ran) {
        // The timer also gets the retry out from under m_lock, which settleSeatKind takes itself.
        // The retry goes by who is away at that time, so a person's return in between is
        // respected.
        QTimer::singleShot(std::chrono::milliseconds(50), this,
                           [this, seat] { settleSeatKind(seat); });
      }
      return;
    }
    if (const auto it = m_inFlight.find(done.number); it != m_inFlight.end()) {
      flight = it->second;
      m_inFlight.erase(it);
    }
  }
  if (!flight) return;
  // A trade the table itself refused is reported as failed, whatever the session says of the
  // cancelled dialog.
  Json message = doneMessage(flight->request.id, done.ran, done.success && flight->refusal.empty());
  if (!flight->refusal.empty()) message["reason"] = flight->refusal;
  m_deliver(*this, flight->seat, dump(message));
}

std::vector<SeatPresence> Table::presence() const {
  std::vector<SeatPresence> seen;
  const std::lock_guard lock(m_lock);
  for (const int seat : m_persons) {
    const auto it = m_connected.find(seat);
    seen.push_back({seat, true, it != m_connected.end() && it->second, m_away.count(seat) != 0});
  }
  return seen;
}

int Table::askingSeat() const {
  const std::lock_guard lock(m_lock);
  return m_asking ? m_asking->seat : 0;
}

// Works from the question's own state and touches no member, so both threads may call it: ask() on
// the session's, goAway() on the server's.
Answer Table::standInAnswer(const Question& question) {
  const GameState& s = *question.state;
  if (std::holds_alternative<AskCompany>(question.payload)) return chooseFoundingCompany(s);
  if (const auto* option = std::get_if<AskShareOption>(&question.payload)) {
    return tradeWorthwhile(s, option->defunct, option->survivor);
  }
  return false;  // a Yes/No box: the cautious No
}

void Table::goAway(int seat) {
  std::optional<Question> asked;
  {
    const std::lock_guard lock(m_lock);
    m_away.insert(seat);
    ++m_presence;
    // Taking the question out under the lock makes this its one answer; a guest's answer arriving
    // later finds nothing waiting.
    if (m_asking && m_asking->seat == seat) asked = std::exchange(m_asking, std::nullopt);
  }
  sendStates();
  if (asked) m_session->answer(asked->id, standInAnswer(*asked));
  settleSeatKind(seat);
}

void Table::settleSeatKind(int seat) {
  if (m_closing || !person(seat)) return;
  Request request;
  request.kind = RequestKind::Run;
  // Not over anyone's question: it waits for the answer instead.
  request.overQuestion = false;
  request.run = [this, seat](Game& game) {
    GameState& s = game.state;
    if (s.noGame || seat < 1 || seat > s.playerCount) return;
    Player& player = s.players[seat];
    const std::lock_guard lock(m_lock);
    // Who is away is read when the request runs, not when it was made. Several requests for one
    // seat therefore end in the same state, and one that finds nothing to change does nothing.
    if (m_away.count(seat) == 0) {
      if (player.isComputer) {
        setPlayerKind(s, seat, PlayerKind::Human);
        player.expertLevel = m_ownLevels[seat];
        game.hooks->updateMenus(s.placedThisTurn);
      }
      return;
    }
    if (player.isComputer) return;
    m_ownLevels[seat] = player.expertLevel;
    setPlayerKind(s, seat, m_standIn.kind);
    // A turn the person had placed in ends as they left it, as a computer's
    // turn ends.
    if (s.currentPlayer == seat && s.placedThisTurn) postMessage(game, PostedMessage::EndTurn);
    player.expertLevel = m_standIn.expertLevel;
    game.hooks->updateMenus(s.placedThisTurn);
    if (s.currentPlayer == seat && !s.placedThisTurn) {
      postMessage(game, PostedMessage::ComputerTurn);
    }
  };
  const std::lock_guard lock(m_lock);
  m_kindChanges[m_session->request(std::move(request))] = seat;
}

bool Table::person(int seat) const {
  for (const SeatRecord& record : m_record.seats) {
    if (record.seat == seat) return record.kind == "person";
  }
  return false;
}

void Table::sendStates() {
  for (const auto& [seat, connected] : m_connected) {
    if (connected) sendState(seat);
  }
  if (m_watchers > 0) sendState(0);
}

void Table::sendState(int seat) {
  if (!m_last) return;
  m_deliver(*this, seat, dump(seatStateMessage(*m_last, seat, presence(), askingSeat())));
}

// Silent when the seat asked has no guest connected; attach calls this again when one comes.
void Table::sendQuestion() {
  std::optional<Question> asking;
  {
    const std::lock_guard lock(m_lock);
    asking = m_asking;
  }
  if (!asking) return;
  const auto it = m_connected.find(asking->seat);
  if (it != m_connected.end() && it->second) {
    m_deliver(*this, asking->seat, dump(questionMessage(*asking)));
  }
}

void Table::keep(const GameState& state) {
  // A stand-in plays for an away person only here: the game kept is theirs.
  std::optional<GameState> theirs;
  {
    const std::lock_guard lock(m_lock);
    for (const int seat : m_persons) {
      if (seat > state.playerCount || !state.players[seat].isComputer) continue;
      if (!theirs) theirs = state;
      setPlayerKind(*theirs, seat, PlayerKind::Human);
      theirs->players[seat].expertLevel = m_ownLevels[seat];
    }
  }
  std::string text = savedGameText(theirs ? *theirs : state);
  {
    const std::lock_guard lock(m_savedLock);
    // An unchanged game costs no write.
    if (text == m_saved) return;
  }
  if (!m_gamePath.empty()) {
    std::string why;
    if (!writeWholeSyncingLater(m_gamePath, text, why)) {
      qWarning("ardovance-server: %s could not be saved: %s", m_gamePath.c_str(), why.c_str());
      // m_saved stays at the last text that was kept, so the next call tries the file again even
      // if the game has not moved on.
      return;
    }
  }
  // The lock is not held during the write, so savedText() does not wait for the disk.
  const std::lock_guard lock(m_savedLock);
  m_saved = std::move(text);
}

std::string Table::savedText() const {
  const std::lock_guard lock(m_savedLock);
  return m_saved;
}

bool Table::saveRecord() {
  // Without a data folder there is nothing to store, which counts as success.
  if (m_dataDir.empty()) return true;
  std::string why;
  if (writeWhole(tableFilePath(m_dataDir, id()), dump(tableRecordJson(m_record)) + "\n", why)) {
    return true;
  }
  m_error = "the table's seats could not be saved: " + why;
  qWarning("ardovance-server: %s", m_error.c_str());
  return false;
}

int Table::seatOfCode(const std::string& hash) const {
  for (const SeatRecord& seat : m_record.seats) {
    // A code works once: takeSeat clears its hash, and empty hashes are skipped. The result 0 can
    // mean no seat because seats start at 1.
    if (!seat.codeHash.empty() && sameHash(seat.codeHash, hash)) return seat.seat;
  }
  return 0;
}

int Table::seatOfToken(const std::string& hash) const {
  for (const SeatRecord& seat : m_record.seats) {
    if (!seat.tokenHash.empty() && sameHash(seat.tokenHash, hash)) return seat.seat;
  }
  return 0;
}

bool Table::watchedWith(const std::string& hash) const {
  return !m_record.watchHash.empty() && sameHash(m_record.watchHash, hash);
}

void Table::watch(bool came) {
  // Atomic because changed() reads it on the session's thread; the count does not go below 0.
  m_watchers = std::max(0, m_watchers + (came ? 1 : -1));
  presenceChanged();
  if (came) sendState(0);
}

// The token leaves here in the clear this one time. Taking the seat does not connect the guest;
// attach does that.
std::string Table::takeSeat(int seat) {
  const std::string token = newSeatToken();
  for (SeatRecord& record : m_record.seats) {
    if (record.seat != seat) continue;
    record.codeHash.clear();
    record.tokenHash = secretHash(token);
  }
  m_newCodes.erase(seat);
  saveRecord();
  return token;
}

void Table::attach(int seat) {
  // Makes a running grace timer stale: a drop counts to 1, the return to 2, and the timer still
  // holding 1 does nothing.
  ++m_leaves[seat];
  {
    const std::lock_guard lock(m_lock);
    m_connected[seat] = true;
    // Must come before settleSeatKind below, whose request looks at m_away to decide who plays the
    // seat.
    m_away.erase(seat);
    ++m_presence;
  }
  sendStates();
  // A question still open for this seat is sent again, after the state it belongs to.
  sendQuestion();
  settleSeatKind(seat);
}

void Table::detach(int seat) {
  {
    const std::lock_guard lock(m_lock);
    m_connected[seat] = false;
    ++m_presence;
  }
  const int leave = ++m_leaves[seat];
  QTimer::singleShot(std::chrono::seconds(m_grace), this, [this, seat, leave] {
    // Only the latest leave counts. After a drop (1), a return (2) and a second drop (3), the
    // first timer finds 3 instead of 1, and the seat gets its full grace time again.
    if (m_leaves[seat] == leave && !m_connected.at(seat)) goAway(seat);
  });
  sendStates();
}

void Table::reject(int seat, std::int64_t id, const std::string& reason) {
  m_deliver(*this, seat, dump(rejectedMessage(id, reason)));
}

void Table::guestRequest(int seat, const GuestRequest& request) {
  if (!m_ready || !m_last) return reject(seat, request.id, "the table is not ready");
  bool asking = false;
  {
    const std::lock_guard lock(m_lock);
    asking = m_asking.has_value();
  }
  auto checked = checkGuestRequest(*m_last, seat, request, asking);
  if (const std::string* why = std::get_if<std::string>(&checked)) {
    return reject(seat, request.id, *why);
  }
  // Held across both the request and its entry. The session may reach ask() for this request at
  // once; it looks in m_inFlight under the same lock and would otherwise miss the chit, square or
  // shares the guest named.
  const std::lock_guard lock(m_lock);
  const std::uint64_t number = m_session->request(std::get<Request>(std::move(checked)));
  m_inFlight[number] = InFlight{seat, request, {}};
}

void Table::guestAnswer(int seat, const GuestAnswer& answer) {
  const auto refuse = [&](const std::string& reason) {
    m_deliver(*this, seat,
              dump(Json{{"type", "rejected"}, {"question", answer.question}, {"reason", reason}}));
  };
  std::optional<Question> asking;
  {
    const std::lock_guard lock(m_lock);
    asking = m_asking;
  }
  // The question's number must match too, so a late answer to an earlier question is not taken for
  // the current one.
  if (!asking || asking->id != answer.question || asking->seat != seat) {
    return refuse("no such question waits for this seat");
  }
  auto checked = checkGuestAnswer(asking->payload, answer.answer);
  if (const std::string* why = std::get_if<std::string>(&checked)) return refuse(*why);
  {
    const std::lock_guard lock(m_lock);
    // Looked at again because the lock was let go while the answer was checked.
    if (!m_asking || m_asking->id != asking->id) return refuse("the question is no longer asked");
    // Cleared before the session gets its answer: it may ask the next question at once, and
    // clearing afterwards would wipe that one out.
    m_asking.reset();
    ++m_presence;
  }
  m_session->answer(asking->id, std::get<Answer>(std::move(checked)));
}

}  // namespace ardovance::server
