#include "platform/own_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <mutex>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#else
#include <QTemporaryFile>
#endif

namespace {

// Says once per path why a file is left alone.
void sayLinked(const QString& path) {
    static std::mutex mutex;
    static QSet<QString> said;
    {
        std::lock_guard lock(mutex);
        if (said.contains(path)) return;
        said.insert(path);
    }
    qWarning(
        "own files: %s is a symbolic link; the client reads and writes its own files only at "
        "their real path, so the link and what it points to are left as they are",
        qUtf8Printable(QDir::toNativeSeparators(path)));
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

#if defined(Q_OS_UNIX)

bool isLinkError(int error) {
    return error == ELOOP || error == EMLINK;
}

// Opens the folder that holds `path`, made first when `create` is set; -1 with the reason in
// `status` when it cannot be had.
int openFolder(const QString& path, OwnFile::Folder folder, bool create, OwnFile::Status& status) {
    const QString dir = folderOf(path);
    const QByteArray native = QFile::encodeName(dir);
    const bool own = folder == OwnFile::Folder::Own;
    if (create) {
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 && errno == ENOENT) QDir().mkpath(dir);
    }
    const int fd =
        ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (own ? O_NOFOLLOW : 0));
    if (fd >= 0) return fd;
    const int error = errno;
    if (own && (isLinkError(error) || error == ENOTDIR)) {
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            sayLinked(dir);
            status = OwnFile::Status::Linked;
            return -1;
        }
    }
    status = error == ENOENT ? OwnFile::Status::Missing : OwnFile::Status::Failed;
    return -1;
}

// Whether a link stands at `name` in the folder.
bool linkAt(int dir, const QByteArray& name) {
    struct stat st {};
    return ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= n;
    }
    return true;
}

struct FolderHandle {
    int fd = -1;
    ~FolderHandle() {
        if (fd >= 0) ::close(fd);
    }
};

// The new file a write makes beside `name` before renaming it over the name.
QByteArray temporaryName(const QByteArray& name) {
    return '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
           ".tmp";
}

// Removes the new files that writes of `name` left in the folder when they were cut short
// (the program ended between writing and renaming): each holds what the file was to hold.
void removeLeftovers(int dir, const QString& folderPath, const QByteArray& name) {
    const QString prefix = QLatin1Char('.') + QFile::decodeName(name) + QLatin1Char('.');
    const QStringList found =
        QDir(folderPath)
            .entryList({prefix + QStringLiteral("*.tmp")},
                       QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : found) {
        const QByteArray native = QFile::encodeName(entry);
        struct stat st {};
        if (::fstatat(dir, native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(dir, native.constData(), 0);
    }
}

#endif

}  // namespace

#if defined(Q_OS_UNIX)

OwnFile::Status OwnFile::write(const QString& path, const QByteArray& bytes, Folder folder) {
    Status status = Status::Failed;
    FolderHandle dir{openFolder(path, folder, true, status)};
    if (dir.fd < 0) return status == Status::Missing ? Status::Failed : status;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    if (linkAt(dir.fd, name)) {
        sayLinked(path);
        return Status::Linked;
    }
    // A new file beside the target, never one found there.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryName(name);
        fd = ::openat(dir.fd, temporary.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Status::Failed;
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && linkAt(dir.fd, name)) {
        ::unlinkat(dir.fd, temporary.constData(), 0);
        sayLinked(path);
        return Status::Linked;
    }
    // Renaming over the name replaces whatever stands there, a link made since the check
    // included; what a link points to is never written.
    if (!ok || ::renameat(dir.fd, temporary.constData(), dir.fd, name.constData()) != 0) {
        ::unlinkat(dir.fd, temporary.constData(), 0);
        return Status::Failed;
    }
    return Status::Done;
}

OwnFile::ReadResult OwnFile::read(const QString& path, qint64 maxBytes, Folder folder) {
    ReadResult result;
    FolderHandle dir{openFolder(path, folder, false, result.status)};
    if (dir.fd < 0) return result;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    const int fd = ::openat(dir.fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (isLinkError(error) || linkAt(dir.fd, name)) {
            sayLinked(path);
            result.status = Status::Linked;
        } else {
            result.status = error == ENOENT ? Status::Missing : Status::Failed;
        }
        return result;
    }
    QFile file;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (!file.isOpen()) ::close(fd);
        result.status = Status::Failed;
        return result;
    }
    result.bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    result.status = file.error() == QFileDevice::NoError ? Status::Done : Status::Failed;
    return result;
}

