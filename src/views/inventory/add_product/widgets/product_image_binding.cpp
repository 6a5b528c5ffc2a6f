/*
 * Connects an image box with the controller in both directions: imagesChanged redraws the box from
 * the controller's lists, and the box's signals call the controller. The press handlers do not
 * touch the picture themselves; it changes with the next imagesChanged. Connections end with the
 * box, and a guarded pointer covers a controller that is destroyed first.
 */
#include "views/inventory/add_product/widgets/product_image_binding.h"

#include "controllers/inventory/add_product_controller.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QPointer>

namespace ProductImageBinding {

void bindAdd(ProductImageBox* box, AddProductController* controller) {
    QPointer<AddProductController> c(controller);
    const auto refresh = [box, c] {
        if (!c) return;
        if (c->images().isEmpty())
            box->showEmpty();
        else
            box->showImage(c->images().first(), false);
    };
    // The signal reports only later changes, so images the controller already has are shown here.
    refresh();
    QObject::connect(controller, &AddProductController::imagesChanged, box, refresh);
    QObject::connect(box, &ProductImageBox::clicked, box, [c] {
        if (c) c->pickImages();
    });
    QObject::connect(box, &ProductImageBox::replaceClicked, box, [c] {
        if (c) c->replaceImage();
    });
    QObject::connect(box, &ProductImageBox::closeClicked, box, [c] {
        if (c) c->clearImages();
    });
}

void bindEdit(ProductImageBox* box, AddProductController* controller) {
    QPointer<AddProductController> c(controller);
    const auto refresh = [box, c] {
        if (!c) return;
        // Only the first entry of each list counts, and a blank one counts as none: a new entry of
        // spaces falls through to the stored picture.
        const QString local = c->newImages().isEmpty() ? QString() : c->newImages().first().trimmed();
        const QString stored = c->remoteImages().isEmpty() ? QString() : c->remoteImages().first().trimmed();
        if (!local.isEmpty()) {
            // The box remembers this flag from one picture to the next, so both picture branches
            // set it.
            box->setCloseVisible(true);
            box->showImage(local, false);
        } else if (!stored.isEmpty()) {
            box->setCloseVisible(false);
            box->showImage(stored, AddProductController::isUrl(stored));
        } else {
            box->showEmpty();
        }
    };
    refresh();
    QObject::connect(controller, &AddProductController::imagesChanged, box, refresh);
    QObject::connect(box, &ProductImageBox::clicked, box, [c] {
        if (c) c->pickNewImage();
    });
    QObject::connect(box, &ProductImageBox::replaceClicked, box, [c] {
        if (c) c->pickNewImage();
    });
    QObject::connect(box, &ProductImageBox::closeClicked, box, [c] {
        if (c) c->clearNewImages();
    });
}

}  // namespace ProductImageBinding
