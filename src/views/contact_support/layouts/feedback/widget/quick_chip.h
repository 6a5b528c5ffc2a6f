#pragma once

#include <QPushButton>

// A small pill holding an issue type in the primary blue; a tap sends it.
class QuickChip : public QPushButton {
    Q_OBJECT
public:
    explicit QuickChip(const QString& label, QWidget* parent = nullptr);
    QString label() const { return m_label; }

private:
    QString m_label;
};
