/*
 * Holds one JSON object in memory and mirrors it to disk through a background thread. Changes are
 * made on the caller's thread, which turns the whole object into bytes and leaves them in a single
 * pending slot; the writer thread empties that slot and writes the file with OwnFile. The mutex
 * guards only what both threads touch, so the object, the path and the mode flags belong to the
 * one thread that uses the store. Until a file has been opened, changes stay in memory.
 */
#include "platform/key_value_store.h"

#include "platform/own_file.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {
KeyValueStore* g_instance = nullptr;
}

KeyValueStore::KeyValueStore(QObject* parent) : QObject(parent) {
    m_writer = std::thread([this] { writerLoop(); });
}

KeyValueStore::~KeyValueStore() {
    // Waits for the last snapshot before the thread is told to stop.
    flush();
    {
        // Set under the lock, so that the writer cannot test its condition, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_cv.notify_all();
    m_writer.join();
    if (g_instance == this) g_instance = nullptr;
}

KeyValueStore& KeyValueStore::instance() {
    if (!g_instance) {
        // Nothing here deletes this object, so its destructor cannot be counted on at exit; the
        // aboutToQuit hook does the flush. The store still has to be opened.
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
    // Lets writes to the earlier path end before the store moves to the new one.
    store.flush();
    store.m_data = {};
    store.m_open = false;
    store.open(path);
}

bool KeyValueStore::open(const QString& path) {
    m_path = path;
    m_data = {};
    m_open = true;
    m_memoryOnly = false;
    {
        std::lock_guard lock(m_mutex);
        m_writeOk = true;
    }
    const OwnFile::ReadResult read = OwnFile::read(path);
    // The store stays open here, so a missing file is created by the first change.
    if (read.status == OwnFile::Status::Missing || read.status == OwnFile::Status::Linked)
        return true;  // a link is neither read nor written: its refusal was said
    if (read.status != OwnFile::Status::Done) {
        qWarning("key-value store: cannot read the session file; starting empty");
        return true;
    }
    const QByteArray& bytes = read.bytes;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON that is not an object, such as [1], is set aside like unparsable text.
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        m_data = doc.object();
        return true;
    }
    if (bytes.trimmed().isEmpty()) return true;
    // Keep the unreadable content for inspection instead of overwriting it, under a name that
    // nothing (not even a link) holds yet.
    QString aside = path + QStringLiteral(".corrupt");
    // With ".corrupt" and ".corrupt.1" taken, the name becomes ".corrupt.2". The link test is
    // needed because exists() follows links and is false for a dangling one.
    for (int i = 1; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++i)
        aside = path + QStringLiteral(".corrupt.%1").arg(i);
    // The copy comes first: if it fails, the removal is not tried and the original stays.
    if (OwnFile::write(aside, bytes) != OwnFile::Status::Done ||
        OwnFile::remove(path) != OwnFile::Status::Done) {
        qWarning("key-value store: the session file is unreadable and could not be set aside");
        // Makes scheduleWrite() return early; the cleared m_writeOk makes flush() report the
        // failure.
        m_open = false;  // Never overwrite what we could not read.
        std::lock_guard lock(m_mutex);
        m_writeOk = false;
    } else {
        qWarning("key-value store: the session file was unreadable and was set aside");
    }
    return false;
}

QJsonObject KeyValueStore::fileContent() const {
    if (m_path.isEmpty()) return {};
    const OwnFile::ReadResult read = OwnFile::read(m_path);
    if (read.status != OwnFile::Status::Done) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(read.bytes);
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool KeyValueStore::contains(const QString& key) const {
    return m_data.contains(key);
}

QJsonValue KeyValueStore::value(const QString& key) const {
    const auto it = m_data.constFind(key);
    return it == m_data.constEnd() ? QJsonValue(QJsonValue::Undefined) : it.value();
}

void KeyValueStore::setValue(const QString& key, const QJsonValue& value) {
    // Undefined cannot be stored in JSON, so it means removal; for an absent key nothing is
    // written or signalled.
    if (value.isUndefined()) {
        remove(key);
        return;
    }
    m_data.insert(key, value);
    scheduleWrite();
    // Comes last, so that a slot reading the key already gets the new value. It is emitted even
    // when the value is equal to the old one.
    Q_EMIT keyChanged(key);
}

void KeyValueStore::remove(const QString& key) {
    if (!m_data.contains(key)) return;
    m_data.remove(key);
    scheduleWrite();
    Q_EMIT keyChanged(key);
}

void KeyValueStore::keepInMemoryOnly(bool inMemoryOnly) {
    if (inMemoryOnly == m_memoryOnly) return;
    if (!inMemoryOnly) {
        // Must be cleared first, as scheduleWrite() does nothing while it is set.
        m_memoryOnly = false;
        scheduleWrite();
        return;
    }
    m_memoryOnly = true;
    // No write is scheduled from now on; the ones under way end before the file goes.
    flush();
    if (!m_open || m_path.isEmpty()) return;
    const OwnFile::Status removed = OwnFile::remove(m_path);
    if (removed == OwnFile::Status::Failed)
        qWarning("key-value store: the session file could not be removed");
}

void KeyValueStore::scheduleWrite() {
    if (!m_open || m_memoryOnly || m_path.isEmpty()) return;
    {
        // The writer gets finished bytes and their path, never m_data or m_path, which may change
        // while it works.
        std::lock_guard lock(m_mutex);
        // Only the newest content matters; an older pending snapshot is replaced.
        m_pending = QJsonDocument(m_data).toJson(QJsonDocument::Compact);
        m_pendingPath = m_path;
    }
    m_cv.notify_all();
}

bool KeyValueStore::flush() {
    std::unique_lock lock(m_mutex);
    // An empty slot is not enough: the writer clears m_pending before it starts writing, so
    // m_writing covers that stretch.
    m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
    return m_writeOk && !m_memoryOnly;
}

void KeyValueStore::writerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_cv.wait(lock, [this] { return m_stop || m_pending.has_value(); });
        // A pending snapshot goes before the stop flag: it is written first, and the thread ends
        // on a later round.
        if (!m_pending) {
            if (m_stop) return;
            continue;
        }
        const QByteArray bytes = *m_pending;
        const QString path = m_pendingPath;
        m_pending.reset();
        m_writing = true;
        // The disk work runs unlocked, so that a change made meanwhile can leave its snapshot
        // without waiting for the file.
        lock.unlock();
        const OwnFile::Status written = OwnFile::write(path, bytes);
        const bool ok = written == OwnFile::Status::Done;
        // A refusal (a link at the name) was said once already.
        if (written == OwnFile::Status::Failed)
            qWarning("key-value store: writing the session file failed");
        lock.lock();
        m_writeOk = ok;
        m_writing = false;
        // If a snapshot arrived during the write, flush() keeps waiting; the next round takes it
        // at once, since wait() tests its condition before sleeping.
        if (!m_pending) m_idle.notify_all();
    }
}
