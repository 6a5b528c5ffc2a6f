/*
 * Registers the font files with Qt and returns the family names that text can then ask for.
 * loadAll() first adds each font in the folder that fontsDirectory() picks, then looks for the
 * icon font, and sets up substitutions for names that differ from the family names in the files.
 */
#include "platform/widgets/font_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

// The environment variable wins, then an existing "fonts" folder beside the program, then the path
// fixed at build time, if there is one.
QString FontLoader::fontsDirectory() {
    const QString env = qEnvironmentVariable("OVRA_FONTS_DIR");
    if (!env.isEmpty()) return env;
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
    if (QDir(besideProgram).exists()) return besideProgram;
#ifdef OVRA_FONTS_DIR
    return QStringLiteral(OVRA_FONTS_DIR);
#else
    return besideProgram;
#endif
}

QStringList FontLoader::loadAll() {
    QStringList families;
    const QDir dir(fontsDirectory());
    const QStringList files =
        dir.entryList({QStringLiteral("*.woff"), QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                      QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        if (id >= 0) {
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                if (!families.contains(family)) families << family;
        }
    }
    const QStringList iconFonts{
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
        dir.filePath(QStringLiteral("MaterialIcons-Regular.ttf"))};
    for (const QString& path : iconFonts) {
        if (!QFile::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) continue;
        const QStringList loaded = QFontDatabase::applicationFontFamilies(id);
        if (!loaded.isEmpty()) {
            // Categories store their icons under the family name "MaterialIcons".
            QFont::insertSubstitution(kMaterialIcons, loaded.first());
            families << kMaterialIcons;
        }
        // The first icon file that loads ends the search; a missing or unreadable one lets the
        // next be tried.
        break;
    }
    QFont::insertSubstitution(QStringLiteral("IBMPlexSans"), kPlexSans);
    return families;
}
