/*
 * Sorts image paths into the form's three lists. Paths are normalized before they are checked or
 * stored, so later comparisons and uploads see one spelling.
 */
#include "controllers/inventory/product_form_images.h"

#include "controllers/inventory/product_image_paths.h"

ProductFormImages::Taken ProductFormImages::take(const QString& path, bool editing,
                                                 bool skipTaken) {
    const QString p = ProductImagePaths::normalize(path);
    if (p.isEmpty() || !ProductImagePaths::localFileExists(p)) return Taken::Skipped;
    if (!ProductImagePaths::isAllowedImage(p)) return Taken::NotAllowed;
    // The comparison is exact and made on the normalized path, so another letter case counts as
    // another file.
    if (skipTaken && m_images.contains(p)) return Taken::Skipped;
    m_images.append(p);
    if (editing) m_newImages.append(p);
    return Taken::Added;
}

void ProductFormImages::loadStored(const QStringList& stored) {
    // The stored and upload lists are rebuilt from nothing, so opening a second product does not
    // carry over the first one's images; m_images is left alone.
    m_remoteImages.clear();
    m_newImages.clear();
    for (const QString& entry : stored) {
        const QString text = entry.trimmed();
        if (text.isEmpty()) continue;
        if (ProductImagePaths::isUrl(text)) {
            m_remoteImages.append(text);
            continue;
        }
        const QString path = ProductImagePaths::normalize(text);
        if (ProductImagePaths::localFileExists(path) && ProductImagePaths::isAllowedImage(path))
            m_newImages.append(path);
    }
}

void ProductFormImages::clear() {
    m_images.clear();
    m_remoteImages.clear();
    m_newImages.clear();
}
