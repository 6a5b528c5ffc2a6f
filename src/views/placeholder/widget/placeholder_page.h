#pragma once

#include <QWidget>

// A page titled with its route name, for pages that are not built yet. The pages behind the
// role guard show it inside the main page frame (drawer and header); the others plainly.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& routeName, QWidget* parent = nullptr);
    QString routeName() const { return m_route; }

private:
    QString m_route;
};
