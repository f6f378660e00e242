#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <vector>

#include "Contrast.h"

namespace {

QColor Plain(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TColor FromQColor(const QColor& color) {
  return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
         static_cast<TColor>(color.blue()) << 16;
}

struct TSystemColor {
  TColor Color;
  QPalette::ColorRole Role;
  QRgb Standard;
  // The fixed colours drawn on it, or that it is drawn on.
  std::vector<TColor> Partners;
};

// The address columns of the code, dump and stack views.
constexpr TColor AddressColumn = 0xFFDFB5;

const TSystemColor SystemColors[] = {
    // The communication log and the source text: black, red and navy text.
    {clWindow, QPalette::Base, qRgb(0xFF, 0xFF, 0xFF), {clBlack, clRed, clNavy}},
    // The views' text on their white ground and address columns.
    {clWindowText, QPalette::Text, qRgb(0x00, 0x00, 0x00), {clWhite, AddressColumn}},
    // The cursor line, in the view's white.
    {clHighlight, QPalette::Highlight, qRgb(0x00, 0x78, 0xD7), {clWhite}},
    // The trace view: black, red and grey lines.
    {clBtnFace, QPalette::Button, qRgb(0xF0, 0xF0, 0xF0), {clBlack, clRed, clGray}},
};

const TSystemColor* FindSystemColor(TColor color) {
  const auto found = std::find_if(std::begin(SystemColors), std::end(SystemColors),
                                  [color](const TSystemColor& system) { return system.Color == color; });
  return found == std::end(SystemColors) ? nullptr : found;
}

}  // namespace

QColor StandardColor(TColor color) {
  const TSystemColor* found = FindSystemColor(color);
  return found ? QColor::fromRgb(found->Standard) : Plain(color);
}

QColor ToQColor(TColor color) {
  if (!(color & clSystemColor)) return Plain(color);
  const TSystemColor* found = FindSystemColor(color);
  if (!found) return QGuiApplication::palette().color(QPalette::Text);
  const QColor themed = QGuiApplication::palette().color(QPalette::Active, found->Role);
  const bool legible = std::all_of(found->Partners.begin(), found->Partners.end(), [&themed](TColor partner) {
    return ContrastRatio(themed, Plain(partner)) >= LegibleContrast;
  });
  return legible ? themed : QColor::fromRgb(found->Standard);
}

TColor LegibleOn(TColor ink, TColor ground) {
  const QColor grounds[] = {ToQColor(ground)};
  const QColor drawn = ToQColor(ink);
  const QColor shade = LegibleShade(drawn, grounds);
  return shade == drawn ? ink : FromQColor(shade);
}
