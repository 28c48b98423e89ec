// How well one colour reads on another: the ratio of their relative
// luminances, from 1 (the same) to 21 (black on white).
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace ardovance::ui {

// The least ratio at which ordinary text reads comfortably.
constexpr double legibleContrast = 4.5;

inline double relativeLuminance(const QColor& colour) {
  auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black or white, whichever reads better against `colour`.
inline QColor mostContrasting(const QColor& colour) {
  return contrastRatio(colour, Qt::black) >= contrastRatio(colour, Qt::white) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

// A background too dark for black text: the desktop's palette is a dark one.
inline bool isDarkBackground(const QColor& background) {
  return contrastRatio(Qt::black, background) < legibleContrast;
}

// `preferred` where it reads on `background`, else black or white.
inline QColor legibleOn(const QColor& background, const QColor& preferred) {
  return contrastRatio(preferred, background) >= legibleContrast ? preferred
                                                                 : mostContrasting(background);
}

}  // namespace ardovance::ui
