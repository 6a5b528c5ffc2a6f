#include "controllers/unknown_write.h"

#include "platform/glyph_codes.h"
#include "platform/user_questions.h"

void UnknownWrite::settle(const WriteOutcome& outcome, const QByteArray& content) {
    if (outcome.isUnknown())
        m_sent = content;
    else
        m_sent.reset();
}

QCoro::Task<bool> UnknownWrite::maySend(QByteArray content) {
    if (!m_sent) co_return true;
    if (*m_sent != content) {
        m_sent.reset();  // another record than the one that may exist
        co_return true;
    }
    const Words words = m_words;  // `this` may be gone when the question is answered
    const bool sendAnyway = co_await ask(words);
    co_return sendAnyway;
}

QCoro::Task<bool> UnknownWrite::ask(const Words& words) {
    Confirmation question = Confirmation::destructive(KitIcons::Glyph::warning, words.title,
                                                      words.message, words.sendAnyway);
    question.cancelText = kKeep;
    // The answer at hand (Enter) sends nothing.
    question.atHand = Confirmation::Answer::cancel;
    co_return co_await UserQuestions::get().confirm(std::move(question));
}
