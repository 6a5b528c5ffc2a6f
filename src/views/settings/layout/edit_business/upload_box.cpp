/*
 * Sets up a picture box as the photo upload area and switches between its picture and its empty
 * state. The show methods give the image a source or clear it and then refresh; the image's
 * stateChanged signal runs the same refresh, so a load that ends later still updates the box.
 */
#include "views/settings/layout/edit_business/upload_box.h"

#include "custom/widgets/kit_font.h"

namespace {
PictureBox::Look uploadBoxLook() {
    PictureBox::Look look;
    look.height = 110;
    look.radius = 10;
    look.outline = QColor::fromRgb(0xBBCCFF);
    look.imageInset = 1;
    look.emptyInset = 0;
    look.imageRadius = 10;
    look.fit = NetworkImage::Fit::ScaleDown;
    look.badgeSize = 34;
    look.badgeColour = QColor::fromRgb(0x879FEF);
    look.emptySpacing = 8;
    look.title = QStringLiteral("Add images");
    look.titleFont = KitFont::plexSans(13, QFont::Medium);
    look.titleColour = QColor::fromRgb(0x344054);
    return look;
}
}  // namespace

UploadBox::UploadBox(QWidget* parent) : PictureBox(uploadBoxLook(), parent) {
    setObjectName(QStringLiteral("uploadBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    image()->setObjectName(QStringLiteral("uploadBoxImage"));
    emptyState()->setObjectName(QStringLiteral("uploadBoxEmpty"));
    connect(image(), &NetworkImage::stateChanged, this, &UploadBox::refresh);
    refresh();
}

void UploadBox::showServerPhoto(const QString& url) {
    image()->setSource(url);
    refresh();
}

void UploadBox::showLocalPhoto(const QString& path) {
    image()->setLocalFile(path);
    refresh();
}

void UploadBox::showNothing() {
    image()->clear();
    refresh();
}

void UploadBox::refresh() {
    const bool loaded = image()->state() == NetworkImage::State::Loaded;
    const bool loading = image()->state() == NetworkImage::State::Loading;
    // While a photo loads, both parts are hidden, so the badge does not flash up before the
    // picture. Any state other than Loaded or Loading, such as after a clear, brings the empty
    // state back.
    image()->setVisible(loaded);
    emptyState()->setVisible(!loaded && !loading);
}
