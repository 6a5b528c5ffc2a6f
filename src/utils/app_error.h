#pragma once

#include <QString>

#include <exception>

// A failure that carries the sentence to show the user. Repositories throw it (or ApiException,
// which adds the server's field errors); controllers catch it and show `message`.
class AppError : public std::exception {
public:
    explicit AppError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};
