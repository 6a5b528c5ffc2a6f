#include "controllers/inventory/product_image_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

QString ProductImagePaths::normalize(const QString& path) {
    const QString trimmed = path.trimmed();
    // toLocalFile() also decodes percent escapes, so "%20" becomes a blank as in the real file
    // name.
    if (trimmed.startsWith("file:///"_L1, Qt::CaseInsensitive))
        return QDir::toNativeSeparators(QUrl(trimmed).toLocalFile());
    return trimmed;
}

bool ProductImagePaths::isAllowedImage(const QString& path) {
    QString last = path;
    last.replace(u'\\', u'/');
    last = last.section(u'/', -1);
    // The last dot counts: "Front.View.PNG" gives ".png" and is allowed, while a name without a
    // dot is refused.
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot < 0) return false;
    const QString ext = last.mid(dot).toLower();
    return ext == ".jpg"_L1 || ext == ".jpeg"_L1 || ext == ".png"_L1;
}

bool ProductImagePaths::isUrl(const QString& text) {
    return text.startsWith("http://"_L1) || text.startsWith("https://"_L1);
}

bool ProductImagePaths::localFileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QStringList ProductImagePaths::sanitize(const QStringList& paths) {
    QStringList out;
    for (const QString& raw : paths) {
        const QString p = normalize(raw);
        // The disk is asked last, after the tests on the text alone. Order and duplicates of
        // `paths` are kept.
        if (isUrl(p) || !isAllowedImage(p) || !localFileExists(p)) continue;
        out.append(p);
    }
    return out;
}

void ProductImagePaths::split(const QStringList& images, QStringList* addresses,
                              QStringList* files) {
    for (const QString& entry : images) {
        const QString text = entry.trimmed();
        if (text.isEmpty()) continue;
        if (isUrl(text)) {
            addresses->append(text);
            continue;
        }
        const QString path = normalize(text);
        if (localFileExists(path) && isAllowedImage(path)) files->append(path);
    }
}
