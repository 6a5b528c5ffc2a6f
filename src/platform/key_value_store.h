#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// A small persistent key-value store kept in one JSON file.
//
// The file is read once by open(); afterwards every read is served from memory, so a write is
// visible to the next read at once. Writes reach the disk in the background, one after the other,
// atomically (write to a temporary file, then rename), readable by the owner only and never through
// a symbolic link (OwnFile): a link at the file's name is neither read nor written. A file that
// cannot be parsed is moved aside with a ".corrupt" suffix and the store starts empty.
//
// What must not outlive the run (a session whose token's key is not kept) is held in memory only
// (keepInMemoryOnly): nothing more is written, and the file goes.
class KeyValueStore : public QObject {
    Q_OBJECT
public:
    explicit KeyValueStore(QObject* parent = nullptr);
    ~KeyValueStore() override;

    // The store of the running program: "ovra_session.json" in the user's documents folder.
    static KeyValueStore& instance();
    static QString defaultPath();
    // Tests point the shared instance at a file of their own; the previous content is dropped.
    static void resetInstanceForTests(const QString& path);

    // Reads the file at `path`. Returns false only when the file existed but had to be set aside.
    bool open(const QString& path);
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }

    bool contains(const QString& key) const;
    QJsonValue value(const QString& key) const;  // Undefined when absent.
    QJsonObject all() const { return m_data; }

    void setValue(const QString& key, const QJsonValue& value);
    void remove(const QString& key);

    // What the file holds now, read as open() reads it (what the next start would find), changing
    // nothing: empty when there is none, a link stands at its name, or it cannot be read as an
    // object.
    QJsonObject fileContent() const;

    // Blocks until every write scheduled so far has ended. True when the file holds what the
    // store holds: false when the last write failed or was refused (a link stands at the file's
    // name), when the store had to stop writing, or while it keeps what it holds in memory only.
    bool flush();

    // On: what the store holds, and every change from now on, is kept for this run only. Nothing
    // more is written, and the file is removed once the writes under way have ended (a link at its
    // name is left as it is), so that the next start finds none of it. Off (as open() leaves it):
    // the file is written again, with all the store holds. Lasts until changed or the next open().
    void keepInMemoryOnly(bool inMemoryOnly);
    bool keepsInMemoryOnly() const { return m_memoryOnly; }

Q_SIGNALS:
    // Emitted on the UI thread right after the in-memory value of `key` changed.
    void keyChanged(const QString& key);

private:
    void scheduleWrite();
    void writerLoop();

    QString m_path;
    QJsonObject m_data;
    bool m_open = false;
    bool m_memoryOnly = false;

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::condition_variable m_idle;
    std::optional<QByteArray> m_pending;
    QString m_pendingPath;
    bool m_writing = false;
    bool m_writeOk = true;  // the outcome of the last write
    bool m_stop = false;
    std::thread m_writer;
};
