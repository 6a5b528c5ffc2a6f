#pragma once

#include <QString>
#include <QStringList>

// The image files a product may carry: local JPG, JPEG and PNG files; server images are addresses.
class ProductImagePaths {
public:
    // A "file:///" address as a local path; anything else trimmed.
    static QString normalize(const QString& path);
    static bool isAllowedImage(const QString& path);
    static bool isUrl(const QString& text);
    static bool localFileExists(const QString& path);
    // The local, existing, allowed images among `paths` (addresses dropped).
    static QStringList sanitize(const QStringList& paths);
    // A stored product's images: its server addresses, and its local files that exist and are
    // allowed (blank entries and other files dropped).
    static void split(const QStringList& images, QStringList* addresses, QStringList* files);
};
