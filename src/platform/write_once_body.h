#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QFile;

// The body of a write, handed to Qt as a device it reads while it sends. The body is a row of
// pieces: bytes held in memory and files, whose lengths are taken from the file system when
// they are added (so the body's length is known before anything is sent) and whose bytes are
// read from disk only as Qt asks for them, a chunk at a time. Qt reads the body on the UI thread:
// a large file never holds it for long and never lies in memory whole.
//
// Qt rewinds the body of a request it sends again after its connection closed before the answer;
// refusing makes it give up with ContentReSendError instead of sending the write twice. A body Qt
// has not begun to read can still be rewound (the server cannot act on a request whose body it
// never got); an empty body never can, since its headers alone are the whole request.
//
// A file that can no longer be read as it was measured (gone, shorter, longer, unreadable) fails
// the body: it gives no more bytes, so the server never receives a whole request, and the
// failure handler runs (once, later, from the event loop) so that the sender can end the request.
class WriteOnceBody : public QIODevice {
public:
    explicit WriteOnceBody(QByteArray bytes = {});
    ~WriteOnceBody() override;

    // Appends bytes held in memory.
    void append(const QByteArray& bytes);
    // Appends the bytes of the file at `path`, measured now and read while sending. False, with
    // the reason in failure(), when it is not a file that can be opened for reading.
    bool appendFile(const QString& path);

    // Runs when the body fails while being sent (see above).
    void setFailureHandler(std::function<void()> handler);
    bool failed() const { return !m_failure.isEmpty(); }
    // Why the body failed or a file could not be added, as the file system says it.
    QString failure() const { return m_failure; }

    // Qt began to hand this request to a connection.
    bool started() const { return m_started; }

    // The most bytes any body has read from a file in one go, since the start or the last reset
    // (tests: a large file is read in chunks, not whole).
    static qint64 largestFileRead();
    static void resetLargestFileRead();

    bool isSequential() const override { return true; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;
    bool reset() override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Piece {
        QByteArray bytes;  // held in memory, or
        QString path;      // a file of `length` bytes
        qint64 length = 0;
    };

    qint64 readFile(const Piece& piece, char* data, qint64 maxSize);
    void fail(const QString& reason);

    std::vector<Piece> m_pieces;
    qint64 m_size = 0;
    qint64 m_offset = 0;            // into the whole body
    size_t m_piece = 0;             // the piece being read
    qint64 m_inPiece = 0;           // into that piece
    std::unique_ptr<QFile> m_file;  // the file of the piece being read, once opened
    bool m_read = false;
    bool m_started = false;
    QString m_failure;
    std::function<void()> m_onFailure;
};
