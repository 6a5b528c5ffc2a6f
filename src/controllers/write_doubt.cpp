/*
 * Holds the keys whose last write has no known outcome and puts a question (maySend) or a read
 * (check) before the next one. A caller sends only when that step lets it, then hands the outcome
 * to settle(), which alone adds keys.
 */
#include "controllers/write_doubt.h"

#include "platform/glyph_codes.h"
#include "platform/user_questions.h"

// The record is made even for an empty question, since the methods use the pointer without a null
// check.
WriteDoubt::WriteDoubt(Question question)
    : m_record(std::make_shared<Record>(Record{std::move(question), {}})) {}

void WriteDoubt::settle(const WriteOutcome& outcome, const QString& key) {
    // A set holds a key once: after two unknown outcomes of "u1", one known outcome ends the
    // doubt.
    if (outcome.isUnknown())
        m_record->keys.insert(key);
    else
        m_record->keys.remove(key);
}

bool WriteDoubt::holds(const QString& key) const {
    return m_record->keys.contains(key);
}

void WriteDoubt::forget(const QString& key) {
    m_record->keys.remove(key);
}

void WriteDoubt::forgetAll() {
    m_record->keys.clear();
}

QCoro::Task<bool> WriteDoubt::maySend(QString key) {
    return maySend(std::move(key), m_record->question);
}

QCoro::Task<bool> WriteDoubt::maySend(QString key, Question question) {
    if (!m_record->keys.contains(key)) co_return true;
    // The record outlives the object that holds it while the question shows.
    const std::shared_ptr<Record> record = m_record;
    const bool sendAnyway = co_await ask(std::move(question));
    // Declining keeps the key, so the next press asks again.
    if (sendAnyway) record->keys.remove(key);
    co_return sendAnyway;
}

QCoro::Task<WriteDoubt::Found> WriteDoubt::check(QString key,
                                                 std::function<QCoro::Task<Found>()> read) {
    if (!m_record->keys.contains(key)) co_return Found::NoDoubt;
    const std::shared_ptr<Record> record = m_record;
    // `read` is held by value in this coroutine, so what a lambda captured stays alive until its
    // task finishes.
    const Found found = co_await read();
    if (found != Found::NotRead) record->keys.remove(key);
    co_return found;
}

QCoro::Task<bool> WriteDoubt::ask(Question question) {
    Confirmation asked = Confirmation::destructive(KitIcons::Glyph::warning, question.title,
                                                   question.message, question.sendAnyway);
    asked.cancelText = kKeep;
    // The answer at hand (Enter) sends nothing.
    asked.atHand = Confirmation::Answer::cancel;
    co_return co_await UserQuestions::get().confirm(std::move(asked));
}
