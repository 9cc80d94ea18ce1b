#include "exchange/WeighingExportFiles.h"

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/ModuleDispacher.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcExport, "vyk.exchange.export")

const char *const DefaultOptimaXmlNamespace = "http://www.cdn.com.pl/optima/dokument";

namespace {

const QByteArray kCrLf("\r\n");

QString integer(int v) { return QString::number(v); }
// Every decimal the stored value holds and no more ("1250", "12,5"), the station's
// separator: the text the files always had, now exact beyond 15 digits too.
QString number(const TDecimal &v)
{
    const TDecimal n = v.Normalized();
    return n.Format(n.Decimals());
}

bool laterThanZeroDate(const QDateTime &dt)
{
    return dt.isValid() && dt > QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString dateTime(const QDateTime &dt) { return dt.isValid() ? FormatDateTimeRegional(dt) : QString(); }
QString pattern(const QDateTime &dt, const char *format)
{
    return dt.isValid() ? dt.toString(QString::fromLatin1(format)) : QString();
}

const QString &tabValue(const TAdditionalInfoRecWgt &r, int n)
{
    const QString *values[] = {&r.TabValue1, &r.TabValue2, &r.TabValue3, &r.TabValue4,  &r.TabValue5, &r.TabValue6,
                               &r.TabValue7, &r.TabValue8, &r.TabValue9, &r.TabValue10, &r.TabValue11};
    return *values[n - 1];
}
const QString &tabCode(const TAdditionalInfoCode &c, int n) { return n == 1 ? c.Tab1Code : c.TabCode[n - 2]; }

// The folder with its parents; the path of a file in it.
bool prepareFolder(const QString &Folder, QDir &dir)
{
    QString f = Folder.trimmed();
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (f.isEmpty() || !ForceFolder(f))
        return false;
    dir = QDir(f);
    return true;
}

// Writes the bytes under a temporary name beside the file and renames it over the
// file when complete; nothing of a failed write stays behind.
bool writeWhole(const QString &Path, const QByteArray &Bytes)
{
    QSaveFile f(Path);
    f.setDirectWriteFallback(false);
    // Unbuffered: a short write (a full disk) is seen here, before the rename, and
    // not lost in a flush that the commit would not look at.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcExport) << "export file" << Path << "not written:" << f.errorString();
        return false;
    }
    if (f.write(Bytes) != Bytes.size() || !f.commit()) {
        qCWarning(lcExport) << "export file" << Path << "not written:" << f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

QByteArray joinLines(const QStringList &Lines, QByteArray (*encode)(const QString &))
{
    QByteArray out;
    for (const QString &l : Lines)
        out += encode(l) + kCrLf;
    return out;
}

QByteArray toCp852(const QString &t) { return ToCodePage(t, 852); }
QByteArray toUtf8(const QString &t) { return t.toUtf8(); }

// XML 1.0 cannot carry control characters other than tab, LF and CR: each becomes a
// blank, so the file can be read back. Element names the element it is written in;
// with Replaced given, an element that lost a character is listed there with the
// characters' codes ("KOD: U+0001 U+001B").
bool isXmlControl(char16_t u) { return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF; }

QString xmlText(const QString &t, const QString &Element = QString(), QStringList *Replaced = nullptr)
{
    QString clean = t;
    QStringList codes;
    for (QChar &c : clean) {
        const char16_t u = c.unicode();
        if (isXmlControl(u)) {
            codes << QStringLiteral("U+") + QStringLiteral("%1").arg(unsigned(u), 4, 16, QLatin1Char('0')).toUpper();
            c = QLatin1Char(' ');
        }
    }
    if (!codes.isEmpty()) {
        codes.removeDuplicates();
        if (Replaced)
            *Replaced << QStringLiteral("%1: %2").arg(Element, codes.join(QLatin1Char(' ')));
    }
    return clean.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

bool exportLines(const QString &Folder, const TAdditionalInfoRecWgt &Rec, const TAdditionalInfoCode &Codes)
{
    QDir dir;
    if (!prepareFolder(Folder, dir))
        return false;
    return writeWhole(dir.filePath(SafeDocumentName(Rec.TicketNumber) + QStringLiteral(".txt")),
                      joinLines(WeighingExportLines(Rec, Codes), ToAnsi));
}

bool exportCp852(const QString &Folder, const TAdditionalInfoRecWgt &Rec, const TAdditionalInfoCode &Codes)
{
    QDir dir;
    if (!prepareFolder(Folder, dir))
        return false;
    // The document first: the index never names a file that is not there.
    if (!writeWhole(dir.filePath(SafeDocumentName(Rec.TicketNumber) + QStringLiteral(".TXT")),
                    toCp852(WeighingExportCp852Line(Rec, Codes))))
        return false;
    const QString indexPath = dir.filePath(QStringLiteral("WAGA.TXT"));
    QByteArray index;
    QFile existing(indexPath);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            qCWarning(lcExport) << "export index" << indexPath << "not read:" << existing.errorString();
            return false;
        }
        const QStringList lines = SplitIndexLines(FromCodePage(existing.readAll(), 852));
        index = toCp852(lines.join(QStringLiteral("\r\n"))) + kCrLf;
    }
    index += toCp852(Rec.TicketNumber);
    return writeWhole(indexPath, index);
}

bool exportXml(const QString &Folder, const TAdditionalInfoRecWgt &Rec, const TAdditionalInfoCode &Codes,
               const QString &XmlNamespace, QString *Notice)
{
    QDir dir;
    if (!prepareFolder(Folder, dir))
        return false;
    QStringList replaced;
    const QStringList lines = WeighingExportOptimaXml(Rec, Codes, XmlNamespace, &replaced);
    if (!writeWhole(dir.filePath(SafeDocumentName(Rec.TicketNumber) + QStringLiteral(".xml")),
                    QByteArray("\xEF\xBB\xBF") + joinLines(lines, toUtf8)))
        return false;
    if (!replaced.isEmpty()) {
        const QString text = WeighingExportReplacedText(Rec, replaced);
        qCWarning(lcExport).noquote() << text;
        if (Notice)
            *Notice = text;
    }
    return true;
}

} // namespace

QString SafeDocumentName(const QString &Number)
{
    QString out;
    out.reserve(Number.size());
    for (const QChar c : Number) {
        const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
        out += bad ? QLatin1Char('_') : c;
    }
    static const QRegularExpression dotsOnly(QStringLiteral("^\\.*$"));
    if (dotsOnly.match(out).hasMatch())
        out.prepend(QLatin1Char('_'));
    return out;
}

QStringList SplitIndexLines(const QString &Text)
{
    if (Text.isEmpty())
        return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Text.split(breaks);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList WeighingExportLines(const TAdditionalInfoRecWgt &r, const TAdditionalInfoCode &c)
{
    QStringList l;
    l << integer(r.WeighingId);
    l << c.CompanyName << c.CompanyAddress << c.CompanyPostCode << c.CompanyPhone << c.CompanyFax << c.CompanyNip
      << c.CompanyAccount << c.CompanyBank;
    l << r.TicketNumber << integer(r.WeighingKind) << dateTime(r.EntryDate);
    l << (r.WeighingKind == 2 ? dateTime(r.ExitDate) : QString());
    l << r.VehicleNumber << r.TrailerNumber << r.ScaleKindText;
    l << integer(r.EntryScale) << integer(r.ExitScale) << r.StationNumber;
    l << integer(r.EntryDsdNumber) << integer(r.ExitDsdNumber);
    l << integer(r.TicketType) << r.TicketTypeText;
    l << number(r.EntryMass) << number(r.ExitMass) << number(r.NetMass) << number(r.DeclaredMass);
    l << integer(r.DirtKind) << number(r.DirtPercent) << number(r.DirtKg) << number(r.NetWithoutDirt);
    l << integer(r.PackagingHandled) << number(r.PackagingMass) << number(r.NetWithoutPackaging)
      << number(r.VehicleTare);
    l << (laterThanZeroDate(r.TareDate) ? dateTime(r.TareDate) : QString());
    l << integer(r.ManualTare) << integer(r.PercentHandled) << integer(r.Automatic) << integer(r.ManualWeighing);
    l << r.ExitOperator << r.EntryOperator;
    l << c.InvoiceNumber << c.WasteCardPrefix << c.WasteCardNumber;
    l << r.CustomerTableName;
    l << c.CustomerCode << r.CustomerName << r.CustomerAddress << r.CustomerPostCode << r.CustomerTaxId
      << c.CustomerRegon << c.CustomerPhone;
    l << r.TabTitle[0] << c.Tab1Code << r.TabValue1;
    l << number(c.ProductUnitPrice) << integer(c.ProductVatRate);
    for (int n = 2; n <= 11; ++n)
        l << r.TabTitle[n - 1] << tabCode(c, n) << tabValue(r, n);
    for (int n = 0; n < 8; ++n)
        l << r.InfoTitle[n] << r.InfoValue[n];
    return l;
}

QString WeighingExportCp852Line(const TAdditionalInfoRecWgt &r, const TAdditionalInfoCode &c)
{
    const bool exit = laterThanZeroDate(r.ExitDate);
    QString plate = r.VehicleNumber;
    plate.remove(QLatin1Char(' '));
    const QStringList fields = {r.TicketNumber,
                                r.TicketNumber,
                                QStringLiteral("R"),
                                r.TicketNumber,
                                exit ? pattern(r.ExitDate, "yyyy-MM-dd") : QString(),
                                exit ? pattern(r.ExitDate, "HH:mm") : QString(),
                                r.TabValue1.left(50),
                                c.Tab1Code,
                                number(r.NetMass),
                                c.CustomerCode,
                                QString(),
                                r.CustomerTaxId.left(10),
                                plate.left(8),
                                r.TabValue3.left(25),
                                pattern(r.EntryDate, "yyyy-MM-dd"),
                                pattern(r.EntryDate, "HH:mm"),
                                r.TabValue2.left(20),
                                r.Tab3Value2.left(10)};
    QString line;
    for (const QString &f : fields)
        line += f + QLatin1Char(';');
    return line;
}

QStringList WeighingExportOptimaXml(const TAdditionalInfoRecWgt &r, const TAdditionalInfoCode &c,
                                    const QString &XmlNamespace, QStringList *Replaced)
{
    // The document types of the receipt types 0..4; others name none.
    static const std::pair<const char *, const char *> kTypes[] = {
        {"307", "307000"}, {"306", "306000"}, {"312", "312000"}, {"303", "303000"}, {"304", "304000"}};
    // Within names the enclosing element, for telling where a character was replaced.
    auto element = [Replaced](const char *name, const QString &text, const char *within = nullptr) {
        const QString where = within ? QStringLiteral("%1/%2").arg(QLatin1String(within), QLatin1String(name))
                                     : QString::fromLatin1(name);
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), xmlText(text, where, Replaced));
    };
    const QString date = pattern(r.WeighingKind == 2 ? r.ExitDate : r.EntryDate, "yyyy-MM-dd");
    QStringList l;
    l << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    l << QStringLiteral("<ROOT xmlns=\"%1\">").arg(xmlText(XmlNamespace, QStringLiteral("ROOT xmlns"), Replaced));
    l << QStringLiteral("<DOKUMENT>") << QStringLiteral("<NAGLOWEK>");
    if (r.TicketType >= 0 && r.TicketType <= 4) {
        l << element("TYP_DOKUMENTU", QString::fromLatin1(kTypes[r.TicketType].first));
        l << element("RODZAJ_DOKUMENTU", QString::fromLatin1(kTypes[r.TicketType].second));
    }
    l << element("NUMER_PELNY", r.TicketNumber);
    l << element("DATA_WYSTAWIENIA", date) << element("DATA_OPERACJI", date);
    l << QStringLiteral("<PLATNIK>") << element("KOD", c.CustomerCode, "PLATNIK") << QStringLiteral("</PLATNIK>");
    l << QStringLiteral("<ODBIORCA>") << element("KOD", c.CustomerCode, "ODBIORCA") << QStringLiteral("</ODBIORCA>");
    l << QStringLiteral("</NAGLOWEK>") << QStringLiteral("<POZYCJE>") << QStringLiteral("<POZYCJA>")
      << QStringLiteral("<TOWAR>") << element("KOD", c.Tab1Code, "TOWAR") << QStringLiteral("</TOWAR>");
    l << element("ILOSC", number(r.NetWithoutDirt));
    l << QStringLiteral("</POZYCJA>") << QStringLiteral("</POZYCJE>") << QStringLiteral("</DOKUMENT>")
      << QStringLiteral("</ROOT>");
    return l;
}

