#pragma once

#include "views/settings/widgets/settings_card.h"

#include <QList>
#include <QPair>
#include <QStringList>

class ElidedLabel;

// A card of details under its heading, laid out `columns` to a row: each a small grey label above
// its value on one line (cut with an ellipsis, the whole value on hover).
class DetailGrid : public SettingsCard {
    Q_OBJECT
public:
    DetailGrid(const QString& heading, const QStringList& labels, int columns, int gap,
               const QFont& valueFont, QWidget* parent = nullptr);

    void setValue(const QString& label, const QString& value);
    QString value(const QString& label) const;
    // The labels row by row, as they are laid out.
    QList<QStringList> rows() const { return m_rows; }

private:
    QList<QPair<QString, ElidedLabel*>> m_values;
    QList<QStringList> m_rows;
};
