#include "tools/common/uIniXml.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Element names the document can hold and write back as well-formed XML.
bool UsableElementName(const QString &Name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.\\-]*$"));
    return re.match(Name).hasMatch();
}

// True when the element has no child element (text, CDATA or nothing).
bool HoldsTextOnly(const QDomElement &Element)
{
    for (QDomNode n = Element.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement())
            return false;
    return true;
}

} // namespace

QByteArray TIniXml::EmptyFileText()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<") + RootName + ">\r\n</" + RootName + ">\r\n";
}

TIniXml::TIniXml(const QString &FileName, TOpenMode Mode) : m_fileName(FileName.trimmed()), m_mode(Mode)
{
    if (m_fileName.isEmpty())
        return;
    if (!QFileInfo::exists(m_fileName)) {
        if (m_mode == ReadOnly)
            return;
        QFile f(m_fileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        const QByteArray text = EmptyFileText();
        if (f.write(text) != text.size()) {
            f.close();
            f.remove();
            return;
        }
        f.close();
    }
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    QString error;
    int line = 0;
    int column = 0;
    if (!m_document.setContent(bytes, &error, &line, &column))
        throw EIniXmlError(QStringLiteral("%1 (line %2, column %3): %4").arg(m_fileName).arg(line).arg(column).arg(error));
    if (m_document.documentElement().isNull())
        return;
    m_loaded = true;
    m_busy = false;
}

TIniXml::~TIniXml()
{
    if (m_modified)
        Save();
}

bool TIniXml::Save()
{
    if (!m_loaded || m_mode == ReadOnly)
        return false;
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = m_document.toByteArray(2);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit())
        return false;
    m_modified = false;
    return true;
}

void TIniXml::SplitPath(QChar Delimiter, const QString &Path, QStringList &List)
{
    List = Path.split(Delimiter);
}

QDomElement TIniXml::GetNode(const QString &Path)
{
    if (!m_loaded)
        return QDomElement();
    m_busy = true;
    QDomElement current = m_document.documentElement();
    const QString path = Path.trimmed();
    if (!path.isEmpty()) {
        QStringList parts;
        SplitPath(Delimiter, path, parts);
        for (const QString &raw : parts) {
            const QString name = raw.trimmed();
            if (name.isEmpty())
                continue;
            if (!UsableElementName(name)) {
                // No element can have that name: nothing is added for it.
                m_busy = false;
                return QDomElement();
            }
            QDomElement child = current.firstChildElement(name);
            if (child.isNull()) {
                child = m_document.createElement(name);
                current.appendChild(child);
                m_modified = true;
            }
            current = child;
        }
    }
    m_busy = false;
    return current;
}

QString TIniXml::ReadString(const QString &Path)
{
    if (!m_loaded || m_busy)
        return QString();
    const QDomElement e = GetNode(Path);
    if (e.isNull() || !HoldsTextOnly(e))
        return QString();
    return e.text().trimmed();
}

int TIniXml::ReadInteger(const QString &Path)
{
    bool ok = false;
    const int v = ReadString(Path).toInt(&ok);
    return ok ? v : 0;
}

bool TIniXml::ReadChildren(const QString &Path, QStringList &List)
{
    List.clear();
    if (!m_loaded || m_busy)
        return false;
    const QDomElement e = GetNode(Path);
    if (e.isNull())
        return false;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        List.append(c.tagName().trimmed());
    return true;
}

bool TIniXml::WriteString(const QString &Path, const QString &Value)
{
    if (!m_loaded || m_busy || m_mode == ReadOnly)
        return false;
    QDomElement e = GetNode(Path);
    if (e.isNull())
        return false;
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    if (!Value.isEmpty())
        e.appendChild(m_document.createTextNode(Value));
    m_modified = true;
    return true;
}
