#include "platform/key_value_store.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
KeyValueStore* g_instance = nullptr;
}

KeyValueStore::KeyValueStore(QObject* parent) : QObject(parent) {
    m_writer = std::thread([this] { writerLoop(); });
}

KeyValueStore::~KeyValueStore() {
    flush();
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    m_writer.join();
    if (g_instance == this) g_instance = nullptr;
}

KeyValueStore& KeyValueStore::instance() {
    if (!g_instance) {
        g_instance = new KeyValueStore();
        if (QCoreApplication::instance()) {
            // Flush pending writes when the program ends.
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             g_instance, [] {
                                 if (g_instance) g_instance->flush();
                             });
        }
    }
    return *g_instance;
}

QString KeyValueStore::defaultPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    return QDir(dir).filePath(QStringLiteral("ovra_session.json"));
}

void KeyValueStore::resetInstanceForTests(const QString& path) {
    KeyValueStore& store = instance();
    store.flush();
    store.m_data = {};
    store.m_open = false;
    store.open(path);
}

bool KeyValueStore::open(const QString& path) {
    m_path = path;
    m_data = {};
    m_open = true;
    QFile file(path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("key-value store: cannot read the session file; starting empty");
        return true;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        m_data = doc.object();
        return true;
    }
    if (bytes.trimmed().isEmpty()) return true;
    // Keep the unreadable file for inspection instead of overwriting it.
    QString aside = path + QStringLiteral(".corrupt");
    for (int i = 1; QFile::exists(aside); ++i) aside = path + QStringLiteral(".corrupt.%1").arg(i);
    if (!QFile::rename(path, aside)) {
        qWarning("key-value store: the session file is unreadable and could not be set aside");
        m_open = false;  // Never overwrite what we could not read.
    } else {
        qWarning("key-value store: the session file was unreadable and was set aside");
    }
    return false;
}

bool KeyValueStore::contains(const QString& key) const { return m_data.contains(key); }

QJsonValue KeyValueStore::value(const QString& key) const {
    const auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? QJsonValue(QJsonValue::Undefined) : it.value();
}

void KeyValueStore::setValue(const QString& key, const QJsonValue& value) {
    if (value.isUndefined()) {
        remove(key);
        return;
    }
    m_data.insert(key, value);
    scheduleWrite();
    Q_EMIT keyChanged(key);
}

void KeyValueStore::remove(const QString& key) {
    if (!m_data.contains(key)) return;
    m_data.remove(key);
    scheduleWrite();
    Q_EMIT keyChanged(key);
}

void KeyValueStore::scheduleWrite() {
    if (!m_open || m_path.isEmpty()) return;
    {
        std::lock_guard lock(m_mutex);
        // Only the newest content matters; an older pending snapshot is replaced.
        m_pending = QJsonDocument(m_data).toJson(QJsonDocument::Compact);
        m_pendingPath = m_path;
    }
    m_cv.notify_all();
}

void KeyValueStore::flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
}

void KeyValueStore::writerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [this] { return m_stop || m_pending.has_value(); });
        if (!m_pending) {
            if (m_stop) return;
            continue;
        }
        const QByteArray bytes = *m_pending;
        const QString path = m_pendingPath;
        m_pending.reset();
        m_writing = true;
        lock.unlock();
        if (!writeFile(path, bytes)) qWarning("key-value store: writing the session file failed");
        lock.lock();
        m_writing = false;
        if (!m_pending) m_idle.notify_all();
    }
}

bool KeyValueStore::writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
