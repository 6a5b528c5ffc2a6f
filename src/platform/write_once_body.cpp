/*
 * Feeds Qt a request body made of memory blocks and files, in the order they were appended.
 * readData walks the pieces, copying memory itself and leaving files to readFile, and moves
 * m_offset, m_piece and m_inPiece together. A file that stops matching its measured length ends in
 * fail, after which reads give 0 bytes. Once a byte has been handed out, m_read bars any return to
 * the start.
 */
#include "platform/write_once_body.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
// The most read from a file in one step: a small fraction of a frame's work on the UI thread.
constexpr qint64 kFileChunk = qint64(256) << 10;

std::atomic<qint64> g_largestFileRead = 0;

void noteFileRead(qint64 n) {
    // A failed exchange reloads `seen`, so the loop ends once n is stored or another thread has
    // recorded a value at least as large.
    qint64 seen = g_largestFileRead.load();
    while (n > seen && !g_largestFileRead.compare_exchange_weak(seen, n)) {
    }
}

QString fileError(const QString& path, const QString& error) {
    return QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error);
}
}  // namespace

WriteOnceBody::WriteOnceBody(QByteArray bytes) {
    // Unbuffered, as QIODevice would otherwise read ahead into its own buffer and m_offset would
    // count bytes not yet taken by the reader.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    append(bytes);
}

WriteOnceBody::~WriteOnceBody() = default;

void WriteOnceBody::append(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    m_pieces.push_back({bytes, {}, bytes.size()});
    m_size += bytes.size();
}

bool WriteOnceBody::appendFile(const QString& path) {
    QFile file(path);
    // A refusal here sets m_failure directly: the whole body then counts as failed and gives no
    // bytes, but the failure handler is not called.
    if (!QFileInfo(path).isFile()) {
        m_failure = fileError(path, QStringLiteral("No such file"));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_failure = fileError(path, file.errorString());
        return false;
    }
    const qint64 length = file.size();
    m_pieces.push_back({{}, path, length});
    m_size += length;
    return true;
}

void WriteOnceBody::setFailureHandler(std::function<void()> handler) {
    m_onFailure = std::move(handler);
}

qint64 WriteOnceBody::largestFileRead() {
    return g_largestFileRead.load();
}

void WriteOnceBody::resetLargestFileRead() {
    g_largestFileRead = 0;
}

bool WriteOnceBody::seek(qint64 pos) {
    if (pos == m_offset) return true;
    if (pos != 0 || m_read || m_size == 0) return false;
    m_offset = 0;
    m_piece = 0;
    m_inPiece = 0;
    m_file.reset();
    return true;
}

bool WriteOnceBody::reset() {
    m_started = true;  // asked to go again: the request had begun on a connection that closed
    // seek(0) accepts an empty body, which is already at 0, so the size has to be tested here
    // first.
    if (m_read || m_size == 0) return false;
    return seek(0);
}

bool WriteOnceBody::atEnd() const {
    return m_offset >= m_size;
}

qint64 WriteOnceBody::bytesAvailable() const {
    return failed() ? 0 : m_size - m_offset;
}

void WriteOnceBody::fail(const QString& reason) {
    m_file.reset();
    if (failed()) return;
    m_failure = reason;
    // Queued because fail runs inside a read of this device, where a handler that ends the request
    // would re-enter the sender. If the body is destroyed first, Qt drops the pending call.
    if (m_onFailure)
        QMetaObject::invokeMethod(
            this, [handler = m_onFailure] { handler(); }, Qt::QueuedConnection);
}

qint64 WriteOnceBody::readFile(const Piece& piece, char* data, qint64 maxSize) {
    if (!m_file) {
        m_file = std::make_unique<QFile>(piece.path);
        if (!m_file->open(QIODevice::ReadOnly)) {
            fail(fileError(piece.path, m_file->errorString()));
            return -1;
        }
    }
    // With room enough in the buffer, a 600 KiB file goes out as 256, 256 and 88 KiB.
    const qint64 want = std::min(maxSize, kFileChunk);
    const qint64 got = m_file->read(data, want);
    if (got > 0) noteFileRead(got);
    if (got < 0) {
        fail(fileError(piece.path, m_file->errorString()));
        return -1;
    }
    const QString changed = QStringLiteral("the file changed while it was being sent");
    // The caller caps maxSize at what is left of the piece, so a short read, 0 bytes included,
    // means the file has shrunk.
    if (got < want) {  // ended before its measured length
        fail(fileError(piece.path, changed));
        return -1;
    }
    if (m_inPiece + got == piece.length) {
        // Its last bytes: a file that grew since it was measured is not sent cut short.
        char more = 0;
        // Only 0 means the end of the file; 1 is an extra byte and -1 an error. Failing here
        // withholds the last chunk, so the body stays incomplete.
        if (m_file->read(&more, 1) != 0) {
            fail(fileError(piece.path, changed));
            return -1;
        }
        m_file.reset();
    }
    return got;
}

qint64 WriteOnceBody::readData(char* data, qint64 maxSize) {
    // A failed body gives nothing more: the request stays incomplete until the sender ends it.
    if (failed()) return 0;
    qint64 done = 0;
    while (done < maxSize && m_piece < m_pieces.size()) {
        const Piece& piece = m_pieces[m_piece];
        const qint64 left = std::min(piece.length - m_inPiece, maxSize - done);
        // Since done is below maxSize here, this means the piece is used up or was empty.
        if (left <= 0) {
            ++m_piece;
            m_inPiece = 0;
            continue;
        }
        qint64 got = 0;
        if (piece.path.isEmpty()) {
            std::memcpy(data + done, piece.bytes.constData() + m_inPiece, size_t(left));
            got = left;
        } else {
            got = readFile(piece, data + done, left);
            // Memory bytes copied earlier in this call are still returned; the next read gives 0.
            if (got < 0) break;
        }
        done += got;
        m_inPiece += got;
        m_offset += got;
        // One read of a file per step.
        if (!piece.path.isEmpty()) break;
    }
    if (done > 0) {
        m_read = true;
        m_started = true;
    }
    return done;
}
