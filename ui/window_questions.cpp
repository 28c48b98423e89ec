// The session's questions to a person: each opens its dialog without waiting,
// and the dialog's answer goes back to the session, which has held the rule
// that asked until then.
#include "ui/announcer.h"
#include "ui/board_view.h"
#include "ui/main_window.h"

namespace ardovance::ui {

namespace {

// Wraps a dialog's value as the Answer alternative of exactly type T, so a bool stays a bool and
// an int an int. An optional is sent as an optional, empty or not, which differs from the default
// Answer that answer({}) sends.
template <class T>
Answer given(T value) {
  return Answer(std::in_place_type<T>, std::move(value));
}

}  // namespace

// Counts the question as open before its dialog opens, since send() and closeEvent() read
// m_questionsOpen. Each dialog callback holds its own copy of the answer lambda, because this call
// may have returned by the time the person answers. A dialog has to call back exactly once, or the
// count no longer matches the open questions.
void MainWindow::askPerson(const Question& question) {
  ++m_questionsOpen;
  // The id is copied, so the reply doesn't depend on the question outliving this call. The count
  // drops before the reply goes out, so whatever the reply sets off finds this question closed.
  const auto answer = [this, id = question.id](Answer reply) {
    --m_questionsOpen;
    m_link->answer(id, std::move(reply));
  };
  // The dialogs' figures read the game the question was asked in, which the
  // session sent just before it.
  std::visit(
      [&](const auto& asked) {
        using Asked = std::decay_t<decltype(asked)>;
        // The branch is picked at compile time and there is no final else: a payload type without
        // a branch still compiles but opens nothing, leaving the count raised and the session
        // waiting.
        if constexpr (std::is_same_v<Asked, AskCompany>) {
          m_dialogs->chooseCompany(asked.companies,
                                   [answer](int company) { answer(given(company)); });
        } else if constexpr (std::is_same_v<Asked, AskShareOption>) {
          m_dialogs->shareOption(asked.playerName, asked.defunct, asked.survivor,
                                 [answer](ShareOption option) { answer(given(option)); });
        } else if constexpr (std::is_same_v<Asked, ShowMergerStatistics>) {
          m_announcer->sayNow(Announcer::mergerText(asked.report));
          m_dialogs->mergerStatistics(asked.report, [answer] { answer({}); });
        } else if constexpr (std::is_same_v<Asked, AskTrade>) {
          m_dialogs->trade(asked.quotes, asked.initialCompany,
                           [answer](TradeRequest trade) { answer(given(trade)); });
        } else if constexpr (std::is_same_v<Asked, AskChit>) {
          m_dialogs->chooseChit(asked.chitsPerHand, asked.hand, asked.mode,
                                [answer](int chit) { answer(given(chit)); });
        } else if constexpr (std::is_same_v<Asked, ShowGameOver>) {
          // Recorded before the dialog opens, so the record doesn't depend on when or how the box
          // is closed.
          recordFinishedGame();
          m_announcer->sayNow(Announcer::gameOverText(asked.lines));
          // The reason is set just for the opening call and emptied right after it, so gameOver()
          // has to read it while it runs.
          m_dialogs->setGameOverReason(gameOverReason());
          m_dialogs->gameOver(asked.lines, [answer] { answer({}); });
          m_dialogs->setGameOverReason(QString());
        } else if constexpr (std::is_same_v<Asked, ShowMessage>) {
          m_dialogs->messageBox(asked.text, asked.caption, asked.icon, asked.buttons,
                                [answer](bool yes) { answer(given(yes)); });
        } else if constexpr (std::is_same_v<Asked, AskFile>) {
          m_dialogs->chooseFile(
              asked.mode, asked.pattern,
              [answer](std::optional<std::string> file) { answer(given(std::move(file))); });
        } else if constexpr (std::is_same_v<Asked, AskBlankSquare>) {
          // The squares come from the state carried by the question, not from m_shown.
          m_dialogs->blankSquare(*question.state, [answer](std::optional<std::string> square) {
            answer(given(std::move(square)));
          });
        } else if constexpr (std::is_same_v<Asked, AskRoster>) {
          // With no roster the default Answer goes back, not an empty optional; the options below
          // do the same.
          m_dialogs->newGame(asked.roster, [answer](std::optional<Roster> roster) {
            answer(roster ? given(*roster) : Answer());
          });
        } else if constexpr (std::is_same_v<Asked, AskOptions>) {
          m_dialogs->options(asked.options, [answer](std::optional<GameOptions> options) {
            answer(options ? given(*options) : Answer());
          });
        } else if constexpr (std::is_same_v<Asked, ShowHint>) {
          showHintBox(question, asked.hint, answer);
        }
      },
      question.payload);
}

// Called whatever recordGames() says: the choice is passed on to add() instead of being tested
// here.
void MainWindow::recordFinishedGame() { m_finished->add(m_shown.state, recordGames()); }

void MainWindow::showHintBox(const Question& question, const Hint& hint,
                             const std::function<void(Answer)>& answer) {
  const GameState& s = *question.state;
  // The marks carry the turn and its placing stage, and updateMenus() takes them down once the
  // board finds them no longer current.
  BoardView::HintMarks marks{turnStamp(s), s.placedThisTurn};
  if (hint.placing && hint.move.kind != ExpertMove::Kind::Pass) {
    marks.slot = hint.move.slot;
    // A blank's square is chosen as it is placed: only the chit is outlined.
    if (hint.move.kind == ExpertMove::Kind::Place && !s.current().hand[hint.move.slot].isBlank()) {
      const Chit& chit = s.current().hand[hint.move.slot];
      marks.column = chit.column();
      marks.row = chit.row();
    }
  }
  m_board->setHintMarks(marks);
  const Layout& layout = m_board->boardLayout();
  QRect outlined;
  // A slot counts from 1 and a column from 0; anything lower adds no rectangle. A 30 by 30 chit at
  // (10, 200) and a 30 by 30 square at (100, 50) unite to 120 by 180 at (10, 50).
  if (marks.slot > 0) outlined |= layout.handChitRect(marks.slot);
  if (marks.column >= 0) outlined |= layout.squareRect(marks.column, marks.row);
  // Mapping to the screen only shifts the rectangle, so its size is kept. With nothing outlined
  // the dialog gets a null rectangle.
  const QRect avoid = outlined.isEmpty()
                          ? QRect()
                          : QRect(m_board->mapToGlobal(outlined.topLeft()), outlined.size());
  m_dialogs->hint(hint.text, tr("Hint").toStdString(), avoid,
                  [answer](bool play) { answer(Answer(std::in_place_type<bool>, play)); });
}
}  // namespace ardovance::ui
