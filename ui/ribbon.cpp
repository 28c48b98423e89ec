#include "ui/ribbon.h"

#include <QPainter>

namespace ardovance::ui {

namespace {

const std::array<QString, Ribbon::buttonCount> startTexts = {
    QStringLiteral("&End"), QStringLiteral("&Disc."), QStringLiteral("&Buy/Sell"),
    QStringLiteral("H&ide Chits")};

// Room the button's frame keeps around its text.
constexpr int buttonTextMargin = 2;
constexpr int smallestButtonFont = 8;

}  // namespace

Ribbon::Ribbon(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RibbonWindowX"));
  for (int i = 0; i < buttonCount; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::number(buttonIds[i]));
    button->setFocusPolicy(Qt::NoFocus);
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
}

void Ribbon::setChitsHidden(bool chitsHidden) {
  setButtonText(HideView,
                chitsHidden ? QStringLiteral("V&iew Chits") : QStringLiteral("H&ide Chits"));
}

void Ribbon::place(const Layout& layout) {
  setGeometry(layout.ribbonRect());
  QFont font = this->font();
  const int buttonHeight = layout.ribbonButtonRect(0).height();
  font.setPixelSize(std::max(buttonHeight - 2 * buttonTextMargin, smallestButtonFont));
  for (int i = 0; i < buttonCount; ++i) {
    m_buttons[i]->setFont(font);
    m_buttons[i]->setGeometry(layout.ribbonButtonRect(i));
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
