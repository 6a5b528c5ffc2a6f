#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The reads of one list and of its rows, numbered in the order they were sent. Their answers
// come back in any order (a slow answer on a busy machine), and an answer to a read sent before
// the one already shown is older than what is shown:
// - a list answer older than the list shown is dropped;
// - a row's answer older than the list or the row shown is dropped;
// - a list answer shown over rows read again (or found gone) after that list's read was sent
//   leaves those rows as the later reads found them.
class ReadOrder {
public:
    // Numbers a read of the whole list about to be sent.
    quint64 sendList() { return m_listSent = ++m_sent; }
    // Numbers a read of one row about to be sent (or a row learnt from a save's answer).
    quint64 sendRow() { return m_rowSent = ++m_sent; }
    // Whether a row was read since the last list read was sent: a list read already on its way
    // may be older than that row's, and is not one to wait for in place of a new one.
    bool rowReadSinceList() const { return m_rowSent > m_listSent; }
    // Whether `read` is the last list read sent.
    bool isLastListSent(quint64 read) const { return read == m_listSent; }

    // Whether the list answer to `read` is to be shown; when it is, it is the list shown from now
    // on. Call rowsReadAfter(read) first: what it names is forgotten here.
    bool showList(quint64 read);
    // Whether the answer to `read` of row `key` is to be shown; when it is, it is that row's
    // newest from now on.
    bool showRow(const QString& key, quint64 read);
    // The rows shown from reads sent after list read `read`.
    QStringList rowsReadAfter(quint64 read) const;

private:
    quint64 m_sent = 0;
    quint64 m_listSent = 0;
    quint64 m_rowSent = 0;
    quint64 m_listShown = 0;
    QHash<QString, quint64> m_rowsShown;  // rows shown from reads after the list shown
};
