#pragma once
// The system's "hosts" and "services" files: adding and removing one entry.
//
// The files are kept as they are except for the lines an operation adds or takes
// out: every other line keeps its bytes, and the file keeps its line ends (CR LF
// or LF, as it uses them). A change is written as a whole new file that is then
// renamed over the old one with its owner and mode, so a failure at any step
// leaves the file as it was; a file that is itself a mount point (a container's
// /etc/hosts) cannot be renamed over and is rewritten in place. A file without
// any write permission counts as read only, whoever runs the installer.

#include <QByteArray>
#include <QString>

// The folder of the two files: /etc, or $VYK_HOSTS_FOLDER when it is set (the
// tests keep private copies there).
QString HostsFolder();
QString HostsFilePath();
QString ServicesFilePath();

// Each returns false, with the system's reason in Error, when the file cannot
// be read or written; the file is then unchanged.
//
// A service counts as present when a line that is not a comment names it (first
// field, ignoring letter case) with the same protocol; a present service is not
// added again, and the empty lines at the end of the file go in both cases.
bool AddService(const QString &Name, const QString &Port, const QString &Protocol, const QString &Aliases,
                const QString &Comment, QString *Error = nullptr);
// Removes the lines that are not comments and name the service (any protocol).
bool RemoveService(const QString &Name, QString *Error = nullptr);
// A host counts as present when a line that is not a comment maps that address
// to that name among its names.
bool AddHost(const QString &IpAddress, const QString &Name, const QString &Comment, QString *Error = nullptr);
// Takes the name out of every line that is not a comment and lists it among its
// names; a line left without a name goes.
bool RemoveHost(const QString &Name, QString *Error = nullptr);

// The lines the installer writes ("\t" a tab): services
// "name\t\tport/protocol\taliases\t#comment", hosts "ip\tname\t\t#comment".
QByteArray ServiceLine(const QString &Name, const QString &Port, const QString &Protocol, const QString &Aliases,
                       const QString &Comment);
QByteArray HostLine(const QString &IpAddress, const QString &Name, const QString &Comment);

// Writes Bytes as the new content of FileName (see above); false with the reason.
bool ReplaceHostsFile(const QString &FileName, const QByteArray &Bytes, QString *Error);
