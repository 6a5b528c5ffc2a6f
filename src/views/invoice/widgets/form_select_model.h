#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <vector>

// The entries of a drop-down for a list view: each a label shown and the value it stands for,
// in the order given. `setFilter` narrows the rows to the labels holding a text (letter case
// ignored), keeping that order; an empty text shows them all.
//
// Built for catalogues of hundreds of thousands: the labels are folded for matching once, when
// the entries are set, and a filter that extends the previous one looks only among the rows
// the previous one kept.
class FormSelectModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kValueRole = Qt::UserRole + 1;

    struct Entry {
        QString value;
        QString label;
    };

    explicit FormSelectModel(QObject* parent = nullptr);

    void setEntries(const QList<Entry>& entries);
    void setFilter(const QString& text);
    QString filter() const { return m_filter; }
    // The entry of a shown row.
    Entry entryAt(int row) const;
    // The shown row of a value; -1 when it is not shown.
    int rowOf(const QString& value) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Entry> m_entries;
    std::vector<QString> m_folded;  // the labels in lower case, for matching
    std::vector<int> m_shown;       // indexes into m_entries, in order
    QString m_filter;               // folded
};
