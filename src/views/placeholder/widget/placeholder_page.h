#pragma once

#include <QWidget>

// A plain page titled with its route name, for pages that are not built yet.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& routeName, QWidget* parent = nullptr);
    QString routeName() const { return m_route; }

private:
    QString m_route;
};
