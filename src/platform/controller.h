#pragma once

#include <QObject>

// Base of the feature controllers kept in the Registry. onInit runs when the controller is
// registered (or, for a lazy registration, when it is first looked up); onClose runs when the
// registry lets it go (its route left the navigation stack, or it was removed).
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void onInit() {}
    virtual void onClose() {}
};
