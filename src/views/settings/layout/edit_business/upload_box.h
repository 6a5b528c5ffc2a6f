#pragma once

#include "custom/widgets/picture_box.h"

// The photo box of the edit-business screen: a white box 110 high with a thin blue-grey outline
// and rounded corners. With a photo it shows it whole, centred; with none, or one that cannot be
// loaded, a round badge with a plus above "Add images". A click emits `clicked`.
class UploadBox : public PictureBox {
    Q_OBJECT
public:
    explicit UploadBox(QWidget* parent = nullptr);

    // A picture from the server (an address) or a file picked on this machine.
    void showServerPhoto(const QString& url);
    void showLocalPhoto(const QString& path);
    void showNothing();

private:
    void refresh();
};
