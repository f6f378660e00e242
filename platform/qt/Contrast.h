#pragma once
#include <QColor>

#include <span>

// The least contrast at which text or a mark can still be read on what it is
// painted on.
constexpr double LegibleContrast = 3.0;

// Contrast of two colours by their relative luminance, as accessibility
// guidelines measure it: 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// ink itself when it contrasts at least LegibleContrast with every ground;
// otherwise the shade of it mixed least toward black or toward white that
// contrasts at least wanted (LegibleContrast or more) with each, or black or
// white, whichever contrasts more, when none does.
QColor LegibleShade(const QColor& ink, std::span<const QColor> grounds, double wanted = LegibleContrast);
