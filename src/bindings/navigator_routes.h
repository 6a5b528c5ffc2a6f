/*
 * Declares the page-moving interface as carried out on the window's navigator. It has no fields,
 * so the stack, the current route and its arguments are read from the navigator at the time of
 * each call.
 */
#pragma once

#include "platform/page_routes.h"

// Page moves through the window's navigator; pages named by view are built by the view catalog.
class NavigatorRoutes final : public PageRoutes {
public:
    void toNamed(const QString& name, const QVariant& arguments) override;
    void offAllNamed(const QString& name, const QVariant& arguments) override;
    void pushView(const QString& viewName, const std::any& argument) override;
    QCoro::Task<QVariant> pushViewForResult(QString viewName, std::any argument) override;
    bool back(const QVariant& result) override;
    QString currentRoute() const override;
    QVariant arguments() const override;
    // The number given here names one page on the stack; isOpen() and closePage() take such a
    // number.
    int currentEntry() const override;
    bool isOpen(int entry) const override;
    bool closePage(int entry, const QVariant& result) override;
    QMetaObject::Connection whenChanged(QObject* context, std::function<void()> changed) override;
    void openSection(const QString& name) override;
    bool backTo(const QString& name) override;
    QStringList routeStack() const override;
    QList<int> scopesAbove(int keep) const override;
};