OwnFile::Status OwnFile::remove(const QString& path, Folder folder) {
    Status status = Status::Failed;
    FolderHandle dir{openFolder(path, folder, false, status)};
    if (dir.fd < 0) return status;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    removeLeftovers(dir.fd, folderOf(path), name);
    if (linkAt(dir.fd, name)) {
        sayLinked(path);
        return Status::Linked;
    }
    if (::unlinkat(dir.fd, name.constData(), 0) == 0) return Status::Done;
    return errno == ENOENT ? Status::Missing : Status::Failed;
}

#else

namespace {
bool isLink(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() || info.isJunction();
}

// Whether the folder that holds `path` may be used; it is made first when `create` is set.
OwnFile::Status folderState(const QString& path, OwnFile::Folder folder, bool create) {
    const QString dir = folderOf(path);
    const bool own = folder == OwnFile::Folder::Own;
    if (own && isLink(dir)) {
        sayLinked(dir);
        return OwnFile::Status::Linked;
    }
    if (create && !QFileInfo::exists(dir)) QDir().mkpath(dir);
    if (own && isLink(dir)) {
        sayLinked(dir);
        return OwnFile::Status::Linked;
    }
    return QFileInfo(dir).isDir() ? OwnFile::Status::Done : OwnFile::Status::Missing;
}
}  // namespace

OwnFile::Status OwnFile::write(const QString& path, const QByteArray& bytes, Folder folder) {
    if (const Status status = folderState(path, folder, true); status != Status::Done)
        return status == Status::Missing ? Status::Failed : status;
    if (isLink(path)) {
        sayLinked(path);
        return Status::Linked;
    }
    // A new file of our own beside the name, then renamed to it: a link planted at the name
    // after the check makes the rename fail instead of steering the bytes to its target.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open()) return Status::Failed;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size() || !file.flush()) return Status::Failed;
    file.close();
    if (isLink(path)) {
        sayLinked(path);
        return Status::Linked;
    }
    if (QFileInfo::exists(path) && !QFile::remove(path)) return Status::Failed;
    if (!QFile::rename(file.fileName(), path)) return Status::Failed;
    file.setAutoRemove(false);
    return Status::Done;
}

OwnFile::ReadResult OwnFile::read(const QString& path, qint64 maxBytes, Folder folder) {
    ReadResult result;
    if (const Status status = folderState(path, folder, false); status != Status::Done) {
        result.status = status;
        return result;
    }
    if (isLink(path)) {
        sayLinked(path);
        result.status = Status::Linked;
        return result;
    }
    QFile file(path);
    if (!file.exists()) {
        result.status = Status::Missing;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) return result;
    result.bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
    result.status = file.error() == QFileDevice::NoError ? Status::Done : Status::Failed;
    return result;
}

OwnFile::Status OwnFile::remove(const QString& path, Folder folder) {
    if (const Status status = folderState(path, folder, false); status != Status::Done)
        return status;
    // What writes cut short left beside the file (QTemporaryFile's names: six characters after
    // the file's name and a dot).
    const QFileInfo target(path);
    const QFileInfoList leftovers =
        QDir(target.absolutePath())
            .entryInfoList({target.fileName() + QStringLiteral(".??????")},
                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& leftover : leftovers)
        if (!isLink(leftover.filePath())) QFile::remove(leftover.filePath());
    if (isLink(path)) {
        sayLinked(path);
        return Status::Linked;
    }
    if (!QFile::exists(path)) return Status::Missing;
    return QFile::remove(path) ? Status::Done : Status::Failed;
}

#endif