QString WeighingExportReplacedText(const TAdditionalInfoRecWgt &Rec, const QStringList &Replaced)
{
    const QString fields = Replaced.join(QStringLiteral("; "));
    if (ActiveLanguage() == 1)
        return QString::fromUtf8("Ważenie nr %1 (ID %2) wyeksportowano do pliku XML, ale znaki sterujące, których plik "
                                 "nie może zawierać, zapisano w nim jako spacje: %3.")
            .arg(Rec.TicketNumber)
            .arg(Rec.WeighingId)
            .arg(fields);
    return QStringLiteral("Weighing %1 (ID %2) was exported to the XML file, but control characters, which the file "
                          "cannot hold, were written in it as blanks: %3.")
        .arg(Rec.TicketNumber)
        .arg(Rec.WeighingId)
        .arg(fields);
}

bool ExportWeighingToFile(int Format, const QString &Folder, const TAdditionalInfoRecWgt &Rec,
                          const TAdditionalInfoCode &Codes, const QString &XmlNamespace, QString *Notice)
{
    if (Notice)
        Notice->clear();
    try {
        switch (Format) {
        case 1:
            return exportCp852(Folder, Rec, Codes);
        case 2:
            return exportXml(Folder, Rec, Codes, XmlNamespace, Notice);
        default:
            return exportLines(Folder, Rec, Codes);
        }
    } catch (const std::exception &e) {
        qCWarning(lcExport) << "weighing" << Rec.WeighingId << "not exported:" << e.what();
        return false;
    }
}

void InstallWeighingFileExporter()
{
    WeighingFileExporter = [](int Format, const QString &Folder, const TAdditionalInfoRecWgt &Rec,
                              const TAdditionalInfoCode &Codes) {
        QString ns = QString::fromLatin1(DefaultOptimaXmlNamespace);
        if (AppConfig)
            ns = AppConfig->ReadString(QStringLiteral("Export"), QStringLiteral("OptimaXmlNamespace"), ns).trimmed();
        QString notice;
        const bool ok = ExportWeighingToFile(Format, Folder, Rec, Codes, ns, &notice);
        // The file is complete; the operator learns what it could not carry without
        // the weighing waiting for a click (an unattended terminal exports too).
        if (!notice.isEmpty() && qobject_cast<QApplication *>(QCoreApplication::instance()))
            PostWarning(notice, QApplication::applicationName());
        return ok;
    };
}
