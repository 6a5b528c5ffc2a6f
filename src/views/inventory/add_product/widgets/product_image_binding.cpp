#include "views/inventory/add_product/widgets/product_image_binding.h"

#include "controllers/inventory/add_product_controller.h"
#include "platform/widgets/file_picker.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QPointer>

namespace {
FilePicker::Options replaceOptions() {
    FilePicker::Options o;
    o.title = QStringLiteral("Replace product image");
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                    QStringLiteral("bmp"), QStringLiteral("webp")};
    o.filterLabel = QStringLiteral("Images");
    return o;
}

FilePicker::Options editPickOptions() {
    FilePicker::Options o;
    o.title = QStringLiteral("Select product image");
    o.extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    o.filterLabel = QStringLiteral("Images");
    return o;
}

QCoro::Task<void> replaceAll(QPointer<AddProductController> c) {
    QStringList chosen;
    try {
        chosen = co_await FilePicker::open(replaceOptions());
    } catch (const std::exception&) {
        co_return;
    }
    if (!c || chosen.isEmpty()) co_return;
    c->clearImages();
    c->addImagePath(chosen.first());
}

QCoro::Task<void> replaceNew(QPointer<AddProductController> c) {
    QStringList chosen;
    try {
        chosen = co_await FilePicker::open(editPickOptions());
    } catch (const std::exception&) {
        co_return;
    }
    if (!c || chosen.isEmpty()) co_return;
    c->replaceNewImage(chosen.first());
}
}  // namespace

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
    refresh();
    QObject::connect(controller, &AddProductController::imagesChanged, box, refresh);
    QObject::connect(box, &ProductImageBox::clicked, box, [c] {
        if (c) c->pickImages();
    });
    QObject::connect(box, &ProductImageBox::replaceClicked, box, [c] { replaceAll(c); });
    QObject::connect(box, &ProductImageBox::closeClicked, box, [c] {
        if (c) c->clearImages();
    });
}

void bindEdit(ProductImageBox* box, AddProductController* controller) {
    QPointer<AddProductController> c(controller);
    const auto refresh = [box, c] {
        if (!c) return;
        const QString local = c->newImages().isEmpty() ? QString() : c->newImages().first().trimmed();
        const QString stored = c->remoteImages().isEmpty() ? QString() : c->remoteImages().first().trimmed();
        if (!local.isEmpty()) {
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
    QObject::connect(box, &ProductImageBox::clicked, box, [c] { replaceNew(c); });
    QObject::connect(box, &ProductImageBox::replaceClicked, box, [c] { replaceNew(c); });
    QObject::connect(box, &ProductImageBox::closeClicked, box, [c] {
        if (c) c->clearNewImages();
    });
}

}  // namespace ProductImageBinding
