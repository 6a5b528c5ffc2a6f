#pragma once

#include <QString>
#include <QStringList>

// Loads the bundled web fonts (IBM Plex Sans, Inter, Urbanist) from the fonts folder that setup
// fills, and the Material Icons font. A missing font is skipped: text falls back to the system's.
class FontLoader {
public:
    static inline const QString kPlexSans = QStringLiteral("IBM Plex Sans");
    static inline const QString kInter = QStringLiteral("Inter");
    static inline const QString kUrbanist = QStringLiteral("Urbanist");
    static inline const QString kMaterialIcons = QStringLiteral("MaterialIcons");
    static inline const QString kMaterialIconsOutlined = QStringLiteral("Material Icons Outlined");
    static inline const QString kMaterialIconsRound = QStringLiteral("Material Icons Round");

    // Returns the families that were loaded.
    static QStringList loadAll();
    static QString fontsDirectory();
};
