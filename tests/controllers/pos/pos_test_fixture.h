#pragma once

// A point of sale over a small catalogue on the local server, signed in as the demo admin.

#include "controllers/pos/pos_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonObject>

namespace PosTestData {

inline QJsonObject product(qint64 id, const QString& name, const QString& category, double price,
                           const QJsonValue& barcode, const QJsonValue& quantity = 10) {
    return QJsonObject{{"id", id},
                       {"itemName", name},
                       {"category", category},
                       {"images", QJsonArray()},
                       {"unitPrice", QString::number(price, 'f', 2)},
                       {"purchasePrice", "1.00"},
                       {"barcode", barcode},
                       {"quantity", quantity},
                       {"minLevel", 2},
                       {"company_id", 1},
                       {"isActive", 1}};
}

// Five products: two share a barcode, one has none, one category text differs from its
// category's name only in case and blanks. The server lists the newest first, so they are
// stored in reverse to reach the client in the order 1 to 5.
inline QJsonArray products() {
    QJsonArray stored;
    const QJsonArray listed{
        product(1, "Coca-Cola 50cl", "Beverages", 300, "5449000000996"),
        product(2, "Fanta Orange", " beverages ", 75, "5449000011527"),
        product(3, "Rice 10kg", "Groceries", 10.5, QJsonValue::Null, QJsonValue::Null),
        product(4, "Cola Nut", "Snacks", 149.5, "ABC-123", 0),
        product(5, "Sugar", "Groceries", 900, "5449000000996"),
    };
    for (qsizetype i = listed.size() - 1; i >= 0; --i) stored.append(listed.at(i));
    return stored;
}

// The row of a product in the server's store.
inline qsizetype storedRow(const DemoState& s, qint64 id) {
    for (qsizetype i = 0; i < s.catalogue.products.size(); ++i)
        if (s.catalogue.products.at(i).toObject().value("id").toInteger() == id) return i;
    return -1;
}

inline QJsonObject category(qint64 id, const QString& name, bool active) {
    return QJsonObject{
        {"id", id}, {"name", name}, {"status", active ? "active" : "inactive"}, {"company_id", 1}};
}

inline QJsonArray categories() {
    return QJsonArray{category(10, "Beverages", true), category(11, "Groceries", true),
                      category(12, "Snacks", false)};
}

}  // namespace PosTestData

class PosFixture {
public:
    PosFixture() {
        env.server()->withState([](DemoState& s) {
            s.catalogue.products = PosTestData::products();
            s.catalogue.categories = PosTestData::categories();
            return 0;
        });
        env.signInAs(DemoState::kAdminEmail);
        pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        loaded = waitUntil([this] {
            return !pos->isLoading() && !pos->isCategoriesLoading() &&
                   pos->products().size() == 5 && pos->categories().size() == 3;
        });
    }

    const Product& productById(const QString& id) const {
        for (const Product& p : pos->products())
            if (p.id == id) return p;
        qFatal("no product %s", qPrintable(id));
    }

    // Gives the stored product `id` the values in `fields` on the server, then reloads the till's
    // products.
    void changeStored(qint64 id, const QJsonObject& fields) {
        env.server()->withState([&](DemoState& s) {
            const qsizetype row = PosTestData::storedRow(s, id);
            QJsonObject p = s.catalogue.products.at(row).toObject();
            for (auto field = fields.begin(); field != fields.end(); ++field)
                p.insert(field.key(), field.value());
            s.catalogue.products.replace(row, p);
            return 0;
        });
        awaitTask(pos->fetchProducts());
    }

    // "id x quantity" per cart line, in order.
    QStringList cartLines() const {
        QStringList out;
        for (const CartItem& line : pos->cartItems())
            out << QStringLiteral("%1x%2").arg(line.product.id).arg(line.quantity);
        return out;
    }

    QList<LoggedRequest> requestsTo(const QString& path) const {
        QList<LoggedRequest> out;
        for (const LoggedRequest& r : env.server()->requests())
            if (r.path == path) out << r;
        return out;
    }

    TestEnv env{true};
    PosController* pos = nullptr;
    bool loaded = false;
};
