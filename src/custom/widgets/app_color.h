/*
 * Holds shared colours as 0xAARRGGBB; fromRgba() keeps the alpha byte, which QColor's QRgb
 * constructor ignores and lightPrimaryColor needs.
 */
#pragma once

#include <QColor>

// The brand colours.
namespace AppColor {
inline const QColor primaryColor = QColor::fromRgba(0xFF0635D1);
inline const QColor grey = QColor::fromRgba(0xFF535862);
inline const QColor bgcolor = QColor::fromRgba(0xFFF5F7FA);
inline const QColor navbackgroundColor = QColor::fromRgba(0xFFF0F4FF);
inline const QColor lightPrimaryColor = QColor::fromRgba(0x80E1E6FB);  // 0xE1E6FB at 50 %
inline const QColor lightgrey = QColor::fromRgba(0xFFE9EAEB);
}  // namespace AppColor
