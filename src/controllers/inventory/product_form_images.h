#pragma once

#include <QString>
#include <QStringList>

// The images of the product form. The add form keeps the files picked (images()); the edit form
// keeps the product's stored images that are addresses (remoteImages(): they stay on the
// server) and the files to upload with the changes (newImages()).
class ProductFormImages {
public:
    enum class Taken {
        Added,
        Skipped,     // no such file, or (when asked) one that is there already
        NotAllowed,  // not a JPG, JPEG or PNG image
    };

    const QStringList& images() const { return m_images; }
    const QStringList& remoteImages() const { return m_remoteImages; }
    const QStringList& newImages() const { return m_newImages; }

    // A file as typed or picked, taken when it exists and is an allowed image; with
    // `skipTaken`, not again. On the edit form (`editing`) it is one to upload too.
    Taken take(const QString& path, bool editing, bool skipTaken);
    // The edit form opens on a product's stored images: the addresses stay stored, the local
    // files that exist and are allowed are uploaded again; the files picked stay.
    void loadStored(const QStringList& stored);
    void clear();
    void clearNew() { m_newImages.clear(); }

private:
    QStringList m_images;
    QStringList m_remoteImages;
    QStringList m_newImages;
};
