#include "ui/ribbon.h"

#include <QFontMetrics>
#include <QPainter>

namespace ardovance::ui {

namespace {

// Room the button's frame keeps around its text.
constexpr int buttonTextMargin = 2;
constexpr int buttonSideMargin = 4;
constexpr int smallestButtonFont = 6;

}  // namespace

Ribbon::Ribbon(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RibbonWindowX"));
  const std::array<QString, buttonCount> startTexts = {tr("&End"), tr("&Disc."), tr("&Buy/Sell"),
                                                       tr("H&ide Chits")};
  for (int i = 0; i < buttonCount; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(buttonNames[i]));
    button->setFocusPolicy(Qt::TabFocus);  // reached by Tab, never taken by a click
    button->setAutoDefault(false);
    button->setGeometry(1, 1, 25, 25);
    m_buttons[i] = button;
    setButtonText(static_cast<Button>(i), startTexts[i]);
    connect(button, &QPushButton::clicked, this,
            [this, i] { Q_EMIT clicked(static_cast<Button>(i)); });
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
  painter.setPen(Qt::white);
  painter.setBrush(QColor(192, 192, 192));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ardovance::ui
