// One table: a game session of its own and the seats around it. The session
// runs the rules on its thread; the table hands what it sends to the seats'
// guests on the server's thread, answers for itself what only echoes a
// guest's request (the chit it named, the shares it typed), and saves the
// game after every step.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persistence.h"
#include "protocol.h"
#include "seat_view.h"
#include "session/session.h"

namespace ardovance::server {

struct TableSetup {
  std::string id;  // empty for a new table
  Roster roster = defaultRoster();
  GameOptions options;
  // The text of a saved game to go on with, instead of a new game.
  std::optional<std::string> savedGame;
  // The random source's seed, for games played again move for move.
  std::optional<std::uint64_t> seed;
  std::optional<ExpertBudget> budget;
  // A table brought back: its seats as they were.
  std::optional<TableRecord> record;
  // How long a person's seat waits for a guest whose line dropped before a
  // computer plays it.
  int graceSeconds = 60;
  // The computer that plays the seat of a person who is away.
  RosterLine standIn{PlayerKind::Smart, {}, ExpertLevel::Standard};
};

class Table : public QObject, private SessionView {
  Q_OBJECT
 public:
  // A message for the guest at `seat`, on the server's thread.
  using Deliver = std::function<void(const Table& table, int seat, const std::string& message)>;

  // Opens the game; `error` says why when ok() is false afterwards.
  Table(TableSetup setup, std::string dataDir, Deliver deliver);
  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  bool ok() const { return m_ok; }
  const std::string& error() const { return m_error; }
  const std::string& id() const { return m_record.id; }
  const TableRecord& record() const { return m_record; }
  // The join codes made when the table was opened, by seat: known in the
  // clear only until the server has shown them.
  const std::map<int, std::string>& newCodes() const { return m_newCodes; }
  // The code spectators watch with, known in the clear while the table is
  // open since it was made; empty at a table brought back.
  const std::string& watchCode() const { return m_watchCode; }
  bool finished() const { return m_record.finished; }

  // The seat whose unused code or whose token has this hash, or 0.
  int seatOfCode(const std::string& hash) const;
  int seatOfToken(const std::string& hash) const;
  // Whether spectators watch with the code of this hash.
  bool watchedWith(const std::string& hash) const;
  // A spectator came or left: spectators see the table as seat 0, no hand.
  void watch(bool came);
  // The first guest with the code takes the seat: its token, kept as a hash.
  std::string takeSeat(int seat);
  void attach(int seat);
  void detach(int seat);

  void guestRequest(int seat, const GuestRequest& request);
  void guestAnswer(int seat, const GuestAnswer& answer);

  // The game as it was last saved.
  std::string savedText() const;
  // Tests: waits until the session has nothing to do but wait for a person.
  Session::Settled settle(std::chrono::milliseconds timeout) { return m_session->settle(timeout); }

 private:
  // SessionView, on the session's thread.
  void changed(const Snapshot& snapshot) override;
  void ask(const Question& question) override;
  void beep() override;
  void finished(const RequestDone& done) override;

  // Hands `work` to the server's thread, in order.
  void post(std::function<void()> work);

  // On the server's thread.
  // What each person's seat and the spectators are shown of a snapshot,
  // made on the session's thread with the presence of `presence` (its
  // version), so the network's thread only sends them.
  struct Views {
    std::uint64_t presence = 0;
    std::map<int, std::string> bySeat;
  };
  void onSnapshot(const Snapshot& snapshot, const Views& views);
  // Someone came, left or went away: the views made before are stale.
  void presenceChanged();
  void onDone(const RequestDone& done);
  void sendState(int seat);
  // To every guest connected, spectators too.
  void sendStates();
  void sendQuestion();
  // On the session's thread: writes the game as it stands, if it changed.
  void keep(const GameState& state);
  bool saveRecord();
  void reject(int seat, std::int64_t id, const std::string& reason);
  void goAway(int seat);
  // Hands the seat to the stand-in while its person is away, and back once
  // they return, between two steps of the game: the session refuses a change
  // in the middle of a computer's step, and the table asks again.
  void settleSeatKind(int seat);
  // What a Smart player would answer in the seat of a person who is away.
  static Answer standInAnswer(const Question& question);
  std::vector<SeatPresence> presence() const;
  int askingSeat() const;
  bool person(int seat) const;

  // A guest's request in flight, by the session's request number.
  struct InFlight {
    int seat = 0;
    GuestRequest request;
    std::string refusal;  // the table's own, when it cancelled a dialog
  };

  std::string m_dataDir;
  Deliver m_deliver;
  TableRecord m_record;
  std::map<int, std::string> m_newCodes;
  std::string m_watchCode;
  std::atomic<int> m_watchers{0};
  std::map<int, bool> m_connected;  // changed under m_lock, on the server's thread
  std::map<int, int> m_leaves;      // by seat: a grace timer of an earlier leave is stale
  int m_grace = 60;
  RosterLine m_standIn;
  bool m_ok = false;
  std::string m_error;
  bool m_ready = false;  // the game is set up: states are saved and sent
  std::atomic<bool> m_closing{false};
  bool m_sawPlay = false;  // a game was in progress: its end is recorded
  std::uint64_t m_setupRequest = 0;
  std::optional<Snapshot> m_last;
  std::string m_gamePath;  // empty: nothing is kept

  // The session's thread's own.
  std::set<int> m_persons;  // the seats of persons
  bool m_keeping = false;   // the game is set up: its steps are kept
  bool m_setupRan = false;
  bool m_setupOk = false;

  mutable std::mutex m_savedLock;
  std::string m_saved;  // the game as last kept

  // Shared with the session's thread.
  mutable std::mutex m_lock;
  std::map<std::uint64_t, InFlight> m_inFlight;
  std::optional<Question> m_asking;  // a question waiting for a guest
  std::set<int> m_away;              // persons past their grace time
  std::uint64_t m_presence = 0;      // counts the changes of m_connected, m_away and m_asking
  std::map<std::uint64_t, int> m_kindChanges;  // settleSeatKind's requests, by number
  std::map<int, ExpertLevel> m_ownLevels;      // the hint's search of a seat played for

  // What the session's thread hands over, under a lock of our own; the call
  // that delivers it is queued by name, wholly inside Qt.
  std::mutex m_mailLock;
  std::deque<std::function<void()>> m_mail;
  bool m_mailScheduled = false;

  std::unique_ptr<Session> m_session;

 private slots:
  void deliverMail();
};

}  // namespace ardovance::server
