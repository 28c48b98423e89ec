// The client area below the menu bar: the board, the hand, both panels, with
// the ribbon as a child along the bottom. It paints only in paint events,
// from the game state it is given, and only what the paint rectangle needs.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

#include "engine/game.h"
#include "engine/game_state.h"
#include "ui/artwork.h"
#include "ui/layout.h"
#include "ui/placement_marks.h"

namespace ardovance::ui {

class Ribbon;
class BoardGrid;
class HandRow;
class PanelText;

class BoardView : public QWidget {
  Q_OBJECT

 public:
  BoardView(const GameState& state, QWidget* parent = nullptr);

  // RecalcLayout: sizes, the label font and every square image from the
  // current client size and the board and hand sizes of the state.
  void recalcLayout();
  const Layout& boardLayout() const { return m_layout; }
  const QFont& labelFont() const { return m_font; }
  int textHeight() const { return m_textHeight; }
  const Artwork& artwork() const { return m_artwork; }
  Ribbon* ribbon() const { return m_ribbon; }
  const GameState& state() const { return m_state; }
  // The keyboard's and screen readers' board, hand and panels.
  BoardGrid* grid() const { return m_grid; }
  HandRow* hand() const { return m_hand; }
  PanelText* companyPanelText() const { return m_companyText; }
  PanelText* playerPanelText() const { return m_playerText; }

  // The redraws the engine asks for, each an update of its own rectangle.
  void updateSquare(int column, int row);
  void updateHandChit(int slot);
  void updateHandArea();
  void updatePlayerPanel();
  void updateCompanyPanel();
  // Repaints the player panel and the hand when they no longer show the game
  // as it stands: an ending the engine makes without asking for a redraw.
  void refreshPanels();

  // The squares outlined as placed since the viewer last moved, drawn over
  // the square images; repaints only the squares whose outline comes or goes.
  void setMarkedSquares(const SquareSet& squares);
  const SquareSet& markedSquares() const { return m_marked; }
  // The outline: a bright ring with a dark line inside it, so that one of the
  // two stands out on every square and around it.
  static QColor markColour() { return {255, 140, 0}; }
  static QColor markEdgeColour() { return {0, 0, 0}; }

  // The hint's outlines: a hand slot and a board square (either may be
  // absent), shown only while the turn and half turn they were given in go on.
  struct HintMarks {
    TurnStamp givenIn;
    bool placed = false;
    int slot = 0;     // 0: no chit outlined
    int column = -1;  // -1: no square outlined
    int row = -1;
  };
  void setHintMarks(const std::optional<HintMarks>& marks);
  const std::optional<HintMarks>& hintMarks() const { return m_hint; }
  // Whether the hint outlines still belong to the game as it stands.
  bool hintCurrent() const;
  static QColor hintColour() { return {0, 200, 255}; }

  // The tooltips of the board's squares, the company emblems and the hand's
  // chits; while one is shown for a chit, the square it names is outlined.
  void setTipsShown(bool shown);
  bool tipsShown() const { return m_tipsShown; }
  // The square outlined for the chit under the mouse, if any.
  std::optional<QPoint> tipSquare() const { return m_tipSquare; }
  static QColor tipColour() { return {255, 230, 0}; }

  // Called with the client point of a double click (board or hand).
  std::function<void(QPoint)> onDoubleClick;
  // The left button's press, moves while it is down, and release, with
  // client points (outside the view too while the button is held).
  std::function<void(QPoint)> onPress;
  std::function<void(QPoint)> onDragMove;
  std::function<void(QPoint)> onRelease;

  // The image of a dragged hand chit, drawn over everything at `topLeft`;
  // moving or hiding it repaints what lay under it.
  void showDragImage(const Chit& chit, QPoint topLeft);
  void hideDragImage();
  bool dragImageShown() const { return !m_dragImage.isNull(); }
  QRect dragImageRect() const;

  // The panel colour, which is also the window's background.
  static QColor panelColour() { return {192, 192, 192}; }
  // What the view is drawn on and the company panel's text: the panel colour
  // and black, or under a dark desktop palette that palette's own colours.
  QColor backgroundColour() const;
  QColor panelTextColour() const;

  // The texts drawn, for tests.
  static QString squareLabel(int column, int row);
  static QString chitLabel(const Chit& chit);
  QStringList playerPanelLines() const;
  // A line in place of the phase while another seat of a table on the
  // network is to move ("Waiting for Bob..."); empty for none.
  void setPlayerPanelNote(const QString& note);
  // The player panel's lines, one a line, when one of them does not fit the
  // panel whole and is drawn narrowed or cut; empty when all fit. It is the
  // panel's tooltip.
  QString playerPanelToolTip() const;
  QString companyLines(int company) const;
  // The company panel read aloud: its title, then each open company.
  QString companyPanelReading() const;

 protected:
  bool event(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintSquare(QPainter& painter, int column, int row) const;
  static void paintMark(QPainter& painter, const QRect& square,
                        const QColor& colour = markColour());
  void paintHandChit(QPainter& painter, int slot) const;
  void paintChit(QPainter& painter, const QRect& rect, const Chit& chit, bool playable) const;
  void renderDragImage();
  void paintCompanyPanel(QPainter& painter) const;
  void paintPlayerPanel(QPainter& painter);
  QRect playerPanelTextArea() const;
  bool handShown() const;
  // The tooltip at a client point and the rectangle it holds for; empty
  // where there is none. A hand chit's also names the slot.
  struct Tip {
    QString text;
    QRect rect;
    int slot = 0;
  };
  Tip tipAt(QPoint point) const;
  void setTipSlot(int slot);

  const GameState& m_state;
  Artwork m_artwork;
  Layout m_layout;
  QFont m_font;
  int m_textHeight = 10;
  qreal m_artworkRatio = 1.0;  // the pixel ratio the artwork was last drawn at
  QPixmap m_playerInfo;        // rendered once per panel size and pixel ratio
  QString m_panelNote;
  QStringList m_panelPainted;  // the player panel's lines as last painted
  bool m_handPainted = false;  // whether the hand was shown when last painted
  QPixmap m_dragImage;         // null while no chit is dragged
  QPoint m_dragAt;
  Chit m_dragChit;
  Ribbon* m_ribbon = nullptr;
  BoardGrid* m_grid = nullptr;
  HandRow* m_hand = nullptr;
  PanelText* m_companyText = nullptr;
  PanelText* m_playerText = nullptr;
  SquareSet m_marked;
  std::optional<HintMarks> m_hint;
  bool m_tipsShown = true;
  int m_tipSlot = 0;
  std::optional<QPoint> m_tipSquare;
};

}  // namespace ardovance::ui
