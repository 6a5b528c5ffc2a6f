#pragma once

#include <QAbstractButton>

// The "Remember Me" checkbox: corners of radius 4 and a thin border; ticked, a pale blue fill
// with a brand-blue border and tick; unticked, empty with a grey border.
class AuthCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit AuthCheckBox(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
