#include "ui/graph_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QActionGroup>
#include <QMenuBar>
#include <QPainter>
#include <QPolygonF>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/artwork.h"
#include "ui/contrast.h"
#include "ui/dialogs/shown_numbers.h"

namespace ardovance::ui {

namespace {

// Everything is drawn in a 5000 x 5000 space with the origin at the bottom
// left and y growing upward, whatever the window's size.
constexpr int logicalSize = 5000;
constexpr double baseLine = 1000;
constexpr double fullScale = 4750;
constexpr double barHeight = fullScale - baseLine;
constexpr double axisLeft = 450;
constexpr double axisRight = 4500;
constexpr double firstBar = 550;
constexpr double barPitch = 500;
constexpr double barWidth = 450;
constexpr double legendLeft = 250;
constexpr double legendWidth = 4500;
// The labels' font asks for characters this many logical units wide.
constexpr double charWidth = 40;

// The chart itself: it paints from the window's copy of the holdings.
class GraphChart : public QWidget {
 public:
  GraphChart(const GraphData& data, const GraphMode& mode, const bool* marks, QWidget* parent)
      : QWidget(parent), m_data(data), m_mode(mode), m_marks(marks) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(160, 120);
    // Tab reaches the chart, so a screen reader reads its figures.
    setFocusPolicy(Qt::StrongFocus);
  }
  const GraphData& data() const { return m_data; }
  GraphMode mode() const { return m_mode; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const GraphData& m_data;
  const GraphMode& m_mode;
  const bool* m_marks;
};

// The chart as a screen reader has it: named for what it shows, with every
// bar's figures as text.
class ChartAccessible : public QAccessibleWidget {
 public:
  explicit ChartAccessible(QWidget* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
  QString text(QAccessible::Text t) const override {
    const auto* window = qobject_cast<const GraphWindow*>(widget()->window());
    if (window == nullptr) return QAccessibleWidget::text(t);
    if (t == QAccessible::Name) return window->chartName();
    if (t == QAccessible::Description) return window->chartFigures();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  // The chart has no class name of its own to be found by.
  (void)className;
  if (object->objectName() == QLatin1String("graphChart") &&
      qobject_cast<GraphWindow*>(static_cast<QWidget*>(object)->window()) != nullptr)
    return new ChartAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

// The hatching over a player's bars: the later players' colours come close
// to the earlier ones' (dark blue to blue, cyan to green, yellow to green),
// so each of them is hatched its own way.
Qt::BrushStyle hatching(int player) {
  switch (player) {
    case 4:
      return Qt::HorPattern;
    case 5:
      return Qt::VerPattern;
    case 6:
      return Qt::BDiagPattern;
    default:
      return Qt::NoBrush;
  }
}

// A rectangle given by its logical left, top, right and bottom.
QRectF logicalRect(double left, double top, double right, double bottom) {
  return QRectF(QPointF(left, std::min(top, bottom)), QPointF(right, std::max(top, bottom)));
}

// Text is drawn upright in device pixels, in the box a logical rectangle
// covers on screen; a backing, when given, fills the text's own outline first.
void drawText(QPainter& painter, const QRectF& logical, int flags, const QString& text,
              const QColor& backing = QColor()) {
  const QRectF box = painter.combinedTransform().mapRect(logical);
  painter.save();
  painter.setViewTransformEnabled(false);
  if (backing.isValid()) {
    const QRectF outline = painter.boundingRect(box, flags, text).adjusted(-2, 0, 2, 0);
    painter.fillRect(outline.intersected(box), backing);
  }
  painter.drawText(box, flags, text);
  painter.restore();
}

// The widest character of the font's Latin-1 range, in device pixels: the
// legend's whole-character slots are measured in it.
int maxCharWidth(const QFontMetrics& metrics) {
  int widest = 1;
  for (char16_t c = 0x20; c <= 0xff; ++c) {
    if (c >= 0x7f && c < 0xa0) continue;
    widest = std::max(widest, metrics.horizontalAdvance(QChar(c)));
  }
  return widest;
}

void GraphChart::paintEvent(QPaintEvent*) {
  const int n = std::clamp(m_data.playerCount, 0, maxPlayers);
  const double sx = width() / double(logicalSize);
  const double sy = height() / double(logicalSize);

  std::array<std::int64_t, companyCount + 1> total{};
  std::int64_t largest = 0;
  for (int i = 1; i <= companyCount; ++i) {
    for (int j = 1; j <= n; ++j) total[i] += m_data.shares[j][i];
    largest = std::max(largest, total[i]);
  }

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setViewport(0, 0, width(), height());
  painter.setWindow(0, logicalSize, logicalSize, -logicalSize);

  // A serif font that keeps the labels in step with the window's width, but
  // never too small to read nor taller than the legend box.
  const int byWidth = std::max(10, int(std::lround(2 * charWidth * sx)));
  const int byHeight = std::max(10, int(std::lround(300 * sy)));
  QFont font(QStringLiteral("Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(std::min(byWidth, byHeight));
  painter.setFont(font);
  const double maxWidth = maxCharWidth(painter.fontMetrics()) / sx;

  // Black lines and labels on a white legend box, unless the palette's
  // background is too dark for black to read: then its own text colour, and
  // the legend box takes the background too.
  const QColor background = palette().color(QPalette::Base);
  const bool dark = contrastRatio(Qt::black, background) < legibleContrast;
  const QColor ink = dark ? palette().color(QPalette::Text) : QColor(Qt::black);
  const QColor legendFill = dark ? background : QColor(Qt::white);
  QPen pen(ink);
  pen.setCosmetic(true);
  pen.setWidth(std::max(1, int(std::lround(2 * sx))));
  painter.setPen(pen);
  painter.setBrush(legendFill);

  // Frame: full-scale and half-scale lines, the axis and the base line, and
  // the legend box.
  painter.drawLine(QPointF(axisLeft, fullScale), QPointF(axisRight, fullScale));
  painter.drawLine(QPointF(axisLeft, baseLine + barHeight / 2),
                   QPointF(axisRight, baseLine + barHeight / 2));
  painter.drawPolyline(QPolygonF{QPointF(axisLeft, fullScale), QPointF(axisLeft, baseLine),
                                 QPointF(axisRight, baseLine)});
  painter.drawRect(logicalRect(150, 500, 4850, 100));

  // Legend: one slot of whole characters per player, the name in the
  // player's colour. On a dark box, a colour too dark to read there gets a
  // backing of its own.
  if (n > 0) {
    const int chars = int(std::trunc(legendWidth / maxWidth)) / n;
    for (int j = 1; j <= n; ++j) {
      const QColor colour = GraphWindow::playerColour(j);
      painter.setPen(colour);
      const double left = std::trunc(legendLeft + (j - 1) * chars * maxWidth);
      const double right = std::trunc(legendLeft + j * chars * maxWidth);
      const bool marks = m_marks != nullptr && *m_marks;
      const bool backed = (dark || marks) && contrastRatio(colour, legendFill) < legibleContrast;
      drawText(painter, logicalRect(left, 450, right, 150), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("+ ") + m_data.names[j], backed ? mostContrasting(colour) : QColor());
    }
    painter.setPen(pen);
  }

  if (largest == 0) return;

  const bool percent = m_mode == GraphMode::Percentages;
  drawText(painter, logicalRect(50, 4750, 450, 4250),
           Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
           percent ? QStringLiteral("100%") : countShown(largest));

  for (int i = 1; i <= companyCount; ++i) {
    const double d = percent ? double(total[i]) : double(largest);
    const double x = firstBar + barPitch * (i - 1);
    drawText(painter, logicalRect(x, 950, x + barWidth, 100),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, GraphWindow::companyLabel(i));
    if (d == 0) continue;
    double cum = 0;
    for (int j = 1; j <= n; ++j) {
      const double held = m_data.shares[j][i];
      const double bottom = std::trunc(cum * barHeight / d + baseLine);
      const double top = std::trunc((cum + held) / d * barHeight + baseLine);
      painter.setBrush(GraphWindow::playerColour(j));
      if (top == bottom) {
        // Nothing held: a line where the bar would be.
        painter.drawLine(QPointF(x, bottom), QPointF(x + barWidth, bottom));
      } else {
        painter.drawRect(logicalRect(x, top, x + barWidth, bottom));
        if (m_marks != nullptr && *m_marks && hatching(j) != Qt::NoBrush) {
          const QColor colour = GraphWindow::playerColour(j);
          painter.save();
          painter.setPen(Qt::NoPen);
          painter.setBrush(QBrush(mostContrasting(colour), hatching(j)));
          // The pattern in device pixels, so its lines stay a pixel apart.
          painter.setBrushOrigin(0, 0);
          const QRectF bar =
              painter.combinedTransform().mapRect(logicalRect(x, top, x + barWidth, bottom));
          painter.setViewTransformEnabled(false);
          painter.drawRect(bar.adjusted(2, 2, -2, -2));
          painter.restore();
        }
      }
      cum += held;
    }
  }
}

}  // namespace

// GraphData

GraphData GraphData::fromState(const GameState& state) {
  GraphData data;
  data.playerCount = std::clamp(state.playerCount, 0, maxPlayers);
  for (int p = 1; p <= maxPlayers; ++p) {
    data.names[p] = QString::fromStdString(state.players[p].name);
    data.shares[p] = state.players[p].shares;
  }
  return data;
}

// GraphWindow

GraphWindow::GraphWindow(GraphMode& mode, const GameState& state, const bool* marks)
    : QMainWindow(nullptr), m_mode(mode), m_data(GraphData::fromState(state)) {
  setObjectName(QStringLiteral("ArdovanceGraph"));
  setWindowTitle(tr("Shares Held, by Company"));
  setWindowIcon(Artwork::sharesIcon());
  setAttribute(Qt::WA_DeleteOnClose);
  // Closing the main window ends the program even while the graph is open.
  setAttribute(Qt::WA_QuitOnClose, false);

  QMenu* options = menuBar()->addMenu(tr("&Options"));
  m_percentages = options->addAction(tr("&Percentages"));
  m_percentages->setObjectName(QStringLiteral("percentagesItem"));
  m_totals = options->addAction(tr("&Totals"));
  m_totals->setObjectName(QStringLiteral("totalsItem"));
  auto* group = new QActionGroup(this);
  for (QAction* action : {m_percentages, m_totals}) {
    action->setCheckable(true);
    group->addAction(action);
  }
  m_percentages->setChecked(m_mode == GraphMode::Percentages);
  m_totals->setChecked(m_mode == GraphMode::Totals);
  connect(m_percentages, &QAction::triggered, this, [this] { setMode(GraphMode::Percentages); });
  connect(m_totals, &QAction::triggered, this, [this] { setMode(GraphMode::Totals); });

  static const bool accessible = [] {
    QAccessible::installFactory(chartFactory);
    return true;
  }();
  (void)accessible;
  m_chart = new GraphChart(m_data, m_mode, marks, this);
  m_chart->setObjectName(QStringLiteral("graphChart"));
  setCentralWidget(m_chart);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  move(50, 50);
  resize(500, 375);
}

void GraphWindow::refresh(const GameState& state) {
  m_data = GraphData::fromState(state);
  m_chart->update();
  chartChanged();
}

void GraphWindow::chartChanged() {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent named(m_chart, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent described(m_chart, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
}

QString GraphWindow::chartName() const {
  return m_mode == GraphMode::Percentages ? tr("Shares held, by company, in percentages")
                                          : tr("Shares held, by company, in totals");
}

QString GraphWindow::chartFigures() const {
  QStringList bars;
  for (int k = 1; k <= companyCount; ++k) {
    std::int64_t total = 0;
    for (int p = 1; p <= m_data.playerCount; ++p) total += m_data.shares[p][k];
    QStringList held;
    for (int p = 1; p <= m_data.playerCount; ++p) {
      const std::int32_t shares = m_data.shares[p][k];
      if (shares <= 0) continue;
      if (m_mode == GraphMode::Percentages) {
        held << tr("%1 %2%").arg(m_data.names[p]).arg(std::lround(100.0 * shares / total));
      } else {
        held << tr("%1 %2").arg(m_data.names[p]).arg(shares);
      }
    }
    bars << (held.isEmpty() ? tr("%1: none held").arg(companyLabel(k))
                            : tr("%1: %2").arg(companyLabel(k), held.join(tr(", "))));
  }
  return bars.join(tr(". "));
}

void GraphWindow::setMode(GraphMode mode) {
  m_mode = mode;
  m_percentages->setChecked(mode == GraphMode::Percentages);
  m_totals->setChecked(mode == GraphMode::Totals);
  m_chart->update();
  chartChanged();
}

QColor GraphWindow::playerColour(int player) {
  static const QColor colours[maxPlayers + 1] = {
      Qt::black,           QColor(0, 0, 255),   QColor(0, 255, 0), QColor(255, 0, 0),
      QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 0, 160)};
  return player >= 1 && player <= maxPlayers ? colours[player] : colours[0];
}

QString GraphWindow::companyLabel(int company) {
  return isCompany(company) ? QString::fromLatin1(companyTable[company].shortName) : QString();
}

// GraphWindowHost

GraphWindowHost::~GraphWindowHost() { delete m_window.data(); }

void GraphWindowHost::showOrRaise(const GameState& state) {
  if (m_window) {
    m_window->refresh(state);
  } else {
    m_window = new GraphWindow(m_mode, state, &m_marks);
  }
  m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

void GraphWindowHost::setMarksShown(bool shown) {
  m_marks = shown;
  if (m_window) m_window->chart()->update();
}

void GraphWindowHost::refresh(const GameState& state) {
  if (m_window) m_window->refresh(state);
}

}  // namespace ardovance::ui
