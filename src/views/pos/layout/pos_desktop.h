#pragma once

#include <QWidget>

class PosBody;

// The desktop layout of the point of sale.
class PosDesktop : public QWidget {
    Q_OBJECT
public:
    explicit PosDesktop(QWidget* parent = nullptr);
    PosBody* body() const { return m_body; }

private:
    PosBody* m_body;
};
