#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// One password rule: a check in the accent colour and dark text once met, an empty grey circle
// and light grey text before.
class RuleRow : public QWidget {
    Q_OBJECT
public:
    RuleRow(const QString& text, const QColor& accent, QWidget* parent = nullptr);
    void setMet(bool met);
    bool isMet() const { return m_met; }
    QString text() const;

private:
    QColor m_accent;
    QLabel* m_icon;
    QLabel* m_text;
    bool m_met = true;
};
