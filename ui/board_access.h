// The keyboard and screen readers' way into the painted board view: the board
// as a table of squares with a square cursor, the hand as a row of chit
// buttons, each panel as a line of text. Each is a child of the view laid over
// its own area; the mouse goes through to the view beneath, which still does
// all the painting but for the focus mark.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QAccessibleEvent;

namespace ardovance::ui {

class BoardView;

// The board's squares. Arrows move the square cursor; Enter (or Space) on it
// does what a double click on that square does: trade shares on its company.
class BoardGrid : public QWidget {
  Q_OBJECT

 public:
  explicit BoardGrid(BoardView& view);

  BoardView& view() const { return m_view; }
  int columns() const;
  int rows() const;
  int cursorColumn() const { return m_column; }
  int cursorRow() const { return m_row; }
  void setCursor(int column, int row);
  // "C7, Imperial Oil and Gas", "C7, empty", "C7, discarded", "C7, not
  // playable" (a chit there would found a ninth company), "C7, unincorporated".
  QString squareName(int column, int row) const;
  // A square's picture or its meaning changed.
  void squareChanged(int column, int row);
  // Every square may have changed (a new game, a load, a new board size).
  void boardChanged();
  void activate();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void announceCursor();
  BoardView& m_view;
  int m_column = 0;
  int m_row = 0;
};

// The current player's hand. Left and Right step through the chits, Up and
// Down between the two rows; Enter or Space places the focused chit as a
// double click on it does. While the hand is not shown it lists no chit.
class HandRow : public QWidget {
  Q_OBJECT

 public:
  explicit HandRow(BoardView& view);

  BoardView& view() const { return m_view; }
  // The chits listed: every hand slot while the hand is shown, else none.
  int chitCount() const;
  int focusedSlot() const { return m_slot; }
  void setFocusedSlot(int slot);
  // "chit 3, E5, playable" / "chit 3, E5, not playable"; a blank is "blank".
  QString chitName(int slot) const;
  void chitChanged(int slot);
  void handChanged();
  // Places the chit of `slot` as a double click on it does.
  void place(int slot);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void announceSlot();
  BoardView& m_view;
  int m_slot = 1;
};

// One panel's lines, read as one text; a change is announced.
class PanelText : public QWidget {
  Q_OBJECT

 public:
  PanelText(const QString& name, std::function<QString()> text, QWidget* parent);
  QString text() const { return m_text(); }
  void changed();

 private:
  std::function<QString()> m_text;
};

// Sees every change announced to screen readers; without an assistive
// technology running Qt drops the announcements, so tests watch them here.
using AnnouncementWatcher = std::function<void(QAccessibleEvent&)>;
void setAnnouncementWatcher(AnnouncementWatcher watching);

// Hands the views' accessible interfaces to Qt; installed once.
void installBoardAccessibility();

}  // namespace ardovance::ui
