// The keyboard focus drawn so that it stands out on any colour: a white band
// with a black one inside it, since every colour is at least 4.5:1 from one
// of the two.
#pragma once

#include <QPainter>
#include <QRect>

namespace ardovance::ui {

void paintFocusMark(QPainter& painter, const QRect& rect, int leastWidth = 2);

// Dialogs open with their first control's focus frame already drawn, as if
// the keyboard had put it there; installed once on the application.
void showFocusInDialogs();

}  // namespace ardovance::ui
