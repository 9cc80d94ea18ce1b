#pragma once
// What the backup tool copies, packs and unpacks. A backup file is a 7z archive
// with the extension ".bak" whose entries lie under the top folder "Backup": the
// installed program's executable as "Backup/<Name>.exe" (the name older backups
// use, so they restore here too) and the data folder as "Backup/<Name>/".
//
// Nothing here shows a message: each operation returns whether it succeeded
// and the texts the wizard shows. KeepAlive runs between files and between
// blocks of a long file (the wizard lets its window breathe there); when it
// returns false the operation stops as cancelled.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// Which entries CopyFolder takes.
enum TCopyMode : int {
    cmEverything = 0,
    cmNoDatabase = 1,   // all but the ".fdb" files
    cmDatabaseOnly = 2, // the ".fdb" files, in every folder
    // A restore of neither the settings nor the database takes nothing of the
    // data folder.
    cmNothing = 3,
};

struct TOperationResult
{
    bool Ok = true;
    // Texts for the operator, in order (the tool's language).
    QStringList Messages;

    void Fail(const QString &Message)
    {
        Ok = false;
        if (!Message.isEmpty())
            Messages << Message;
    }
};

class TBackupTools
{
public:
    std::function<bool()> KeepAlive;
    // Asked before the installed program is replaced by the one of a backup (the
    // text of the question); empty or false keeps the installed program.
    std::function<bool(const QString &Question)> ConfirmProgramReplace;
    // The clock of the backup file names (tests set it).
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // The system's reason for the last failure of the routines below.
    QString LastError;
    // Files a copy could not write (CopyFolder goes on after them).
    QStringList FailedCopies;
    bool Cancelled = false;

    // Copies the entries of Source the mode takes into Target, recursively.
    // False when Source is not a folder, a folder cannot be made (the copy stops
    // there), a file could not be copied (FailedCopies) or it was cancelled.
    bool CopyFolder(const QString &Source, const QString &Target, int Mode);
    // Packs every file and folder below Source under "Backup" into the 7z file
    // TargetFolder + Prefix + "_Backup.7z" (compression level 3), made whole
    // or not at all; an archive inside Source is not packed into itself. Each
    // entry keeps its file's mode.
    bool PackFolder(const QString &Source, const QString &TargetFolder, const QString &Prefix, QString &ArchiveFile);
    // Extracts the archive into TargetFolder. Entries with "..", absolute paths,
    // links and anything but files and folders are refused: they are never
    // written, and the unpacking fails (UnsafeEntries names them). Each file gets
    // the mode it was packed with, its owner always able to read and write it; a
    // private file (IsPrivateFileName) is its owner's alone whatever the archive
    // says (older archives packed every file readable by all).
    bool UnpackArchive(const QString &ArchiveFile, const QString &TargetFolder);
    // The station's settings (".ini"), databases and their backups (".fdb", ".fbk",
    // ".gbk") and archives (".7z", ".bak"): they hold its data and secrets.
    static bool IsPrivateFileName(const QString &Name);
    QStringList UnsafeEntries;
    // Removes the folder Base + Relative with everything in it, read-only
    // entries too; failures are ignored.
    void DeleteFolder(const QString &Base, const QString &Relative);
    // The text after the last "\" or "/" (the whole text without one).
    static QString FileNameOfPath(const QString &Path);

    // The second half of a manual backup: TempAbs (holding the copies) packed
    // into "yyyy.mm.dd_<Name>_Backup.bak" in Destination.
    TOperationResult BackupToFile(const QString &DataAbs, const QString &TempAbs, const QString &Destination,
                                  const QString &Name, const QString &TempFolder);
    // The automatic backup: TempAbs packed into BackupAbs as
    // "yyyy.mm.dd_hh.nn.bak" (the working name when that exists). TempAbs stays.
    TOperationResult BackupToArchiveFolder(const QString &TempAbs, const QString &BackupAbs, const QString &Name);
    // Restores the data folder (by Mode) and, WithExe, the executable from a
    // backup file. Fails when the archive holds no data folder of that name.
    TOperationResult RestoreFromFile(const QString &BakFile, const QString &TempAbs, const QString &ExePath,
                                     const QString &Name, const QString &TempFolder, const QString &DataAbs, int Mode,
                                     bool WithExe);

    // True for a program file of the platform this tool runs on (the same kind of
    // executable as the tool itself).
    static bool IsProgramOfThisPlatform(const QString &FileName);
    // The build identity of a program file: the linker's GNU build-id note (hex);
    // empty when the file has none. A backup's program replaces the installed one
    // only when both carry the same identity and the replacement is confirmed.
    static QString ProgramBuildIdentity(const QString &FileName);
    // Replaces Target with a copy of Source as one step: a whole new file renamed
    // over it, keeping Target's mode (or making it executable).
    static bool ReplaceProgramFile(const QString &Source, const QString &Target, QString *Error);
    // Copies one file over Target as one step (a whole new file renamed over it).
    bool CopyFileReplacing(const QString &Source, const QString &Target);

private:
    bool Alive();
    bool CopyEntries(const QString &Source, const QString &Target, int Mode);
};
