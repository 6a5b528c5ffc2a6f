#include "platform/page_routes.h"

#include "platform/port_slot.h"

namespace {

class Nowhere final : public PageRoutes {
public:
    void toNamed(const QString&, const QVariant&) override {}
    void offAllNamed(const QString&, const QVariant&) override {}
    void pushView(const QString&, const std::any&) override {}
    QCoro::Task<QVariant> pushViewForResult(QString, std::any) override { co_return QVariant(); }
    bool back(const QVariant&) override { return false; }
    QString currentRoute() const override { return {}; }
    QVariant arguments() const override { return {}; }
    int currentEntry() const override { return 0; }
    bool isOpen(int) const override { return false; }
    bool closePage(int, const QVariant&) override { return false; }
    void openSection(const QString&) override {}
    bool backTo(const QString&) override { return false; }
    QStringList routeStack() const override { return {}; }
    QList<int> scopesAbove(int) const override { return {}; }
    void watchStack(QObject*, std::function<void()>) override {}
};

}  // namespace

PageRoutes& PageRoutes::get() {
    return PortSlot<PageRoutes, Nowhere>::get();
}

void PageRoutes::install(std::unique_ptr<PageRoutes> routes) {
    PortSlot<PageRoutes, Nowhere>::install(std::move(routes));
}
