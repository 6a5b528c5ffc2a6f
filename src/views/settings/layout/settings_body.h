#pragma once

#include <QWidget>

// The scrolling body of the settings layouts: the title, the tab strip and the body of the
// chosen tab.
class SettingsBody : public QWidget {
    Q_OBJECT
public:
    SettingsBody(QWidget* tabBody, bool showTitle, QWidget* parent = nullptr);
    QWidget* tabBody() const { return m_tabBody; }

private:
    QWidget* m_tabBody;
};
