/*
 * Makes the board, the hand and the text panels usable by keyboard and readable by screen readers.
 * BoardGrid and HandRow lie over the BoardView, keep a cursor, and pass Return or Space to the
 * view's onDoubleClick as a point, so keys and mouse share one path. The accessible classes hold
 * no game data: they ask these widgets, which read the view's state at that moment. Changes go out
 * through announce(), whose child numbers must match the order in which child() counts.
 */
#include "ui/board_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "engine/decision_aids.h"
#include "engine/squares.h"
#include "ui/board_view.h"
#include "ui/focus_mark.h"

namespace ardovance::ui {

namespace {

// Keys of the number pad carry a modifier of their own, which is masked out so that they work like
// the others. With Ctrl, Alt or Shift held the key is not plain.
bool plainKey(const QKeyEvent* event) {
  return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool activationKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// A point of the view that the double click's hit-test takes for this slot.
std::optional<QPoint> pointOnSlot(const Layout& layout, int slot) {
  // Tries the pixels along the middle line of the chit's rectangle from left to right until the
  // layout's own hit-test names this slot. An empty rectangle runs no step and gives no point.
  const QRect rect = layout.handChitRect(slot);
  const int y = rect.center().y();
  for (int x = rect.left(); x <= rect.right(); ++x) {
    if (layout.handSlotAt({x, y}) == slot) return QPoint(x, y);
  }
  return std::nullopt;
}

// The watcher sits in a static local, made at its first use, so setAnnouncementWatcher() and
// announce() share one object whatever is called first.
AnnouncementWatcher& watcher() {
  static AnnouncementWatcher watching;
  return watching;
}

void announce(QObject* object, QAccessible::Event type, int child = -1) {
  // With neither an assistive tool nor a watcher there is nobody to tell, and the event is not
  // built. A watcher alone is enough to go on.
  if (!QAccessible::isActive() && !watcher()) return;
  QAccessibleEvent event(object, type);
  // A child of -1 leaves the event about the widget itself; 0 and up name one of its children.
  if (child >= 0) event.setChild(child);
  if (watcher()) watcher()(event);
  QAccessible::updateAccessibility(&event);
}

// Accessible interfaces

// A square or a chit: a child with no children of its own, named by the
// widget that holds it, which it follows while that widget lives.
template <typename Owner>
class OwnedItem : public QAccessibleInterface {
 public:
  // These items exist as interfaces without a QObject behind them, so Qt cannot find them by
  // object. They are registered by hand and looked up by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return m_owner.isNull() ? nullptr : m_owner->window()->windowHandle();
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(m_owner.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  explicit OwnedItem(Owner* owner) : m_owner(owner) {}
  // Becomes null when the widget is destroyed, while a screen reader may still hold the item;
  // isValid() in the derived classes tests it before the widget is used.
  QPointer<Owner> m_owner;
};

class SquareCell;

// Presents the grid as a table whose squares are numbered row by row. A square's interface is made
// when first asked for and then kept, so repeated questions get the same object.
class BoardTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardTable(BoardGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  // Registering a cell hands it to Qt's accessibility cache, which knows nothing of this table.
  // The table therefore deletes its cells by id, or they would outlast it.
  ~BoardTable() override {
    for (const QAccessible::Id id : std::as_const(m_cells))
      QAccessible::deleteAccessibleInterface(id);
  }

  BoardGrid* grid() const { return static_cast<BoardGrid*>(widget()); }

  // The result is a bare pointer, so the cast to the exact base has to happen here: with two base
  // classes, the table part does not start where the object does.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return BoardGrid::tr("Board");
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return grid()->columns() * grid()->rows(); }
  QAccessibleInterface* child(int index) const override {
    const int columns = grid()->columns();
    if (index < 0 || index >= childCount() || columns <= 0) return nullptr;
    // The reverse of indexOfChild(): with 12 columns, index 27 is row 2, column 3.
    return cellAt(index / columns, index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = grid()->mapFromGlobal(QPoint(x, y));
    const Layout& layout = grid()->view().boardLayout();
    // Negative points are refused before the division, which rounds toward zero and would put -5
    // in the first row or column. The size test keeps a board not yet laid out from dividing by
    // zero. Points past the last square are refused by cellAt().
    if (layout.squareWidth() <= 0 || layout.squareHeight() <= 0 || point.x() < 0 || point.y() < 0)
      return nullptr;
    return cellAt(point.y() / layout.squareHeight(), point.x() / layout.squareWidth());
  }
  QAccessibleInterface* focusChild() const override {
    if (!grid()->hasFocus()) return nullptr;
    return cellAt(grid()->cursorRow(), grid()->cursorColumn());
  }

  // Table
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  // Counted from 0: column 4 is "E", and row 4 below is "5".
  QString columnDescription(int column) const override {
    return QString(QLatin1Char(static_cast<char>('A' + column)));
  }
  int columnCount() const override { return grid()->columns(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QString rowDescription(int row) const override { return QString::number(row + 1); }
  int rowCount() const override { return grid()->rows(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  mutable QHash<int, QAccessible::Id> m_cells;  // by column * maxRows + row
};

// One square, fixed by its column and row. Its name, place and state are worked out at each
// question, so it needs no update when the game changes.
class SquareCell : public OwnedItem<BoardGrid>, public QAccessibleTableCellInterface {
 public:
  SquareCell(BoardGrid* grid, int column, int row)
      : OwnedItem(grid), m_column(column), m_row(row) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  // Cells stay in the table's cache when the board shrinks. Those outside it turn invalid, and
  // count again if a larger board comes back.
  bool isValid() const override {
    return !m_owner.isNull() && m_column < m_owner->columns() && m_row < m_owner->rows();
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return m_owner->squareName(m_column, m_row);
    // In the words of the square's tooltip, and turned off with it.
    if (t == QAccessible::Description && m_owner->view().tipsShown())
      return QString::fromStdString(squareTip(m_owner->view().state(), m_column, m_row));
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    // The layout gives the square in the view's coordinates, so the view, not the grid, maps it to
    // the screen.
    const QRect square = m_owner->view().boardLayout().squareRect(m_column, m_row);
    return {m_owner->view().mapToGlobal(square.topLeft()), square.size()};
  }
  // Orca reads the whole row of a table cell at each Up and Down; a square
  // is read alone, with its place in the table still known.
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    if (isValid() && m_owner->hasFocus() && m_owner->cursorColumn() == m_column &&
        m_owner->cursorRow() == m_row) {
      state.focused = true;
    }
    if (!isValid()) state.invisible = true;
    return state;
  }

  // Table cell
  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return m_column; }
  int rowIndex() const override { return m_row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  int m_column;
  int m_row;
};

QAccessibleInterface* BoardTable::cellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= grid()->rows() || column >= grid()->columns()) return nullptr;
  // Built with maxRows and not the current number of rows, so a square keeps its key when the
  // board changes size and two squares do not share one.
  const int key = column * maxRows + row;
  auto found = m_cells.constFind(key);
  if (found != m_cells.constEnd()) return QAccessible::accessibleInterface(*found);
  // The cell is registered at once and only its id is kept. Later calls take the branch above and
  // fetch the same cell by that id.
  auto* cell = new SquareCell(grid(), column, row);
  m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

int BoardTable::indexOfChild(const QAccessibleInterface* child) const {
  // The interface getter is not const, hence the const_cast; nothing is changed through it.
  auto* cell =
      child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
  // Comparing parents by pointer works because Qt keeps one interface for each widget, so a cell
  // of this grid leads back to this very object.
  if (cell == nullptr || child->parent() != this) return -1;
  return cell->rowIndex() * grid()->columns() + cell->columnIndex();
}

class HandChit;

// Presents the hand as a list of buttons. Slots count from 1 and children from 0, so slot 3 is
// child 2; each crossing between the two has to add or take off 1.
class HandList : public QAccessibleWidget {
 public:
  explicit HandList(HandRow* hand) : QAccessibleWidget(hand, QAccessible::List) {}
  ~HandList() override {
    for (const QAccessible::Id id : std::as_const(m_chits))
      QAccessible::deleteAccessibleInterface(id);
  }
  HandRow* hand() const { return static_cast<HandRow*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return HandRow::tr("Hand");
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return hand()->chitCount(); }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override {
    // The hit-test works in the view's coordinates, so the point is mapped through the view and
    // not through the hand widget.
    const QPoint point = hand()->view().mapFromGlobal(QPoint(x, y));
    const int slot = hand()->view().boardLayout().handSlotAt(point);
    return slot >= 1 && slot <= childCount() ? child(slot - 1) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // With the hand not shown there is no child to name, and the focus stays with the list itself.
    if (!hand()->hasFocus() || hand()->chitCount() == 0) return nullptr;
    return child(hand()->focusedSlot() - 1);
  }

 private:
  mutable QHash<int, QAccessible::Id> m_chits;  // by slot
};

class HandChit : public OwnedItem<HandRow>, public QAccessibleActionInterface {
 public:
  HandChit(HandRow* hand, int slot) : OwnedItem(hand), m_slot(slot) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  // chitCount() is 0 while the chits are hidden or a computer moves, so a chit interface kept from
  // earlier then gives no name, tip or place.
  bool isValid() const override { return !m_owner.isNull() && m_slot <= m_owner->chitCount(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return m_owner->chitName(m_slot);
    // What the chit would do, in the words of its tooltip, and turned off with it.
    if (t == QAccessible::Description && m_owner->view().tipsShown()) {
      const GameState& s = m_owner->view().state();
      return QString::fromStdString(chitTip(s, s.current().hand[m_slot]));
    }
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect chit = m_owner->view().boardLayout().handChitRect(m_slot);
    return {m_owner->view().mapToGlobal(chit.topLeft()), chit.size()};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    if (!isValid()) {
      state.invisible = true;
      return state;
    }
    if (m_owner->hasFocus() && m_owner->focusedSlot() == m_slot) state.focused = true;
    // A chit held back from play is read as a greyed button, yet it keeps its name and can still
    // take the focus.
    if (!m_owner->view().state().current().hand[m_slot].inHand) state.disabled = true;
    return state;
  }

  // Action: pressing the button places the chit.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    // Takes the same way as the Return key, so the view's double click handler decides what comes
    // of it, also for a chit shown as disabled.
    if (name == pressAction() && isValid()) m_owner->place(m_slot);
  }
  // Must name the keys that activationKey() accepts, as a screen reader tells them to the player.
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Return"), QStringLiteral("Space")};
    return {};
  }

  int slot() const { return m_slot; }

 private:
  int m_slot;
};

QAccessibleInterface* HandList::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  const int slot = index + 1;
  auto found = m_chits.constFind(slot);
  if (found != m_chits.constEnd()) return QAccessible::accessibleInterface(*found);
  auto* chit = new HandChit(hand(), slot);
  m_chits.insert(slot, QAccessible::registerAccessibleInterface(chit));
  return chit;
}

int HandList::indexOfChild(const QAccessibleInterface* child) const {
  // The role test guards the static_cast below: an item is taken for a HandChit because it is a
  // button of this list. A change of HandChit::role() has to be made here too.
  if (child == nullptr || child->parent() != this || child->role() != QAccessible::Button)
    return -1;
  const int slot = static_cast<const HandChit*>(child)->slot();
  return slot <= childCount() ? slot - 1 : -1;
}

// The panel's current text is given as the name, the part a screen reader reads first, and the
// widget's own accessible name moves to the description.
class PanelAccessible : public QAccessibleWidget {
 public:
  explicit PanelAccessible(PanelText* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<PanelText*>(widget())->text();
    if (t == QAccessible::Description) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

// The casts rest on the class name alone, so each string must be the full name of the class that
// its branch casts to.
QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("ardovance::ui::BoardGrid"))
    return new BoardTable(static_cast<BoardGrid*>(object));
  if (className == QLatin1String("ardovance::ui::HandRow"))
    return new HandList(static_cast<HandRow*>(object));
  if (className == QLatin1String("ardovance::ui::PanelText"))
    return new PanelAccessible(static_cast<PanelText*>(object));
  return nullptr;
}

// Over the view, letting the mouse through to it.
void overlay(QWidget* widget) {
  // Without this a click would land on the overlay instead of the view. The next attribute leaves
  // the background unpainted, so the view stays visible beneath.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->setAttribute(Qt::WA_NoSystemBackground);
}

}  // namespace

// An empty function ends the watching, since announce() tests the watcher before it calls it.
void setAnnouncementWatcher(AnnouncementWatcher watching) { watcher() = std::move(watching); }

void installBoardAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(boardFactory);
    return true;
  }();
  (void)installed;
}

// Board

BoardGrid::BoardGrid(BoardView& view) : QWidget(&view), m_view(view) {
  overlay(this);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(tr("Board"));
}

int BoardGrid::columns() const { return m_view.state().options.columnCount; }

int BoardGrid::rows() const { return m_view.state().options.rowCount; }

QString BoardGrid::squareName(int column, int row) const {
  const GameState& s = m_view.state();
  const QString name = BoardView::squareLabel(column, row) + QStringLiteral(", ");
  // The order of the tests matters: what lies on the square comes first, then a discarded square,
  // and only an open square is asked whether a chit could still be played there.
  const int code = s.code(column, row);
  if (isCompany(code)) return name + QString::fromUtf8(companyTable[code].longName);
  if (code == unincorporated) return name + tr("unincorporated");
  if (s.pool.squareStatus[column][row] == squareDiscarded) return name + tr("discarded");
  // A chit here would found a ninth company: it is held back from every hand.
  const bool allOpen = std::all_of(s.companies.begin() + 1, s.companies.end(),
                                   [](const Company& company) { return company.open(); });
  if (!s.noGame && allOpen && adjoiningCompanyOf(s, column, row) == unincorporated &&
      canFound(s, column, row)) {
    return name + tr("not playable");
  }
  return name + tr("empty");
}

void BoardGrid::setCursor(int column, int row) {
  // At an edge the cursor stays where it is: column -1 becomes 0, equals the old column, and the
  // call ends without repaint or speech. The inner max() keeps the upper bound from falling below
  // 0 on an empty board, which std::clamp does not allow.
  column = std::clamp(column, 0, std::max(columns() - 1, 0));
  row = std::clamp(row, 0, std::max(rows() - 1, 0));
  if (column == m_column && row == m_row) return;
  // Taken before the cursor moves, so that the mark can be wiped from the old square as well as
  // drawn on the new one.
  const QRect old = m_view.boardLayout().squareRect(m_column, m_row);
  m_column = column;
  m_row = row;
  update(old);
  update(m_view.boardLayout().squareRect(m_column, m_row));
  if (hasFocus()) announceCursor();
}

void BoardGrid::announceCursor() {
  // The same count as BoardTable::child(): row 2, column 3 of 12 columns is child 27.
  announce(this, QAccessible::Focus, m_row * columns() + m_column);
}

void BoardGrid::squareChanged(int column, int row) {
  if (column < 0 || row < 0 || column >= columns() || row >= rows()) return;
  announce(this, QAccessible::NameChanged, row * columns() + column);
}

void BoardGrid::boardChanged() {
  // Passing the cursor its own position clamps it to the new size; if it still fits, nothing is
  // repainted or spoken here.
  setCursor(m_column, m_row);  // kept on a smaller board
  announce(this, QAccessible::ObjectReorder);
  update();
}

void BoardGrid::activate() {
  if (!m_view.onDoubleClick) return;
  // The centre of the square stands in for the mouse, so a key press is judged by the same handler
  // as a double click there.
  m_view.onDoubleClick(m_view.boardLayout().squareRect(m_column, m_row).center());
}

void BoardGrid::keyPressEvent(QKeyEvent* event) {
  if (!plainKey(event)) {
    // The base class leaves the key unaccepted, so it travels on to the parent widget.
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
      setCursor(m_column - 1, m_row);
      break;
    case Qt::Key_Right:
      setCursor(m_column + 1, m_row);
      break;
    case Qt::Key_Up:
      setCursor(m_column, m_row - 1);
      break;
    case Qt::Key_Down:
      setCursor(m_column, m_row + 1);
      break;
    case Qt::Key_Home:
      setCursor(0, m_row);
      break;
    case Qt::Key_End:
      setCursor(columns() - 1, m_row);
      break;
    default:
      if (!activationKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
      }
      activate();
  }
  event->accept();
}

void BoardGrid::paintEvent(QPaintEvent*) {
  if (!hasFocus() || m_view.state().drawingSuspended) return;
  QPainter painter(this);
  paintFocusMark(painter, m_view.boardLayout().squareRect(m_column, m_row));
}

// The widget's own focus event follows this one; the square's comes after it,
// so that a screen reader speaks the square and not only the board.
void BoardGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update(m_view.boardLayout().squareRect(m_column, m_row));
  announceCursor();
  // The focus is tested again because it may have moved on before the timer fires. With `this` as
  // context, the call is dropped if the grid is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) announceCursor();
  });
}

void BoardGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update(m_view.boardLayout().squareRect(m_column, m_row));
}

// Hand

HandRow::HandRow(BoardView& view) : QWidget(&view), m_view(view) {
  overlay(this);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(tr("Hand"));
}

// The one place that decides whether the hand may be read out. At 0 the list has no children,
// chits turn invalid and chit announcements stop.
int HandRow::chitCount() const {
  const GameState& s = m_view.state();
  if (s.chitsHidden || s.current().isComputer) return 0;
  return s.options.chitsPerHand;
}

QString HandRow::chitName(int slot) const {
  const GameState& s = m_view.state();
  // Only the slot number is tested here, not whether the hand is shown; HandChit tests that by
  // isValid() before it asks. A result reads "chit 2, E5, playable".
  if (slot < 1 || slot > s.options.chitsPerHand) return {};
  const Chit& chit = s.current().hand[slot];
  const QString label = chit.isBlank() ? tr("blank") : BoardView::chitLabel(chit);
  return tr("chit %1, %2, %3")
      .arg(slot)
      .arg(label, chit.inHand ? tr("playable") : tr("not playable"));
}

void HandRow::setFocusedSlot(int slot) {
  slot = std::clamp(slot, 1, std::max(m_view.state().options.chitsPerHand, 1));
  if (slot == m_slot) return;
  // The layout speaks in the view's coordinates and update() in the widget's own: with the hand at
  // (500, 300), a chit at (510, 320) is repainted at (10, 20).
  const QRect old = m_view.boardLayout().handChitRect(m_slot).translated(-pos());
  m_slot = slot;
  update(old);
  update(m_view.boardLayout().handChitRect(m_slot).translated(-pos()));
  if (hasFocus()) announceSlot();
}

