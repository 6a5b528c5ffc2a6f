#pragma once

#include <QByteArray>
#include <QString>

// The files the client writes on its own (the session, the token's key), never files the user
// picks. They are read and written only at their real path: a symbolic link standing at the
// file's name, or at the client's own folder that holds it, is refused and left as it is, so that
// a planted link cannot steer the client into reading or overwriting another file. Why a file is
// refused is said once on the console (its path only).
//
// A write is whole and atomic: a new file readable by its owner only is written beside the
// target and renamed over it. A link put at the name between the check and the rename is
// replaced by the rename itself; its target is never written.
class OwnFile {
public:
    enum class Status { Done, Missing, Linked, Failed };
    // Whose the folder that holds the file is. The user's (the documents folder) is taken as it
    // is, also when it is a link; the client's own (its configuration folder) is made when
    // missing and must be a real folder.
    enum class Folder { Users, Own };

    struct ReadResult {
        Status status = Status::Failed;
        QByteArray bytes;
    };

    static Status write(const QString& path, const QByteArray& bytes,
                        Folder folder = Folder::Users);
    // At most `maxBytes` of the file (all of it when negative). Missing when there is none.
    static ReadResult read(const QString& path, qint64 maxBytes = -1,
                           Folder folder = Folder::Users);
    // Removes the file, and what interrupted writes of it left beside it (their new files never
    // renamed over it); a link at its name, or among those, is left as it is.
    static Status remove(const QString& path, Folder folder = Folder::Users);
};
