/*
 * Loads the template catalogue from XML and builds the list of templates from it. The constructor
 * parses the document into memory; GetReportList turns it into entries and, for one program name,
 * adds those of the user folder. SetLanguage alters only the document in memory, and Close, also
 * run by the destructor, writes it to disk. The description helpers read and write the line that
 * names a user template in that list.
 */
#include "printouts/engine/vykReportCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include "core/vykPlatform.h"
#include "printouts/engine/vykReport.h"

namespace vykreport {

QString DescriptionExtension() { return QStringLiteral(".tinf"); }

// Only the last extension is replaced: ticket.v2.vrt gives ticket.v2.tinf. A name without one gets
// the extension appended.
QString TemplateDescriptionFile(const QString &TemplateFile)
{
    const QFileInfo fi(TemplateFile);
    const QString suffix = fi.suffix();
    const QString base = suffix.isEmpty() ? TemplateFile : TemplateFile.left(TemplateFile.size() - suffix.size() - 1);
    return base + DescriptionExtension();
}

bool ReadTemplateDescription(const QString &DescriptionFile, QString &FirstLine)
{
    FirstLine.clear();
    QFile f(DescriptionFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray line = f.readLine();
    // An empty file and a failed read can both give an empty line; only the error state tells them
    // apart.
    if (f.error() != QFileDevice::NoError)
        return false;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    FirstLine = FromAnsi(line);
    return true;
}

bool WriteTemplateDescription(const QString &DescriptionFile, const QString &Description)
{
    QString text = Description;
    // Reading stops at the first line, so a break inside the text would cut it short. A CR LF pair
    // becomes two blanks.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The text goes to a temporary file that replaces the old one only in commit(), so a failed
    // write leaves the previous description in place.
    QSaveFile f(DescriptionFile);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ToAnsi(text) + "\r\n";
    return f.write(bytes) == bytes.size() && f.commit();
}

} // namespace vykreport

QString TReportItem::GetFileTitle() const { return QFileInfo(FileName).fileName(); }

namespace {

// A missing child gives a null element, whose text is empty and whose own children are null again,
// so lookups can be chained without checks.
QDomElement Child(const QDomElement &parent, const char *name)
{
    return parent.firstChildElement(QString::fromLatin1(name));
}

// Element holding text only (no child elements).
bool TextOnly(const QDomElement &e)
{
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (!n.isText() && !n.isCDATASection())
            return false;
    return true;
}

} // namespace

TReportsXml::TReportsXml(const QString &File)
{
    CatalogueFile = File.trimmed();
    TemplateFolder = JoinPath(ProgramFolder(), QStringLiteral("printer"));
    UserTemplateFolder = JoinPath(ProgramFolder(), QStringLiteral("printertpl")) + QLatin1Char('/');
    QFile f(CatalogueFile);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = f.errorString();
        return;
    }
    QString message;
    int line = 0, column = 0;
    if (!m_document.setContent(&f, false, &message, &line, &column)) {
        m_error = QStringLiteral("%1 (%2:%3)").arg(message).arg(line).arg(column);
        m_document.clear();
        return;
    }
    // Set only after a successful parse: Close() writes nothing without it, so a file that failed
    // to load is not overwritten.
    m_opened = true;
    const QDomElement root = m_document.documentElement();
    bool ok = false;
    const int language = Child(root, "LANGUAGE").text().trimmed().toInt(&ok);
    Language = ok ? language : 1;
    const QDomElement program = Child(root, "PROGRAM_NAME");
    ProgramName = program.isNull() ? QString() : program.text();
}

TReportsXml::~TReportsXml() { Close(); }

bool TReportsXml::Close()
{
    if (!m_opened || !m_changed)
        return true;
    QSaveFile f(CatalogueFile);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = m_document.toByteArray(2);
    if (f.write(bytes) != bytes.size() || !f.commit())
        return false;
    // Cleared only after the commit; after a failure the change stays pending and the next Close()
    // tries again.
    m_changed = false;
    return true;
}

const std::vector<TReportItem> &TReportsXml::GetReportList()
{
    // A filled list is the cache; an empty one is built again on each call.
    if (!m_items.empty())
        return m_items;
    const QDomElement reports = Child(m_document.documentElement(), "REPORTS");
    for (QDomElement entry = reports.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        const QDomElement id = Child(entry, "ID"), name = Child(entry, "NAME"), file = Child(entry, "FILE");
        if (id.isNull() || name.isNull() || file.isNull())
            continue;
        const QString path = TemplateFolder + QLatin1Char('/') + file.text().trimmed();
        if (!QFileInfo(path).isFile() || !TextOnly(file))
            continue;
        m_items.push_back({id.text().trimmed(), name.text().trimmed(), path});
    }
    // Identifiers that are no whole numbers count as equal to any other.
    std::stable_sort(m_items.begin(), m_items.end(), [](const TReportItem &a, const TReportItem &b) {
        bool okA = false, okB = false;
        const qlonglong x = a.Id.toLongLong(&okA), y = b.Id.toLongLong(&okB);
        return okA && okB && x < y;
    });
    if (ProgramName != QLatin1String("Vyk"))
        return m_items;
    const QDir user(UserTemplateFolder);
    if (!user.exists())
        return m_items;
    const QString ext = vykreport::TemplateExtension();
    QString last;
    for (const QString &entry : user.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        const int dot = entry.lastIndexOf(QLatin1Char('.'));
        const QString base = dot > 0 ? entry.left(dot) : entry;
        // In name order ticket.tinf comes before ticket.vrt; both have the base ticket, so the
        // second is skipped.
        if (base == last)
            continue;
        last = base;
        const QString templ = user.filePath(base + ext), info = user.filePath(base + vykreport::DescriptionExtension());
        if (!QFileInfo(templ).isFile() || !QFileInfo::exists(info))
            continue;
        QString line;
        if (!vykreport::ReadTemplateDescription(info, line)) {
            // Error() receives the path of the description file. The catalogue's entries are
            // dropped too, and the empty list makes the next call build again.
            m_error = info;
            m_items.clear();
            return m_items;
        }
        m_items.push_back({QString(), line, templ});
    }
    return m_items;
}

void TReportsXml::SetLanguage(int Value)
{
    Language = Value;
    QDomElement e = Child(m_document.documentElement(), "LANGUAGE");
    // Language has already changed here, but without the element nothing is marked for writing.
    if (e.isNull())
        return;
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(m_document.createTextNode(QString::number(Value)));
    m_changed = true;
}
