/*
 * Turns game states into short sentences and gets them spoken by a screen reader. say() collects
 * texts in m_waiting until the event loop comes round, while sayNow() and answer() go straight to
 * flush(). flush() joins what waits into m_text, then hides and shows the widget again; the
 * accessible interface reads its name from m_text. The sentence builders are static and work only
 * from the states or reports handed to them.
 */
#include "ui/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include "ui/board_view.h"

namespace ardovance::ui {

namespace {

class NotificationAccessible : public QAccessibleWidget {
 public:
  explicit NotificationAccessible(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Announcer*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// Qt passes the full class name with its namespace, so renaming either one without changing this
// string drops the interface silently. Null means "not mine" and lets Qt look further.
QAccessibleInterface* announcerFactory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("ardovance::ui::Announcer"))
    return new NotificationAccessible(static_cast<Announcer*>(object));
  return nullptr;
}

QString company(int code) { return QString::fromUtf8(companyTable[code].shortName); }

// The square whose chit the placement played.
std::optional<QPoint> playedSquare(const GameState& before, const GameState& placed) {
  for (int c = 0; c < placed.options.columnCount; ++c) {
    for (int r = 0; r < placed.options.rowCount; ++r) {
      if (placed.pool.squareStatus[c][r] == squarePlayed &&
          before.pool.squareStatus[c][r] != squarePlayed) {
        return QPoint(c, r);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void installAnnouncerAccessibility() {
  // The static local runs the lambda on the first call alone, so each new Announcer may call this
  // freely.
  static const bool installed = [] {
    QAccessible::installFactory(announcerFactory);
    return true;
  }();
  (void)installed;
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  installAnnouncerAccessibility();
  setObjectName(QStringLiteral("announcer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);
  hide();
}

void Announcer::followTick(const QAction* tick) {
  m_tick = tick;
  // Only the queue is emptied. A flush already on its way then finds nothing and returns.
  connect(tick, &QAction::toggled, this, [this](bool on) {
    if (!on) m_waiting.clear();
  });
}

void Announcer::say(const QString& text) {
  if (!speaking() || text.isEmpty()) return;
  m_waiting << text;
  // One timer serves all texts of this pass: "A" and then "B" are spoken as "A. B".
  if (m_flushQueued) return;
  m_flushQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before flush(), so that a say() made from a slot of spoken() starts a new timer.
    m_flushQueued = false;
    flush();
  });
}

void Announcer::sayNow(const QString& text) {
  if (speaking()) answer(text);
}

void Announcer::answer(const QString& text) {
  if (text.isEmpty()) return;
  // Appended to the queue, not spoken alone, so that texts already waiting come first and in
  // order.
  m_waiting << text;
  flush();
}

void Announcer::flush() {
  if (m_waiting.isEmpty()) return;
  m_text = m_waiting.join(QStringLiteral(". "));
  m_waiting.clear();
  // A screen reader reads the name when the notification appears.
  hide();
  // The name change is sent between hide() and show(). Without the hide(), show() on a visible
  // widget would do nothing and the message would not appear anew.
  if (QAccessible::isActive()) {
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
  }
  show();
  raise();
  Q_EMIT spoken(m_text);
}

QString Announcer::turnText(const GameState& before, const GameState& placed,
                            const GameState& after) {
  // The mover is taken from `before` and indexes all three states, so they must belong to the same
  // game.
  const int p = before.currentPlayer;
  const QString name = QString::fromStdString(before.players[p].name);
  QString move;
  for (int i = 1; i <= before.options.chitsPerHand; ++i) {
    const Chit& was = before.players[p].hand[i];
    const Chit& now = placed.players[p].hand[i];
    // Finds the slot that held a chit, playable or blocked, and holds none after the placement.
    // The first such slot decides the sentence.
    if (!(was.inHand || was.blocked) || now.inHand || now.blocked) continue;
    const std::optional<QPoint> square = playedSquare(before, placed);
    // A chit that left the hand without a newly played square was discarded.
    if (!square) {
      move = was.isBlank() ? tr("%1 discarded a blank chit").arg(name)
                           : tr("%1 discarded %2").arg(name, BoardView::chitLabel(was));
      break;
    }
    const QString where = BoardView::squareLabel(square->x(), square->y());
    move = tr("%1 placed %2").arg(name, where);
    const int code = placed.code(square->x(), square->y());
    QStringList done;
    for (int k = 1; k <= companyCount; ++k) {
      if (!before.companies[k].open() && placed.companies[k].open())
        done << tr("founded %1").arg(company(k));
      if (before.companies[k].open() && !placed.companies[k].open() && isCompany(code))
        done << tr("merged %1 into %2").arg(company(k), company(code));
    }
    // Growth is told only when nothing was founded or merged, as those already explain the company
    // on the square.
    if (done.isEmpty() && isCompany(code)) done << tr("grew %1").arg(company(code));
    if (!done.isEmpty()) move = tr("%1 and %2").arg(move, done.join(tr(", ")));
    break;
  }
  if (move.isEmpty()) move = tr("%1 passed").arg(name);

  QStringList trades;
  for (int k = 1; k <= companyCount; ++k) {
    // Measured from `placed`, so share changes made by the placement itself are not told as
    // trades. From 5 to 3 shares gives -2, told as "sold 2".
    const int change = after.players[p].shares[k] - placed.players[p].shares[k];
    if (change > 0) trades << tr("bought %1 %2").arg(change).arg(company(k));
    if (change < 0) trades << tr("sold %1 %2").arg(-change).arg(company(k));
  }
  if (trades.isEmpty()) return move;
  return tr("%1; %2").arg(move, trades.join(tr(", ")));
}

QString Announcer::humanTurnText(const GameState& s) {
  if (s.noGame || s.current().isComputer) return {};
  const QString name = QString::fromStdString(s.current().name);
  return s.placedThisTurn ? tr("%1, your turn: buy shares or end the turn").arg(name)
                          : tr("%1, your turn: place a chit").arg(name);
}

QString Announcer::mergerText(const MergerReport& report) {
  return tr("Merger: %1 into %2, which survives")
      .arg(QString::fromStdString(report.firstCompanyName),
           QString::fromStdString(report.secondCompanyName));
}

QString Announcer::gameOverText(const std::vector<GameOverLine>& lines) {
  QStringList first;
  // Several lines may have rank 1: Ann and Bob give "Ann, Bob share first place".
  for (const GameOverLine& line : lines) {
    if (line.rank == 1) first << QString::fromStdString(line.name);
  }
  if (first.isEmpty()) return tr("Game over");
  if (first.size() == 1) return tr("Game over: %1 wins").arg(first.front());
  return tr("Game over: %1 share first place").arg(first.join(tr(", ")));
}

}  // namespace ardovance::ui
