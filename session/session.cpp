#include "session.h"

#include <algorithm>
#include <utility>

#include "computer/computer_turn.h"
#include "computer/message_loop.h"
#include "engine/messages.h"
#include "engine/new_game.h"
#include "engine/options.h"
#include "engine/trading.h"
#include "engine/turns.h"
#include "engine/undo.h"
#include "savegame/saved_game.h"

namespace ardovance {

namespace {

template <class T>
T answerOr(const Answer& answer, T cancelled) {
  if (const T* given = std::get_if<T>(&answer)) return *given;
  return cancelled;
}

// What a person may do between the steps of a computer's turn: the
// computer's own menu. Every other request meets the refusal it meets then.
bool allowedWhileComputerMoves(RequestKind kind) {
  return kind == RequestKind::EndGame || kind == RequestKind::ChangeToHuman ||
         kind == RequestKind::ShowDiscards;
}

// The gestures the rules refuse while a computer is to move.
bool refusedWhileComputerMoves(RequestKind kind) {
  switch (kind) {
    case RequestKind::DragStart:
    case RequestKind::DoubleClick:
    case RequestKind::PlaceFromList:
    case RequestKind::Discard:
    case RequestKind::SellAll:
    case RequestKind::EndTurn:
    case RequestKind::Undo:
    case RequestKind::Redo:
    case RequestKind::Hint:
    case RequestKind::PlayHint:
      return true;
    default:
      return false;
  }
}

bool computerToMove(const GameState& s) { return !s.noGame && s.current().isComputer; }

// A new game or a file read (loaded or not) starts the turn log afresh: the
// turn under way is no longer described.
bool replacesTurn(RequestKind kind, const RequestDone& done) {
  switch (kind) {
    case RequestKind::NewGameSameOptions:
    case RequestKind::NewGameNewOptions:
      return done.success;
    case RequestKind::Open:
    case RequestKind::OpenRecent:
      return !done.path.empty();
    case RequestKind::OpenPath:
    case RequestKind::LoadText:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The rules' hooks: redraws become flags of the next snapshot, posted
// messages join the session's queue, questions go to the view.
class Session::Hooks : public EngineHooks {
 public:
  explicit Hooks(Session& session) : m_session(session) {}

  void drawSquare(int, int) override {}
  void updateMenus(bool placed) override {
    m_session.m_placed = placed;
    m_session.m_menusChanged = true;
  }
  void recalcLayout() override { m_session.m_relayout = true; }
  void repaintHandArea() override {}
  void redrawHandChit(int) override {}
  void drawPlayerPanel() override {}
  void repaintCompanyPanel() override {}
  void refreshGraph() override { m_session.m_graphChanged = true; }
  void setViewHideText(bool) override {}
  void post(Posted posted) override { m_session.post(posted); }
  void pumpMessages() override {
    m_session.m_turns.pumped();
    m_session.pump();
  }

  int chooseCompany(const Companies& companies) override {
    if (given.company && isCompany(*given.company) && !companies[*given.company].open()) {
      return *std::exchange(given.company, std::nullopt);
    }
    return answerOr(m_session.ask(AskCompany{companies}, current()), 0);
  }
  ShareOption shareOption(const std::string& playerName, int defunct, int survivor) override {
    if (given.shareOption && playerName == given.player) return *given.shareOption;
    return answerOr(
        m_session.ask(AskShareOption{playerName, defunct, survivor}, seatOf(playerName)),
        ShareOption::Keep);
  }
  void mergerStatistics(const MergerReport& report) override {
    m_session.ask(ShowMergerStatistics{report}, current());
  }
  TradeRequest trade(const TradeQuotes& quotes, int initialCompany) override {
    if (given.trade) return *std::exchange(given.trade, std::nullopt);
    return answerOr(m_session.ask(AskTrade{quotes, initialCompany}, current()), TradeRequest{});
  }
  int chooseChit(int chitsPerHand, const Hand& hand, ChitChooserMode mode) override {
    if (given.chit && mode == ChitChooserMode::Discard) {
      return *std::exchange(given.chit, std::nullopt);
    }
    return answerOr(m_session.ask(AskChit{chitsPerHand, hand, mode}, current()), 0);
  }
  void gameOver(const std::vector<GameOverLine>& lines) override {
    m_session.ask(ShowGameOver{lines}, current());
  }
  bool messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                  MessageButtons buttons) override {
    const Answer answer = m_session.ask(ShowMessage{text, caption, icon, buttons}, current());
    return buttons == MessageButtons::Ok || answerOr(answer, false);
  }
  void beep() override { m_session.m_view.beep(); }
  std::optional<std::string> chooseFile(FileDialogMode mode, const std::string& pattern) override {
    return answerOr(m_session.ask(AskFile{mode, pattern}, current()), std::optional<std::string>());
  }

  // The answers of a move the session makes for the player (a played hint):
  // each question it covers is answered so once, without asking.
  struct GivenAnswers {
    std::optional<int> company;  // the company founded
    std::string player;          // whose share option is given
    std::optional<ShareOption> shareOption;
    std::optional<int> chit;  // the chit discarded
    std::optional<TradeRequest> trade;
  };
  GivenAnswers given;

 private:
  int current() const {
    const GameState& s = m_session.m_game.state;
    return s.noGame ? 0 : s.currentPlayer;
  }
  int seatOf(const std::string& name) const {
    const GameState& s = m_session.m_game.state;
    for (int p = 1; p <= s.playerCount; ++p) {
      if (s.players[p].name == name) return p;
    }
    return current();
  }

  Session& m_session;
};

// The Expert's choices inside a merger, searched aside on a copy of the
// game with the seed a search on the session's thread would take: the same
// answer.
class Session::Expert : public ExpertPlayer {
 public:
  Expert(Session& session, const ExpertBudget& budget, const Random* random)
      : ExpertPlayer(budget, random), m_session(session) {}
  ShareOption shareOption(const GameState& state, int player, int defunct, int survivor) override {
    ShareOptionSearch custom;
    {
      const std::lock_guard lock(m_session.m_lock);
      custom = m_session.m_shareOptionSearch;
    }
    return m_session.aside([copy = std::make_unique<const GameState>(state), player, defunct,
                            survivor, seed = shareOptionSeed(state, player), budget = budget(),
                            custom = std::move(custom)] {
      return custom ? custom(*copy, player, defunct, survivor, seed, budget)
                    : searchShareOption(*copy, player, defunct, survivor, seed, budget);
    });
  }

 private:
  Session& m_session;
};

template <class Work>
auto Session::aside(Work work) -> decltype(work()) {
  using Result = decltype(work());
  // The view shows what the rules did so far while the search runs.
  publish(true);
  std::optional<Result> result;
  bool done = false;
  {
    const std::lock_guard lock(m_lock);
    m_searchingAside = true;
  }
  std::thread worker([&] {
    Result found = work();
    {
      const std::lock_guard lock(m_lock);
      result.emplace(std::move(found));
      done = true;
      m_searchingAside = false;
    }
    m_wake.notify_all();
  });
  const auto refusable = [this](const Item& item) {
    const Queued* queued = std::get_if<Queued>(&item);
    return queued != nullptr && !allowedWhileComputerMoves(queued->request.kind);
  };
  for (;;) {
    std::optional<Queued> refused;
    {
      std::unique_lock lock(m_lock);
      m_wake.wait(lock,
                  [&] { return done || std::any_of(m_items.begin(), m_items.end(), refusable); });
      if (done) break;
      const auto it = std::find_if(m_items.begin(), m_items.end(), refusable);
      refused = std::move(std::get<Queued>(*it));
      m_items.erase(it);
    }
    if (const GameState& s = m_game.state; !s.noGame && s.current().isComputer) {
      refuse(refused->request);
    }
    m_view.finished(RequestDone{refused->number, refused->request.kind, false, false, {}});
  }
  worker.join();
  return std::move(*result);
}

Session::Session(SessionView& view, const ExpertBudget& budget)
    : m_view(view),
      m_hooks(std::make_unique<Hooks>(*this)),
      m_budget(budget),
      m_game(*m_hooks),
      m_expert(nullptr) {
  m_budget.stop = &m_stopSearch;
  m_expert = std::make_unique<Expert>(*this, m_budget, &m_game.random);
  m_game.expertChoices = m_expert.get();
  m_turns.onTurnPlayed = [this](const PlayedTurn& turn) { m_played.push_back(turn); };
  // A prepared game that is not running: pool, players and hands of the
  // default options and roster, so a view opens on an empty board.
  resetToIdle(m_game);
}

Session::~Session() { stop(); }

void Session::start() {
  if (m_thread.joinable()) return;
  m_thread = std::thread([this] {
    publish();
    loop();
  });
}

void Session::stop() {
  {
    const std::lock_guard lock(m_lock);
    m_stopping = true;
    if (m_search) m_search->stop = true;
  }
  m_stopSearch = true;
  m_wake.notify_all();
  m_settled.notify_all();
  if (m_thread.joinable()) m_thread.join();
  endSearch();
  for (const std::unique_ptr<Search>& search : m_retired) {
    if (search->thread.joinable()) search->thread.join();
  }
  m_retired.clear();
}

std::size_t Session::pendingTurns() const {
  const std::lock_guard lock(m_lock);
  return static_cast<std::size_t>(
      std::count_if(m_items.begin(), m_items.end(),
                    [](const Item& item) { return std::holds_alternative<TurnMessage>(item); }));
}

bool Session::busy() const {
  const std::lock_guard lock(m_lock);
  return m_running && m_asking == 0;
}

bool Session::pausing() const {
  const std::lock_guard lock(m_lock);
  return m_pauseEnd.has_value();
}

bool Session::expertSearching() const {
  const std::lock_guard lock(m_lock);
  return m_search && !m_search->move;
}

bool Session::searching() const {
  const std::lock_guard lock(m_lock);
  return m_searchingAside || (m_search && !m_search->move);
}

// With the lock held. A search of a turn since gone stops between its deals.
void Session::startSearch() {
  if (m_search) {
    m_search->stop = true;
    // Its thread ends soon; it is joined at the end, off the lock.
    m_retired.push_back(std::move(m_search));
  }
  const GameState& s = m_game.state;
  m_search = std::make_unique<Search>();
  Search* search = m_search.get();
  search->stamp = turnStamp(s);
  search->seat = s.currentPlayer;
  ExpertBudget budget = m_expert->budget();
  budget.stop = &search->stop;
  // Seeded as the turn would seed it: the move a game without a view makes.
  search->thread =
      std::thread([this, search, state = std::make_unique<GameState>(s),
                   seed = expertSeed(m_game, s.currentPlayer), budget, custom = m_expertSearch] {
        const ExpertMove move = custom ? custom(*state, search->seat, seed, budget)
                                       : searchMove(*state, search->seat, seed, budget);
        {
          const std::lock_guard lock(m_lock);
          search->move = move;
        }
        m_wake.notify_all();
      });
}

void Session::endSearch() {
  std::unique_ptr<Search> search;
  {
    const std::lock_guard lock(m_lock);
    search = std::move(m_search);
  }
  if (!search) return;
  search->stop = true;
  if (search->thread.joinable()) search->thread.join();
}

std::uint64_t Session::request(Request request) {
  std::uint64_t number = 0;
  {
    const std::lock_guard lock(m_lock);
    number = ++m_lastRequest;
    // By the view's word, not by whether a question is being asked now: a
    // gesture made before the view showed the question came before it.
    const bool overQuestion = request.overQuestion.value_or(m_asking != 0);
    m_items.push_back(Queued{number, std::move(request), overQuestion,
                             m_asking != 0 && m_askingWhileComputerMoves});
  }
  m_wake.notify_all();
  return number;
}

void Session::answer(std::uint64_t question, Answer answer) {
  {
    const std::lock_guard lock(m_lock);
    if (question == 0 || question != m_asking) return;
    m_answers[question] = std::move(answer);
    // Answered: the session is busy again until it next settles.
    m_asking = 0;
  }
  m_wake.notify_all();
}

void Session::setComputerPause(std::chrono::milliseconds pause) {
  {
    const std::lock_guard lock(m_lock);
    m_pause = std::max(pause, std::chrono::milliseconds(0));
    m_pauseEnd.reset();  // the loop works it out again
  }
  m_wake.notify_all();
}

std::chrono::milliseconds Session::computerPause() const {
  const std::lock_guard lock(m_lock);
  return m_pause;
}

void Session::holdTurnsForView(bool hold) {
  {
    const std::lock_guard lock(m_lock);
    m_viewHolds = hold;
    m_turnsHeld = false;
  }
  m_wake.notify_all();
}

void Session::allowTurnMessages(std::optional<int> count) {
  {
    const std::lock_guard lock(m_lock);
    m_turnAllowance = count;
    m_turnsHeld = false;
  }
  m_wake.notify_all();
}

void Session::setExpertSearch(ExpertSearch search) {
  const std::lock_guard lock(m_lock);
  m_expertSearch = std::move(search);
}

void Session::setShareOptionSearch(ShareOptionSearch search) {
  const std::lock_guard lock(m_lock);
  m_shareOptionSearch = std::move(search);
}

Session::Settled Session::settle(std::chrono::milliseconds timeout,
                                 std::chrono::milliseconds patience) {
  std::unique_lock lock(m_lock);
  const auto longPause = [&] {
    return m_pauseEnd && *m_pauseEnd > std::chrono::steady_clock::now() + patience;
  };
  const bool settled = m_settled.wait_for(lock, timeout, [&] {
    if (m_stopping || m_asking != 0 || (m_items.empty() && !m_running)) return true;
    // Only turn messages are left, waiting.
    const bool onlyTurns =
        !m_running && std::none_of(m_items.begin(), m_items.end(), [](const Item& item) {
          return std::holds_alternative<Queued>(item);
        });
    return onlyTurns && (longPause() || m_turnsHeld || m_searchWait);
  });
  if (!settled) return Settled::TimedOut;
  if (m_asking != 0) return Settled::Asking;
  return m_items.empty() && !m_running ? Settled::Idle : Settled::Pausing;
}

std::uint64_t Session::asking() const {
  const std::lock_guard lock(m_lock);
  return m_asking;
}

// The loop

std::optional<Session::Item> Session::takeNext(
    std::optional<std::chrono::steady_clock::time_point>& pauseEnd) {
  pauseEnd.reset();
  m_turnsHeld = false;
  // Worked out afresh: a wait left over from an earlier pass would wake the
  // loop at once, again and again, while turns are held.
  m_searchWait = false;
  if (m_items.empty()) return std::nullopt;
  const auto firstRequest = [this]() -> std::optional<Item> {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
      if (std::holds_alternative<Queued>(*it)) {
        Item item = std::move(*it);
        m_items.erase(it);
        return item;
      }
    }
    return std::nullopt;
  };
  if (std::holds_alternative<TurnMessage>(m_items.front()) &&
      (m_viewHolds || (m_turnAllowance && *m_turnAllowance <= 0))) {
    if (std::optional<Item> request = firstRequest()) return request;
    m_turnsHeld = true;
    return std::nullopt;
  }
  if (std::holds_alternative<TurnMessage>(m_items.front()) && m_pause.count() > 0 &&
      m_turns.computerTurnNext(m_game.state)) {
    const auto now = std::chrono::steady_clock::now();
    if (!m_pauseBegan) m_pauseBegan = now;
    if (now < *m_pauseBegan + m_pause) {
      // The turn waits out its pause; a request made meanwhile goes first,
      // as a person's gesture does while the computer is to move.
      if (std::optional<Item> request = firstRequest()) return request;
      pauseEnd = *m_pauseBegan + m_pause;
      return std::nullopt;
    }
  }
  const GameState& s = m_game.state;
  if (std::holds_alternative<TurnMessage>(m_items.front()) && m_turns.computerTurnNext(s) &&
      s.current().kind == PlayerKind::Expert) {
    if (!m_search || m_search->stamp != turnStamp(s) || m_search->seat != s.currentPlayer) {
      startSearch();
    }
    if (!m_search->move) {
      // Searched while the session takes requests, as in the pause.
      if (std::optional<Item> request = firstRequest()) return request;
      m_searchWait = true;
      return std::nullopt;
    }
  }
  Item item = std::move(m_items.front());
  m_items.pop_front();
  if (std::holds_alternative<TurnMessage>(item)) {
    m_pauseBegan.reset();
    if (m_turnAllowance) --*m_turnAllowance;
  }
  return item;
}

void Session::loop() {
  std::unique_lock lock(m_lock);
  while (!m_stopping) {
    std::optional<std::chrono::steady_clock::time_point> pauseEnd;
    if (std::optional<Item> item = takeNext(pauseEnd)) {
      m_running = true;
      lock.unlock();
      runItem(*item);
      lock.lock();
      m_running = false;
      if (m_items.empty()) m_settled.notify_all();
      continue;
    }
    m_settled.notify_all();
    const auto more = [this, size = m_items.size(), pause = m_pause, allowance = m_turnAllowance,
                       holds = m_viewHolds] {
      return m_stopping || m_items.size() != size || m_pause != pause || m_viewHolds != holds ||
             m_turnAllowance != allowance || (m_searchWait && m_search && m_search->move);
    };
    if (m_searchWait) m_settled.notify_all();
    if (pauseEnd) {
      m_pauseEnd = pauseEnd;
      m_settled.notify_all();
      m_wake.wait_until(lock, *pauseEnd, more);
      m_pauseEnd.reset();
    } else {
      m_wake.wait(lock, more);
    }
  }
  m_settled.notify_all();
}

void Session::runInline() {
  std::unique_lock lock(m_lock);
  m_inline = true;
  while (!m_stopping) {
    std::optional<std::chrono::steady_clock::time_point> pauseEnd;
    std::optional<Item> item = takeNext(pauseEnd);
    if (!item && !pauseEnd) break;
    if (!item) {
      const std::size_t size = m_items.size();
      m_wake.wait_until(lock, *pauseEnd, [&] { return m_stopping || m_items.size() != size; });
      continue;
    }
    m_running = true;
    lock.unlock();
    runItem(*item);
    lock.lock();
    m_running = false;
  }
  m_inline = false;
  m_settled.notify_all();
}

void Session::runItem(const Item& item) {
  if (const Queued* queued = std::get_if<Queued>(&item)) {
    runRequest(*queued);
  } else {
    runTurnMessage();
  }
}

void Session::post(const Posted& posted) {
  {
    const std::lock_guard lock(m_lock);
    m_turns.post(posted);
    m_items.push_back(TurnMessage{});
  }
  m_wake.notify_all();
}

void Session::runTurnMessage() {
  GameState& s = m_game.state;
  const bool willPlay = m_turns.computerTurnNext(s);
  m_inComputerTurn = willPlay;
  // The searched move, if it was searched for the turn now being played.
  std::optional<ExpertMove> searched;
  {
    const std::lock_guard lock(m_lock);
    if (willPlay && m_search && m_search->move && m_search->stamp == turnStamp(s) &&
        m_search->seat == s.currentPlayer && s.current().kind == PlayerKind::Expert) {
      searched = m_search->move;
    }
  }
  if (searched) {
    endSearch();  // done: its thread has ended
  } else if (!willPlay) {
    // Of a turn that is not played: it may still run, and is joined at the end.
    const std::lock_guard lock(m_lock);
    if (m_search) {
      m_search->stop = true;
      m_retired.push_back(std::move(m_search));
    }
  }
  const TurnQueue::Ran ran = m_turns.runOne(m_game, nearestRival, searched ? &*searched : nullptr);
  if (ran == TurnQueue::Ran::Stale) ++m_dropped;
  m_inComputerTurn = false;
  publish();
}

// A request made in a game since gone, or in a turn since over, is no longer
// the person's to make; one made while a computer moved meets the rules'
// refusal as the gesture would have then.
bool Session::stale(const Request& request) const {
  if (!request.givenIn) return false;
  const GameState& s = m_game.state;
  return request.givenIn->gameSerial != s.gameSerial ||
         request.givenIn->turnsPlayed != s.turnsPlayed;
}

void Session::refuse(const Request& request) {
  const GameState& s = m_game.state;
  switch (request.kind) {
    case RequestKind::DragStart:
      if (!s.placedThisTurn) refuseComputerThinking(m_game);
      break;
    case RequestKind::DoubleClick:
    case RequestKind::PlaceFromList:
    case RequestKind::Discard:
    case RequestKind::SellAll:
    case RequestKind::EndTurn:
    case RequestKind::Undo:
    case RequestKind::Redo:
      refuseComputerThinking(m_game);
      break;
    case RequestKind::Hint:
    case RequestKind::PlayHint:
      m_view.beep();
      break;
    default:
      break;
  }
}

void Session::runRequest(const Queued& queued) {
  const Request& r = queued.request;
  RequestDone done{queued.number, r.kind, false, false, {}};
  // Only the close query waits for the question it came during: anything
  // else would reach past the box the person has in front of them.
  // One that came while a box was on its way to the person, a computer to
  // move, would meet its refusal only after that box: it is dropped.
  const bool pastBox = queued.duringComputersQuestion && refusedWhileComputerMoves(r.kind) &&
                       computerToMove(m_game.state);
  if (stale(r) || pastBox || (queued.duringQuestion && r.kind != RequestKind::EndGame)) {
    if (r.computerToMove && !queued.duringQuestion && !queued.duringComputersQuestion) refuse(r);
    m_view.finished(done);
    return;
  }
  done.ran = true;
  m_current = queued.number;
  GameState& s = m_game.state;
  switch (r.kind) {
    case RequestKind::NewGameSameOptions:
      done.success = newGameSameOptions();
      break;
    case RequestKind::NewGameNewOptions:
      done.success = newGameNewOptions();
      break;
    case RequestKind::Open: {
      std::string path;
      done.success = loadGame(m_game, &path) == LoadResult::Loaded;
      done.path = path;
      break;
    }
    case RequestKind::OpenRecent:
      if (!confirmAbandonGame(m_game)) break;
      [[fallthrough]];
    case RequestKind::OpenPath:
      done.success = loadGameFrom(m_game, r.text) == LoadResult::Loaded;
      done.path = r.text;
      break;
    case RequestKind::LoadText:
      done.success = loadGameFromText(m_game, r.text) == LoadResult::Loaded;
      break;
    case RequestKind::Save: {
      std::string path;
      done.success = saveGame(m_game, &path);
      done.path = path;
      break;
    }
    case RequestKind::DoubleClick:
      done.success = requestDoubleClick(m_game, r.target, blankSquareQuestion());
      break;
    case RequestKind::DragStart:
      done.success = requestDragStart(m_game, r.slot);
      break;
    case RequestKind::Drop:
      // A drag that outlived its game or turn places nothing.
      if (r.givenIn && turnGoesOn(s, *r.givenIn)) {
        done.success = requestDropChit(m_game, r.slot, r.column, r.row);
      }
      break;
    case RequestKind::PlaceFromList:
      done.success = requestPlaceFromList(m_game, blankSquareQuestion());
      break;
    case RequestKind::Discard:
      done.success = discardChit(m_game);
      break;
    case RequestKind::SellAll:
      done.success = sellAllShares(m_game);
      break;
    case RequestKind::EndTurn:
      done.success = requestEndTurn(m_game);
      break;
    case RequestKind::ToggleChits:
      toggleChits(m_game);
      break;
    case RequestKind::HideOnPlay:
      s.options.hideChitsOnPlay = !s.options.hideChitsOnPlay;
      if (s.options.hideChitsOnPlay && !s.chitsHidden && s.placedThisTurn) toggleChits(m_game);
      break;
    case RequestKind::ShowDiscards:
      s.showDiscards = !s.showDiscards;
      m_relayout = true;
      break;
    case RequestKind::ChangeToComputer:
      done.success = changeToComputer(m_game);
      break;
    case RequestKind::ChangeToHuman:
      done.success = requestChangeToHuman(m_game);
      break;
    case RequestKind::EndGame:
      done.success = requestEndGame(m_game);
      break;
    case RequestKind::Undo:
      done.success = requestUndo(m_game);
      break;
    case RequestKind::Redo:
      done.success = requestRedo(m_game);
      break;
    case RequestKind::Hint:
      showHint(r);
      break;
    case RequestKind::PlayHint:
      if (s.noGame || s.current().isComputer) {
        m_view.beep();
        break;
      }
      playHint(searchHint(), r);
      break;
    case RequestKind::Run:
      if (r.run) r.run(m_game);
      break;
  }
  if (replacesTurn(r.kind, done)) m_turns.restart(m_game.state);
  m_current = 0;
  publish();
  m_view.finished(done);
}

// Between the steps of a computer's turn: the view is shown what the
// computer did so far, and what the person asked meanwhile is answered,
// which may end the game (the turn then stops by itself).
void Session::pump() {
  publish();
  // Only a computer's move lets what is queued in: anything else waits for
  // the call to end.
  if (!computerToMove(m_game.state)) return;
  for (;;) {
    std::optional<Queued> queued;
    {
      const std::lock_guard lock(m_lock);
      if (m_stopping) return;
      queued = takeInComputersTurn(false);
    }
    if (!queued) return;
    answerInComputersTurn(*queued);
  }
}

// Before a question only what meets the refusal is taken, in order: what the
// turn lets run waits for its next step, and all behind it.
std::optional<Session::Queued> Session::takeInComputersTurn(bool beforeQuestion) {
  for (auto it = m_items.begin(); it != m_items.end(); ++it) {
    Queued* queued = std::get_if<Queued>(&*it);
    if (queued == nullptr) continue;
    if (beforeQuestion && allowedWhileComputerMoves(queued->request.kind) &&
        !stale(queued->request)) {
      return std::nullopt;
    }
    Queued taken = std::move(*queued);
    m_items.erase(it);
    return taken;
  }
  return std::nullopt;
}

void Session::answerInComputersTurn(const Queued& queued) {
  if (allowedWhileComputerMoves(queued.request.kind) || stale(queued.request)) {
    runRequest(queued);
    return;
  }
  // Refused as the computer's move refuses it; once the game has ended
  // there, it is only dropped, as is one made past a box: its refusal would
  // come after that box.
  if (computerToMove(m_game.state) && !queued.duringQuestion && !queued.duringComputersQuestion) {
    refuse(queued.request);
  }
  m_view.finished(RequestDone{queued.number, queued.request.kind, false, false, {}});
}

void Session::publish(bool midCall) {
  // A person's turn is followed through the steps the views follow; one in
  // the middle of a person's rules call is not a step yet.
  if (!midCall || m_inComputerTurn) m_turns.observe(m_game.state);
  Snapshot snapshot;
  snapshot.midCall = midCall;
  snapshot.number = ++m_snapshots;
  snapshot.state = std::make_shared<const GameState>(m_game.state);
  snapshot.canUndo = canUndo(m_game);
  snapshot.canRedo = canRedo(m_game);
  snapshot.placed = m_placed;
  snapshot.menusChanged = std::exchange(m_menusChanged, false);
  snapshot.relayout = std::exchange(m_relayout, false);
  snapshot.graphChanged = std::exchange(m_graphChanged, false);
  snapshot.computerMoving = m_inComputerTurn;
  snapshot.turns = std::exchange(m_played, {});
  m_view.changed(snapshot);
}

Answer Session::ask(QuestionPayload payload, int seat) {
  {
    const std::lock_guard lock(m_lock);
    if (m_stopping) return {};
  }
  // The view sees the game the question is asked in before the question.
  publish(true);
  const bool computerMoves = computerToMove(m_game.state);
  // A computer's turn refuses what the person did before its box first:
  // after the box, the refusal would answer a gesture the box came after.
  const bool refuseAhead = computerMoves && m_inComputerTurn && m_current == 0 && !m_refusingAhead;
  std::uint64_t id = 0;
  for (;;) {
    std::optional<Queued> ahead;
    {
      const std::lock_guard lock(m_lock);
      if (m_stopping) return {};
      if (refuseAhead) ahead = takeInComputersTurn(true);
      if (!ahead) {
        // What comes from now on comes while the box is on its way.
        id = ++m_lastQuestion;
        m_asking = id;
        m_askingWhileComputerMoves = computerMoves;
        break;
      }
    }
    m_refusingAhead = true;
    answerInComputersTurn(*ahead);
    m_refusingAhead = false;
  }
  Question question{id, seat, m_current, std::move(payload),
                    std::make_shared<const GameState>(m_game.state)};
  m_view.ask(question);
  std::unique_lock lock(m_lock);
  m_settled.notify_all();
  if (!m_inline) {
    m_wake.wait(lock, [&] { return m_stopping || m_answers.count(id) != 0; });
  }
  Answer answer;
  if (auto it = m_answers.find(id); it != m_answers.end()) {
    answer = std::move(it->second);
    m_answers.erase(it);
  }
  m_asking = 0;
  m_askingWhileComputerMoves = false;
  return answer;
}

// Requests of more than one step

bool Session::newGameSameOptions() {
  GameState& s = m_game.state;
  const Answer answer = ask(AskRoster{s.roster}, 0);
  const Roster* roster = std::get_if<Roster>(&answer);
  if (roster == nullptr && !s.optionsJustChanged) return false;
  if (roster != nullptr) s.roster = *roster;
  newGame(m_game);
  m_graphChanged = true;
  m_relayout = true;
  return true;
}

bool Session::newGameNewOptions() {
  if (!confirmOptionsChange(m_game)) return false;
  GameState& s = m_game.state;
  s.drawingSuspended = true;
  const Answer answer = ask(AskOptions{s.options}, 0);
  const GameOptions* options = std::get_if<GameOptions>(&answer);
  if (options == nullptr) {
    s.drawingSuspended = false;
    m_relayout = true;
    return false;
  }
  optionsAccepted(m_game, correctOptions(m_game, *options));
  return newGameSameOptions();
}

BlankSquareQuestion Session::blankSquareQuestion() {
  return [this] {
    return answerOr(ask(AskBlankSquare{}, m_game.state.currentPlayer),
                    std::optional<std::string>());
  };
}

// The search reads a copy of the game, taken with its seed here.
Hint Session::searchHint() {
  const GameState& s = m_game.state;
  return aside([copy = std::make_unique<const GameState>(s),
                seed = expertSeed(m_game, s.currentPlayer),
                budget = m_expert->budget()] { return hintFor(*copy, seed, budget); });
}

void Session::showHint(const Request& request) {
  const GameState& s = m_game.state;
  if (s.noGame || s.current().isComputer) {
    m_view.beep();
    return;
  }
  const Hint hint = searchHint();
  const TurnStamp givenIn = turnStamp(s);
  const bool placed = s.placedThisTurn;
  if (!answerOr(ask(ShowHint{hint}, s.currentPlayer), false)) return;
  // Played only while it is still the advice for the game as it stands.
  if (turnGoesOn(s, givenIn) && s.placedThisTurn == placed) playHint(hint, request);
}

void Session::playHint(const Hint& hint, const Request& request) {
  GameState& s = m_game.state;
  const TurnStamp givenIn = turnStamp(s);
  Hooks::GivenAnswers& given = m_hooks->given;
  if (hint.placing) {
    const ExpertMove& move = hint.move;
    given = {};
    given.player = s.current().name;
    if (move.foundCompany != 0) given.company = move.foundCompany;
    if (move.shareOptionGiven) given.shareOption = move.shareOption;
    switch (move.kind) {
      case ExpertMove::Kind::Place: {
        DoubleClickTarget target;
        target.inHand = true;
        target.slot = move.slot;
        requestDoubleClick(m_game, target, blankSquareQuestion());
        break;
      }
      case ExpertMove::Kind::Discard:
        given.chit = move.slot;
        discardChit(m_game);
        break;
      case ExpertMove::Kind::Pass:
        m_view.beep();
        break;
    }
    given = {};
    return;
  }
  // One trade after another, each through Buy/Sell, while the turn lasts.
  for (const TradeRequest& trade : hint.trades) {
    if (!turnGoesOn(s, givenIn) || trade.count == 0) break;
    given = {};
    given.trade = trade;
    requestDoubleClick(m_game, request.target, blankSquareQuestion());
  }
  given = {};
}

}  // namespace ardovance
