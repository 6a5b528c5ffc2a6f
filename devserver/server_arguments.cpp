/*
 * Scans the command line for one option and removes each occurrence, so that the parser run
 * afterwards never meets it. Of several, the last sets the size.
 */
#include "server_arguments.h"

bool takeLargeCatalogueOption(QStringList& arguments, DemoState::Options& options, QString* error) {
    static const QString kName = QStringLiteral("--large-catalogue");
    for (qsizetype i = 1; i < arguments.size();) {
        const QString& arg = arguments.at(i);
        // Whatever follows "--" is a plain argument and stays.
        if (arg == QLatin1String("--")) break;
        const bool bare = arg == kName;
        const bool sized = arg.startsWith(kName + u'=');
        if (!bare && !sized) {
            ++i;
            continue;
        }
        qint64 size = DemoState::kDefaultLargeCatalogueSize;
        if (sized) {
            bool ok = false;
            // An empty size, as in "--large-catalogue=", fails the conversion too.
            size = arg.section(u'=', 1).toLongLong(&ok);
            if (!ok || size < 1) {
                if (error) *error = QStringLiteral("--large-catalogue takes a number of products from 1: %1").arg(arg);
                return false;
            }
        }
        options.largeCatalogue = true;
        options.largeCatalogueSize = size;
        // No step forward here: the next argument has just moved into position i.
        arguments.removeAt(i);
    }
    return true;
}