void HandRow::announceSlot() {
  if (chitCount() > 0) announce(this, QAccessible::Focus, m_slot - 1);
}

void HandRow::chitChanged(int slot) {
  if (slot >= 1 && slot <= chitCount()) announce(this, QAccessible::NameChanged, slot - 1);
}

void HandRow::handChanged() {
  const int slotCount = std::max(m_view.state().options.chitsPerHand, 1);
  // Set directly and not through setFocusedSlot(), which would announce a focus move before the
  // list is reported as changed.
  if (m_slot > slotCount) m_slot = slotCount;
  announce(this, QAccessible::ObjectReorder);
  // The slots stay the same when chits are replaced, so each shown one is also reported as
  // renamed.
  for (int slot = 1; slot <= chitCount(); ++slot) chitChanged(slot);
  update();
}

void HandRow::place(int slot) {
  if (!m_view.onDoubleClick) return;
  // When no pixel of the slot passes the hit-test, nothing is sent and the press has no effect.
  if (const auto point = pointOnSlot(m_view.boardLayout(), slot)) m_view.onDoubleClick(*point);
}

void HandRow::keyPressEvent(QKeyEvent* event) {
  if (!plainKey(event)) {
    QWidget::keyPressEvent(event);
    return;
  }
  // At least 1, since with a length of 0 Up and Down would not move at all.
  const int rowLength = std::max(m_view.boardLayout().handRowLength(), 1);
  const int slotCount = m_view.state().options.chitsPerHand;
  switch (event->key()) {
    case Qt::Key_Left:
      setFocusedSlot(m_slot - 1);
      break;
    case Qt::Key_Right:
      setFocusedSlot(m_slot + 1);
      break;
    case Qt::Key_Up:
      // Up and Down move only if the target slot exists. With rows of 3 and 6 slots, Down goes
      // from 2 to 5 and does nothing at 5; clamping would slide sideways to 6.
      if (m_slot > rowLength) setFocusedSlot(m_slot - rowLength);
      break;
    case Qt::Key_Down:
      if (m_slot + rowLength <= slotCount) setFocusedSlot(m_slot + rowLength);
      break;
    case Qt::Key_Home:
      setFocusedSlot(1);
      break;
    case Qt::Key_End:
      setFocusedSlot(slotCount);
      break;
    default:
      if (!activationKey(event->key())) {
        QWidget::keyPressEvent(event);
        return;
      }
      place(m_slot);
  }
  event->accept();
}

void HandRow::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  QPainter painter(this);
  if (chitCount() == 0) {
    // The hand is not shown: the mark goes round its whole area.
    paintFocusMark(painter, rect());
    return;
  }
  paintFocusMark(painter, m_view.boardLayout().handChitRect(m_slot).translated(-pos()));
}

void HandRow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The whole widget is repainted, because the mark may go round one chit or round the entire
  // area.
  update();
  announceSlot();
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) announceSlot();
  });
}

void HandRow::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// Panels

PanelText::PanelText(const QString& name, std::function<QString()> text, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)) {
  overlay(this);
  setAccessibleName(name);
}

// The panel holds a function and not a string, so the event carries no text; it tells the screen
// reader to ask for the name again.
void PanelText::changed() { announce(this, QAccessible::NameChanged); }

}  // namespace ardovance::ui
