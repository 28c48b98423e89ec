// The graph of shares held, by company: a separate top-level window with one
// stacked bar per company and one colour per player. Its Totals/Percentages
// choice belongs to GraphWindowHost, so it holds for the whole run even while
// the window is closed.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

#include "engine/game_state.h"

class QAction;

namespace ardovance::ui {

enum class GraphMode : std::uint8_t { Totals, Percentages };

// What the graph charts: copies of the players' names and holdings, taken at
// each refresh.
struct GraphData {
  int playerCount = 0;
  std::array<QString, maxPlayers + 1> names;
  std::array<std::array<std::int32_t, companyCount + 1>, maxPlayers + 1> shares{};

  static GraphData fromState(const GameState& state);
};

class GraphWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `mode` and `marks` are the host's and outlive the window.
  GraphWindow(GraphMode& mode, const GameState& state, const bool* marks = nullptr);

  // Takes the players' current holdings and repaints.
  void refresh(const GameState& state);

  GraphMode mode() const { return m_mode; }
  QWidget* chart() const { return m_chart; }
  const GraphData& data() const { return m_data; }

  // What a screen reader reads for the chart: its name, and each company's
  // holdings in the mode shown ("Imperial: Ann 10, Bob 30").
  QString chartName() const;
  QString chartFigures() const;

  static QColor playerColour(int player);
  // Short company labels under the bars, 1..8.
  static QString companyLabel(int company);

 private:
  void setMode(GraphMode mode);
  void chartChanged();

  GraphMode& m_mode;
  GraphData m_data;
  QWidget* m_chart = nullptr;
  QAction* m_percentages = nullptr;
  QAction* m_totals = nullptr;
};

// Owns the one graph window and its mode for the life of the program: the
// Show Graph command opens or raises it, the engine's graph refreshes update
// it while it is open.
class GraphWindowHost {
 public:
  GraphWindowHost() = default;
  GraphWindowHost(const GraphWindowHost&) = delete;
  GraphWindowHost& operator=(const GraphWindowHost&) = delete;
  // The window goes with the program.
  ~GraphWindowHost();

  // Opens the window on the current holdings, or refreshes it, then brings it
  // forward with the keyboard focus.
  void showOrRaise(const GameState& state);
  // Refreshes the window if it is open; does nothing otherwise.
  void refresh(const GameState& state);
  // Backings behind names whose colour does not read on the legend, and
  // hatching that tells apart bars of like colours.
  void setMarksShown(bool shown);
  bool marksShown() const { return m_marks; }

  bool isOpen() const { return !m_window.isNull(); }
  GraphWindow* window() const { return m_window.data(); }
  GraphMode mode() const { return m_mode; }

 private:
  GraphMode m_mode = GraphMode::Totals;
  bool m_marks = true;
  QPointer<GraphWindow> m_window;
};

}  // namespace ardovance::ui
