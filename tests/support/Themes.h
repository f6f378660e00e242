#pragma once
// The themes users run the program under, as application palettes, and how
// much what is painted stands out from what it is painted on.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <map>
#include <ostream>

#include "Contrast.h"

// A theme by the colours it names; the rest of its palette derives from them.
struct TTheme {
  const char* Name;
  QRgb Window, Button, Base, Text, Highlight, Highlighted;

  QPalette Palette() const {
    QPalette palette{QColor(Button), QColor(Window)};
    palette.setColor(QPalette::Base, Base);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, Text);
    palette.setColor(QPalette::Highlight, Highlight);
    palette.setColor(QPalette::HighlightedText, Highlighted);
    return palette;
  }
};

inline std::ostream& operator<<(std::ostream& out, const TTheme& theme) { return out << theme.Name; }

inline constexpr TTheme Themes[] = {
    // The toolkit's own, as a desktop without a theme shows it.
    {"Light", 0xEFEFEF, 0xEFEFEF, 0xFFFFFF, 0x000000, 0x308CC6, 0xFFFFFF},
    // qt6ct's "darker" and "waves" schemes.
    {"Dark", 0x222020, 0x424245, 0x3D3D3D, 0xFFFFFF, 0x12608A, 0xF9F9F9},
    {"Waves", 0x010B2C, 0x010B2C, 0x010B2C, 0xB0B0B0, 0x302F2E, 0xB0B0B0},
    {"HighContrast", 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xFFFF00, 0x000000},
};

// The application's palette while it lives.
class TThemeGuard {
 public:
  explicit TThemeGuard(const QPalette& palette) : Old(QApplication::palette()) { QApplication::setPalette(palette); }
  ~TThemeGuard() { QApplication::setPalette(Old); }

 private:
  QPalette Old;
};

// How many pixels of area have each colour, those inside skip left out.
inline std::map<QRgb, int> Colours(const QImage& picture, const QRect& area, const QRect& skip = {}) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (picture.rect().contains(x, y) && !skip.contains(x, y)) ++counts[picture.pixel(x, y)];
  return counts;
}

inline QColor Commonest(const std::map<QRgb, int>& colours) {
  const auto most = std::max_element(colours.begin(), colours.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == colours.end() ? QColor() : QColor::fromRgb(most->first);
}

// How much the colour of colours that stands out most from ground stands out.
inline double InkContrast(const std::map<QRgb, int>& colours, const QColor& ground) {
  double most = 1.0;
  for (const auto& [rgb, count] : colours) most = std::max(most, ContrastRatio(QColor::fromRgb(rgb), ground));
  return most;
}

