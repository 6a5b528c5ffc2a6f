#pragma once

#include <QWidget>

class PosBody;

// The tablet layout of the point of sale.
class PosTablet : public QWidget {
    Q_OBJECT
public:
    explicit PosTablet(QWidget* parent = nullptr);
    PosBody* body() const { return m_body; }

private:
    PosBody* m_body;
};
