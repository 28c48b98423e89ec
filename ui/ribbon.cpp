#include "ui/ribbon.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/actions.h"
#include "ui/contrast.h"
#include "ui/focus_mark.h"

namespace ardovance::ui {

namespace {

// Room the button's frame keeps around its text.
constexpr int buttonTextMargin = 2;
constexpr int buttonSideMargin = 4;
constexpr int smallestButtonFont = 6;
constexpr int focusBand = 1;  // each of the focus mark's two bands, round a button

// A button whose focus the style's faint frame alone would not show: the
// ribbon draws a mark round it, outside its face so the label stays whole.
class RibbonButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QPushButton::focusInEvent(event);
    parentWidget()->update(geometry().adjusted(-8, -8, 8, 8));
  }
  void focusOutEvent(QFocusEvent* event) override {
    QPushButton::focusOutEvent(event);
    parentWidget()->update(geometry().adjusted(-8, -8, 8, 8));
  }
};

}  // namespace

Ribbon::Ribbon(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RibbonWindowX"));
  const std::array<QString, buttonCount> startTexts = {tr("&End"), tr("&Disc."), tr("&Buy/Sell"),
                                                       tr("H&ide Chits")};
  for (int i = 0; i < buttonCount; ++i) {
    auto* button = new RibbonButton(this);
    button->setObjectName(QLatin1String(buttonNames[i]));
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab, never taken by a click
    button->setAutoDefault(false);
    button->setGeometry(1, 1, 25, 25);
    m_buttons[i] = button;
    setButtonText(static_cast<Button>(i), startTexts[i]);
    connect(button, &QPushButton::clicked, this, [this, i] {
      Q_EMIT clicked(static_cast<Button>(i));
      if (m_actions[i] != nullptr) Actions::run(m_actions[i]);
    });
  }
}

void Ribbon::setButtonText(Button which, const QString& text) {
  QPushButton* button = m_buttons[which];
  button->setText(text);
  // setText binds the mnemonic as a shortcut; the window's accelerator owns it.
  button->setShortcut(QKeySequence());
  fitButtonFont(which);
}

void Ribbon::setChitsHidden(bool chitsHidden) {
  setButtonText(HideView, chitsHidden ? tr("V&iew Chits") : tr("H&ide Chits"));
}

// Each label as large as its button's height allows, and smaller where a
// narrow window would cut it off.
void Ribbon::fitButtonFont(Button which) {
  QPushButton* button = m_buttons[which];
  const QRect rect = button->geometry();
  QFont font = this->font();
  int pixels = std::max(rect.height() - 2 * buttonTextMargin, smallestButtonFont);
  QString shown = button->text();
  shown.remove(QLatin1Char('&'));
  const int room = rect.width() - 2 * buttonSideMargin;
  for (; pixels > smallestButtonFont; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(shown) <= room) break;
  }
  font.setPixelSize(pixels);
  button->setFont(font);
}

void Ribbon::place(const Layout& layout) {
  setGeometry(layout.ribbonRect());
  for (int i = 0; i < buttonCount; ++i) {
    m_buttons[i]->setGeometry(layout.ribbonButtonRect(i));
    fitButtonFont(static_cast<Button>(i));
  }
  update();
}

void Ribbon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Grey under a light palette; under a dark one, the desktop's own colours.
  const QColor window = palette().color(QPalette::Window);
  const bool dark = isDarkBackground(window);
  painter.setPen(dark ? palette().color(QPalette::Mid) : QColor(Qt::white));
  painter.setBrush(dark ? window : QColor(192, 192, 192));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // As the style does, only once the keyboard has moved the focus: the
  // button the window opens on is not marked until the first Tab.
  if (!QWidget::window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
  for (int i = 0; i < buttonCount; ++i) {
    if (m_buttons[i]->hasFocus()) {
      paintFocusMark(painter, focusMarkRect(static_cast<Button>(i)), focusBand);
    }
  }
}

QRect Ribbon::focusMarkRect(Button which) const {
  const int ring = 2 * focusBand;
  QRect mark = m_buttons[which]->geometry().adjusted(-ring, -ring, ring, ring);
  // The ribbon hangs below the view's edge: keep the mark's foot in sight.
  if (parentWidget() != nullptr)
    mark.setBottom(std::min(mark.bottom(), parentWidget()->height() - y() - 1));
  return mark;
}

void Ribbon::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) update();
}

}  // namespace ardovance::ui
