#pragma once

#include <QPointer>
#include <QWidget>

class AddProductController;
class QVBoxLayout;

// Base of the layouts of the add, edit and update-stock pages. It finds the registered form
// controller (or registers one for the page), builds the layout's body over it and, once the
// first frame is drawn, runs the layout's start. The start runs again whenever the page comes
// back on top, so that a page under another product page picks its own mode up again. When the
// controller is discarded while the page is still open, the body is built afresh over a new one
// the next time the page shows.
class ProductFormLayout : public QWidget {
    Q_OBJECT
public:
    AddProductController* controller() const;

protected:
    explicit ProductFormLayout(QWidget* parent = nullptr);

    // Derived constructors call this once.
    void build();
    virtual QWidget* buildBody(AddProductController* controller) = 0;
    // `afterBuild`: the body was just built; otherwise the page came back on top.
    virtual void onStart(AddProductController* /*controller*/, bool /*afterBuild*/) {}

    void showEvent(QShowEvent* event) override;

private:
    void scheduleStart(bool afterBuild);

    QPointer<AddProductController> m_controller;
    QPointer<QWidget> m_body;
    QVBoxLayout* m_layout;
    bool m_shown = false;
};
