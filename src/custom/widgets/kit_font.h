#pragma once

#include <QFont>
#include <QString>

// Fonts of the control kit. The bundled web fonts register each weight as a family of its own
// ("Inter Medium", "Inter SemiBold"), so asking "Inter" for a medium weight would only give the
// regular face: these helpers ask for the weight's own family first and fall back to the base
// family (and then the system's) with the weight set.
namespace KitFont {
QFont inter(double pixelSize, QFont::Weight weight = QFont::Normal);
QFont plexSans(double pixelSize, QFont::Weight weight = QFont::Normal);
// The same for any family that follows the "<family> <weight name>" naming.
QFont make(const QString& family, double pixelSize, QFont::Weight weight);
}  // namespace KitFont
