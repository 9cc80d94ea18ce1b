#pragma once
// Ini-like access to an XML file: a value is the text of an element addressed by
// a path of element names below the root, joined by "/" ("GENERAL/LANGUAGE" is
// the LANGUAGE child of the root's GENERAL child). Resolving a path creates the
// elements it names when they are missing, so a read of a path that is not there
// leaves empty elements behind; a document changed since loading is written back
// when the object is destroyed, unless it was opened read only.
//
// The backup tool reads the settings file of its XML editions read only; the
// camera command list viewer reads its list and writes scrambled copies.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A file that is not well-formed XML: the parser's message with its line and column.
class EIniXmlError : public std::runtime_error
{
public:
    explicit EIniXmlError(const QString &Message) : std::runtime_error(Message.toStdString()), m_message(Message) {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

class TIniXml
{
public:
    enum TOpenMode {
        // A missing file is created; changes are written back at the end.
        WriteBack,
        // Nothing is ever written: a missing file leaves the object unloaded.
        ReadOnly,
    };

    static constexpr QChar Delimiter = QLatin1Char('/');
    // The root element of the files this class creates.
    static constexpr const char *RootName = "CONFIGURATION";

    // Loads FileName (trimmed). A missing file is first created with an empty
    // CONFIGURATION root (WriteBack only); one that cannot be created leaves the
    // object unloaded and busy, so reads give empty results and writes false.
    // Throws EIniXmlError for a file that is not well-formed XML.
    explicit TIniXml(const QString &FileName, TOpenMode Mode = WriteBack);
    // Writes the document back when it changed since loading (WriteBack only);
    // a file that cannot be written stays as it was.
    ~TIniXml();
    TIniXml(const TIniXml &) = delete;
    TIniXml &operator=(const TIniXml &) = delete;

    QString FileName() const { return m_fileName; }
    bool Loaded() const { return m_loaded; }
    bool Busy() const { return m_busy; }
    bool Modified() const { return m_modified; }

    // The element of the path, created with its missing parents; the root for an
    // empty path. A null element when the document is not loaded.
    QDomElement GetNode(const QString &Path);
    // The trimmed text of an element that holds text only; empty otherwise.
    QString ReadString(const QString &Path);
    // ReadString as a whole number; 0 when it is not one.
    int ReadInteger(const QString &Path);
    // The names of the path's child elements in document order, each trimmed;
    // false when the document is not loaded.
    bool ReadChildren(const QString &Path, QStringList &List);
    // Sets the element's text, creating the elements of the path.
    bool WriteString(const QString &Path, const QString &Value);
    // Writes the document now (WriteBack only); false when the file cannot be
    // written.
    bool Save();

    static void SplitPath(QChar Delimiter, const QString &Path, QStringList &List);
    // The three lines a new file holds.
    static QByteArray EmptyFileText();

private:
    QString m_fileName;
    TOpenMode m_mode;
    QDomDocument m_document;
    bool m_loaded = false;
    bool m_busy = true;
    bool m_modified = false;
};
