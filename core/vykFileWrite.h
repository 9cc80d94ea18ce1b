#pragma once
// Writing a file whole or not at all: the new content goes to a sibling file,
// which is flushed to the disk and then renamed over the file, so a full disk,
// a folder that cannot be written or a crash leaves the old file as it was. A
// link is followed (its target is replaced, the link stays).

#include <QByteArray>
#include <QFile>
#include <QString>

struct TWholeFileOptions
{
    // The new file takes the old one's owner and group too (its mode always).
    bool KeepOwner = false;
    // A file that cannot be renamed over (a file mounted on its own, as a
    // container's /etc/hosts; or, with KeepOwner, another user's file whose owner
    // cannot be given) is rewritten in place instead.
    bool InPlaceWhenPinned = false;
    // The mode of a file that did not exist; -1: that of any new file (0666
    // less the umask).
    int NewFileMode = -1;
    // The file holds secrets (passwords, even scrambled): it is written for its
    // owner alone (0600), whatever mode the old file or NewFileMode had.
    bool Private = false;
};

// False with the system's text for what failed in Reason.
bool WriteWholeFile(const QString &FileName, const QByteArray &Bytes, QString *Reason,
                    const TWholeFileOptions &Options = {});

// Files holding secrets or a copy of the data (backups, archives) are for their
// owner alone (0600). OpenPrivateFile opens File for writing so: a new file is made
// with that mode, an old one is given it before anything is written.
bool OpenPrivateFile(QFile &File, QIODevice::OpenMode Mode = QIODevice::WriteOnly | QIODevice::Truncate);
// Narrows a file that something else wrote (a library, the database engine) to its
// owner: the group's and the others' bits are taken away, the owner's stay as they are
// (a file made read-only is never made writable). False when it could not be done.
// Another user's file is left as it is (true).
bool MakeFilePrivate(const QString &FileName);

// Makes the program's temporary folder (GetProgramTempFolder: exports, reports and
// statements are written there before they are opened) when missing, for this user
// alone (0700), and narrows one this user made before to that mode. False, with the
// reason, when it cannot be made or is not a folder of this user's (another user made
// it first, or it is a link): it is then never used.
bool ForceProgramTempFolder(QString *Reason = nullptr);
// The same for any folder of this user's alone (its parents are made as usual).
bool ForcePrivateFolder(const QString &Folder, QString *Reason = nullptr);
