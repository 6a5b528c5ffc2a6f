#pragma once

#include "fuzz_reader.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <cstdint>

// Makes inputs from a small corpus of real answers, the same sequence for the same seed. Most
// inputs keep the JSON shape and change what is in it (values of other types, extreme numbers,
// blank and odd texts, missing, added and repeated members); the rest change bytes, so that
// broken JSON is read too.
class Mutator {
public:
    Mutator(std::uint64_t seed, QList<QByteArray> corpus);

    // The next input: a changed JSON value, or changed bytes.
    Fuzz::Input next();

private:
    std::uint64_t below(std::uint64_t n);
    bool chance(int percent) { return below(100) < std::uint64_t(percent); }

    QJsonValue interestingValue();
    QJsonValue mutateValue(const QJsonValue& value, int& target, int depth);
    QJsonValue changeNode(const QJsonValue& node);
    QJsonValue structured(const QJsonValue& seed);
    QByteArray bytes(QByteArray input);

    std::uint64_t m_state;
    QList<QByteArray> m_corpus;
    QList<QJsonValue> m_values;  // the corpus items that are JSON
    QStringList m_keys;          // every member name in the corpus
    QList<QJsonValue> m_leaves;  // every scalar in the corpus
};

// The JSON text of any value, a bare scalar included.
QByteArray jsonText(const QJsonValue& value);
