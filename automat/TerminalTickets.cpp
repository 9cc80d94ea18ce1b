// The tickets of unattended weighing: the serial/network weighing ticket, the
// control module's barcode and AT06 tickets and the print lines of an LCD
// terminal's own printer.
#include "automat/modTerminal.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>

#include "core/ModuleCommonDB.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykOuterPrinter.h"
#include "printouts/cReceiptData.h"
#include "printouts/cServiceReceipt.h"
#include "printouts/vykOuterPrinterLink.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/station/modTicket.h"

namespace {

// Builds tickets in two ways: as one block of bytes sent through a printer link, or as single
// lines queued on an LCD terminal. BuildPrinterTicket and BuildBarcodeTicket return such blocks,
// empty when the weighing cannot be loaded, while BuildTerminalPrintout queues its lines through
// TLcdLines and AppendPrintLine. The number on a barcode ticket is made by BarcodeTicketNumber and
// taken apart by WeighingIdOfTicket; both depend on the same check digits and the same configured
// secret, so they have to change together.
const char kDashes[] = "- - - - - - - - -";

// Takes int values so that control bytes can be listed as plain numbers. Each is appended as one
// character, which keeps zero bytes that a C string would end at.
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int c : b)
        out.append(char(c));
    return out;
}

QString customerTitle(const TWeightOpt *o)
{
    return o && o->CustomerTable ? o->CustomerTable->Name : QString();
}

bool tableOneInUse(const TWeightOpt *o)
{
    return o && o->DictionaryTables[0] && o->DictionaryTables[0]->Active;
}

QString tableOneTitle(const TWeightOpt *o)
{
    return o && o->DictionaryTables[0] ? o->DictionaryTables[0]->Name : QString();
}

} // namespace

// Converts to the ANSI code page first and then replaces the Polish characters, with the same mode
// 3 that AppendPrintLine uses for terminal lines.
QByteArray TModuleTerminal::PrinterText(const QString &text)
{
    return TModuleTicket::ConvertPolishChars(ToAnsi(text), 3);
}

// Breaks text after blanks, tabs and hyphens, with the separator kept on the word before it. With
// 5 columns "AA-BB CC" becomes "AA-BB" and "CC". A single word longer than the width is not split
// and runs over it. Empty text gives one empty line.
QString TModuleTerminal::WrapText(const QString &text, int columns)
{
    QStringList lines;
    QString line;
    QString word;
    auto flushWord = [&] {
        if (word.isEmpty())
            return;
        // The width is measured without the blanks that end the word, so a word that just fits is
        // not pushed to the next line by its trailing blank.
        QString bare = word;
        while (bare.endsWith(QLatin1Char(' ')) || bare.endsWith(QLatin1Char('\t')))
            bare.chop(1);
        if (!line.isEmpty() && line.size() + bare.size() > columns) {
            lines << line;
            line.clear();
        }
        line += word;
        word.clear();
    };
    for (const QChar c : text) {
        word += c;
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-'))
            flushWord();
    }
    flushWord();
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    // Blanks at a break stay with the line they end; trailing ones are dropped.
    for (QString &l : lines)
        while (l.endsWith(QLatin1Char(' ')) || l.endsWith(QLatin1Char('\t')))
            l.chop(1);
    return lines.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------
// The serial/network ticket

QByteArray TModuleTerminal::BuildPrinterTicket(int weighingId, bool oneLine)
{
    // With oneLine a title and its value share a line, otherwise the value goes below the title.
    // An id still positive after LoadReceipt is the sign of success; if not, the result is an
    // empty array.
    QByteArray out;
    TReceiptData r(m_options);
    r.WeighingId = weighingId;
    TServiceReceipt::LoadReceipt(r);
    if (r.WeighingId <= 0)
        return out;

    auto textLine = [&](const QString &t) { out += "  " + PrinterText(t) + '\n'; };
    auto titleLine = [&](const QString &title, const QString &value, bool plainTitle = false) {
        if (oneLine) {
            textLine(title + QStringLiteral(": ") + value);
        } else {
            textLine(plainTitle ? title : title + QStringLiteral(": "));
            textLine(value);
        }
    };

    out += bytes({0x1B, 0x7B, 0x00});
    out += '\n';
    out += bytes({0x1B, 0x61, 0x01});
    out += PrinterText(r.CompanyName) + '\n';
    // Empty company fields are skipped, so the heading has no blank lines. It is added without the
    // two leading blanks that textLine gives the lines of the body.
    for (const QString &s : {r.CompanyAddress, r.CompanyPostCode, r.CompanyPhone})
        if (!s.isEmpty())
            out += PrinterText(s) + '\n';
    out += QByteArray(kDashes) + '\n';
    out += bytes({0x1B, 0x61, 0x00});
    textLine(strtxt_LCDDade_007 + r.WeighingNumber);
    textLine(strtxt_LCDDade_008 + r.Plate);
    textLine(QString());

    titleLine(customerTitle(m_options), r.CustomerName);
    if (tableOneInUse(m_options))
        titleLine(tableOneTitle(m_options), r.ProductName);
    // Tables and infos go through the same filter: an item needs a title, a value and an id above
    // 0. PrintTicketBody asks for an id above 1, so an item with id 1 appears here but not on the
    // terminal's ticket.
    for (const auto *list : {&r.Tables, &r.Infos})
        for (const auto &item : *list)
            if (item && !item->Title.isEmpty() && item->Id > 0 && !item->Value.isEmpty())
                titleLine(item->Title, item->Value);
    if (r.DeclaredMass > 0) {
        if (oneLine)
            textLine(strtxt_LCDDade_009 + QStringLiteral(": ") + r.GetDeclaredMassText());
        else
            titleLine(strtxt_LCDDade_009, r.GetDeclaredMassText(), true);
    }
    textLine(QString());
    textLine(strtxt_LCDDade_010 + r.GetEntryMassText());
    textLine(strtxt_LCDDade_011 + r.GetEntryDateText());
    // An entry has only its first mass and date; exit and net are printed once the weighing has
    // them.
    if (!r.IsFirstWeighing()) {
        textLine(strtxt_LCDDade_012 + r.GetExitMassText());
        textLine(strtxt_LCDDade_011 + r.GetExitDateText());
        textLine(QString());
        textLine(strtxt_LCDDade_013 + r.GetNetMassText());
        textLine(QString());
    }
    textLine(QString());
    out += bytes({0x1D, 0x65, 0x03, 0x06});
    return out;
}

// ---------------------------------------------------------------------------
// The barcode ticket and its check

QString TModuleTerminal::barcodeSecret()
{
    // Returns the station's key for the check digits, creating it when the stored value is missing
    // or blank. It has to be saved and reused: with a new key, the check digits of tickets printed
    // before would no longer match, apart from chance hits.
    TConfig *c = m_options ? m_options->Config() : nullptr;
    if (!c)
        return QString();
    QString secret = c->ReadString(QStringLiteral("AUTOMAT"), QStringLiteral("BarcodeTicketSecret"), QString());
    if (secret.trimmed().isEmpty()) {
        // Each station makes its own: a forged ticket cannot be computed elsewhere.
        quint64 words[2];
        // Two 64-bit words are 16 random bytes, stored as 32 hexadecimal characters so that the
        // value fits a text setting.
        QRandomGenerator::system()->fillRange(words);
        secret = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
        c->WriteString(QStringLiteral("AUTOMAT"), QStringLiteral("BarcodeTicketSecret"), secret);
    }
    return secret.trimmed();
}

// Derives a check from 0 to 999 out of the id and the station's key. The first four bytes of the
// digest form one unsigned number, and its remainder by 1000 is the result: 00 00 04 D2 is 1234
// and gives 234. The bytes pass through quint8, since a negative char would spoil the higher bits.
int TModuleTerminal::checkDigits(int weighingId)
{
    const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray::number(weighingId),
                                                            barcodeSecret().toUtf8(), QCryptographicHash::Sha256);
    const quint32 v = (quint32(quint8(mac[0])) << 24) | (quint32(quint8(mac[1])) << 16) |
                      (quint32(quint8(mac[2])) << 8) | quint32(quint8(mac[3]));
    return int(v % 1000);
}

// Id 42 with check 7 becomes 0042007, id 12345 with check 89 becomes 12345089. The check always
// takes three digits, because WeighingIdOfTicket splits the number there.
QString TModuleTerminal::BarcodeTicketNumber(int weighingId)
{
    // The id padded to four digits (longer ids as they are), then the check.
    return QStringLiteral("%1%2").arg(weighingId, 4, 10, QLatin1Char('0')).arg(checkDigits(weighingId), 3, 10,
                                                                               QLatin1Char('0'));
}

// Splits a scanned number by 1000: 42007 gives id 42 and check 7, and leading zeros lost in
// scanning make no difference. The answer is 0 for a number without an id or with a check that
// does not match.
int TModuleTerminal::WeighingIdOfTicket(qint64 scanned)
{
    if (scanned < 1000)
        return 0;
    const qint64 id = scanned / 1000;
    // The range is tested before the cast, as a larger value would be cut down to some other
    // weighing's id.
    if (id <= 0 || id > std::numeric_limits<int>::max())
        return 0;
    return checkDigits(int(id)) == int(scanned % 1000) ? int(id) : 0;
}

QByteArray TModuleTerminal::BuildBarcodeTicket(int weighingId)
{
    TWeighingItem w(m_options);
    if (weighingId <= 0 || m_weighings->LoadWeighing(weighingId, 1, w) != 1 || w.Parts.empty() ||
        w.GetFirstPartId() <= 0)
        return {};
    // Without the common database module the company stays as constructed and the ticket is still
    // built.
    TLicenceItem company;
    if (ModuleCommonDB)
        ModuleCommonDB->LoadCompany(w.CompanyId, company);
    // May be null even when the weighing has parts, if none is active; the number line is then
    // printed without a number.
    const TWeighingSingleItem *first = w.GetFirstActivePart();
    QByteArray text;
    text += PrinterText(WrapText(company.CompanyName, 28));
    text += '\n';
    text += bytes({0x1D, 0x6B, 0x04});
    text += BarcodeTicketNumber(weighingId).toLatin1();
    // Added as a char because a zero byte in a string literal would add nothing.
    text += char(0);
    text += "\n\n";
    text += PrinterText(QStringLiteral("Nr wazenia: ") + (first ? first->Number : QString())) + '\n';
    text += PrinterText(QStringLiteral("Data: ") + DateTimeToShortText(w.EntryDate)) + '\n';
    text += PrinterText(QStringLiteral("Masa: ") + m_options->FormatMassWithUnit(-1, w.EntryMass)) + "\n\n";
    text += PrinterText(WrapText(m_options->CntrlModBarcodeDesc, 28)) + "\n\n";
    return bytes({0x1B, 0x61, 0x01}) + text + bytes({0x1D, 0x65, 0x03, 0x06});
}

// The two tickets sent from here share m_printer and its link, so each sets the connection again
// before sending; otherwise it would go to the printer of the other ticket. False means no ticket
// could be built or the sending failed.
bool TModuleTerminal::PrintBarcodeTicket(int weighingId)
{
    const QByteArray ticket = BuildBarcodeTicket(weighingId);
    if (ticket.isEmpty())
        return false;
    m_printer->ComPortCom = false;
    m_printer->EthernetIP = m_options->AtmBarcodePrnIP.trimmed();
    m_printer->EthernetPort = QString::number(m_options->AtmBarcodePrnPort);
    return m_printerLink->SendData(ticket);
}

void TModuleTerminal::PrintAt06Ticket(int weighingId)
{
    // Uses the form with each value below its title, unlike the ticket for the outer printers.
    const QByteArray ticket = BuildPrinterTicket(weighingId, false);
    m_printer->ComPortCom = false;
    m_printer->EthernetIP = m_options->AT06_PrintIP.trimmed();
    m_printer->EthernetPort = m_options->AT06_PrintPort;
    m_printerLink->SendData(ticket);
}

// ---------------------------------------------------------------------------
// LCD terminal print lines

void TModuleTerminal::AppendPrintLine(TDadeLCD &lcd, const QByteArray &text, bool cut, bool reset, bool closing,
                                      bool skip, bool raw)
{
    // The flags are tested in a fixed order, so only one takes effect: skip, reset, cut, closing,
    // raw, then plain text. Raw bytes are queued untouched; text gets a leading blank, the
    // character conversion and a line feed, and blank text becomes an empty line.
    if (skip)
        return;
    if (reset) {
        lcd.AddPrintLine(bytes({0x1D, 0x65, 0x05}));
        lcd.AddPrintLine(bytes({0x1B, 0x7B, 0x00}));
    } else if (cut) {
        lcd.AddPrintLine(bytes({0x1B, 0x69}));
    } else if (closing) {
        lcd.AddPrintLine(bytes({0x1D, 0x65, 0x03, 0x08}));
    } else if (raw) {
        lcd.AddPrintLine(text);
    } else if (!text.trimmed().isEmpty()) {
        lcd.AddPrintLine(' ' + TModuleTicket::ConvertPolishChars(text, 3) + '\n');
    } else {
        lcd.AddPrintLine(QByteArray("\n"));
    }
}

namespace {

// Gives the flag combinations of AppendPrintLine readable names. It holds references only, so it
// must not outlive the module or the terminal.
struct TLcdLines
{
    TModuleTerminal &m;
    TDadeLCD &lcd;
    // A text line as wide as the terminal's paper (its width in characters, the
    // leading blank of every line included): a longer one goes on as more lines,
    // broken between words.
    void text(const QString &t)
    {
        // One column goes to the leading blank: a width of 32 leaves 31 for the text. The minimum
        // of 1 covers a width set to 0 or less.
        const int columns = std::max(1, lcd.Config->LCD_PaperWidthInChar - 1);
        const QString wrapped = t.trimmed().isEmpty() ? t : TModuleTerminal::WrapText(t, columns);
        // Each wrapped line is queued separately, so that each gets its own leading blank and line
        // feed.
        for (const QString &l : wrapped.split(QStringLiteral("\r\n")))
            m.AppendPrintLine(lcd, ToAnsi(l), false, false, false, false, false);
    }
    void raw(std::initializer_list<int> b) { m.AppendPrintLine(lcd, bytes(b), false, false, false, false, true); }
    void reset() { m.AppendPrintLine(lcd, {}, false, true, false, false, false); }
    void cut() { m.AppendPrintLine(lcd, {}, true, false, false, false, false); }
    void closing() { m.AppendPrintLine(lcd, {}, false, false, true, false, false); }
    void pair(const QString &title, const QString &value)
    {
        if (lcd.Config->LCD_IsPrintValuesOnRight) {
            text(title + QStringLiteral(": ") + value);
        } else {
            text(title + QStringLiteral(": "));
            text(value);
        }
    }
};

} // namespace

// Queues the body of one copy, without reset, cut or closing; BuildTerminalPrintout puts those
// around all copies.
void TModuleTerminal::PrintTicketBody(TDadeLCD &lcd, const TReceiptData &r)
{
    TLcdLines l{*this, lcd};
    l.raw({0x1B, 0x61, 0x01});
    l.text(QString::fromLatin1(kDashes));
    l.text(r.CompanyName);
    for (const QString &s : {r.CompanyAddress, r.CompanyPostCode})
        if (!s.isEmpty())
            l.text(s);
    if (!r.CompanyNip.isEmpty())
        l.text(strtxtNIP + QLatin1Char(' ') + r.CompanyNip);
    if (!r.CompanyPhone.isEmpty())
        l.text(r.CompanyPhone);
    l.text(QString::fromLatin1(kDashes));
    l.raw({0x1B, 0x61, 0x00});
    l.text(r.ReceiptTypeDescription);
    if (r.IsFirstWeighing())
        l.text(strtxt_LCDDade_006);
    l.text(strtxt_LCDDade_007 + r.WeighingNumber);
    l.text(strtxt_LCDDade_008 + r.Plate);
    l.text(QString());
    // Id 1 is passed over like 0, for the customer as for the tables and infos, so their titles do
    // not appear either.
    if (r.CustomerId > 1)
        l.pair(customerTitle(m_options), r.CustomerName);
    if (tableOneInUse(m_options) && r.ProductId > 1)
        l.pair(tableOneTitle(m_options), r.ProductName);
    for (const auto *list : {&r.Tables, &r.Infos})
        for (const auto &item : *list)
            if (item && !item->Title.isEmpty() && item->Id > 1 && !item->Value.isEmpty())
                l.pair(item->Title, item->Value);
    if (r.DeclaredMass > 0)
        l.pair(strtxt_LCDDade_009, r.GetDeclaredMassText());
    l.text(QString());
    l.text((r.IsSingleWeighing() ? strtxt_LCDDade_017 : strtxt_LCDDade_010) + r.GetEntryMassText());
    l.text(strtxt_LCDDade_011 + r.GetEntryDateText());
    // An alibi line needs both the option and a positive number, tested separately for entry and
    // exit.
    const bool alibi = m_options && m_options->WithAlibiInfo;
    if (alibi && r.EntryAlibiNumber > 0)
        l.text(strtxt_LCDDade_015 + r.GetEntryDsdText());
    if (!r.IsFirstWeighing()) {
        l.text((r.IsSingleWeighing() ? strtxt_LCDDade_016 : strtxt_LCDDade_012) + r.GetExitMassText());
        // A tare entered by hand has no weighing date, so only its mass is printed.
        if (!r.ManualTare)
            l.text(strtxt_LCDDade_011 + r.GetExitDateText());
        if (alibi && r.ExitAlibiNumber > 0)
            l.text(strtxt_LCDDade_015 + r.GetExitDsdText());
        l.text(QString());
        l.text(strtxt_LCDDade_013 + r.GetNetMassText());
    }
    l.text(QString());
}

// Fills the print lines of terminal 1 to 3. The id -10 asks for the current mass instead of a
// ticket, if the terminal's settings allow that. Any other id below 1 is looked up by the plate in
// the terminal's transit record.
void TModuleTerminal::BuildTerminalPrintout(int /*scaleIndex*/, int terminalNumber, int weighingId)
{
    if (terminalNumber < 1 || terminalNumber > 3 || !m_options)
        return;
    TDadeLCD *lcd = m_options->Terminals[size_t(terminalNumber - 1)].get();
    if (!lcd || !lcd->Config || !lcd->Config->Active)
        return;
    const TTerminalConfig &cfg = *lcd->Config;
    // Cleared before the settings and the weighing are checked, so a call that ends early leaves
    // no lines of an older ticket to be printed again.
    lcd->ClearPrintLines();
    TLcdLines l{*this, *lcd};
    if (cfg.LCD_DoPrintCurrentMass && weighingId == -10) {
        l.reset();
        l.raw({0x1B, 0x61, 0x01});
        l.text(QString::fromLatin1(kDashes));
        if (OwnerCompany) {
            const TLicenceItem &c = *OwnerCompany;
            l.text(c.CompanyName);
            if (!c.GetStreetText().isEmpty())
                l.text(c.GetStreetText());
            if (!c.GetPostCodeCity().isEmpty())
                l.text(c.GetPostCodeCity());
            if (!c.Nip.isEmpty())
                l.text(strtxtNIP + QLatin1Char(' ') + c.Nip);
            if (!c.Phone.isEmpty())
                l.text(c.Phone);
        }
        l.raw({0x1B, 0x61, 0x00});
        l.text(QString());
        l.text(strtxtModTerminalPrintMass + QLatin1Char(' ') + m_options->FormatMassWithUnit(-1, lcd->Mass));
        l.text(strtxt_LCDDade_011 + DateTimeToShortText(NowDelphi()));
        l.text(QString());
        l.raw({0x1B, 0x61, 0x01});
        l.text(QStringLiteral("- - -"));
        l.raw({0x1B, 0x61, 0x00});
        l.cut();
        l.closing();
        return;
    }
    if (!cfg.LCD_DoPrintAfter1 && !cfg.LCD_DoPrintAfter2)
        return;
    // With no id given, the open first weighing of the plate is printed; if there is none, the id
    // stays below 1 and the method ends without lines.
    if (weighingId < 1 && !lcd->Transit.Plate.trimmed().isEmpty())
        weighingId = FindOpenFirstWeighing(QString(), lcd->Transit.Plate.trimmed(), false);
    TReceiptData r(m_options);
    r.WeighingId = weighingId;
    if (weighingId > 0)
        TServiceReceipt::LoadReceipt(r);
    if (weighingId <= 0 || r.WeighingId <= 0)
        return;
    l.reset();
    // The copies follow one another with a "- - -" line after each, and the cut comes once behind
    // the last.
    for (int copy = 0; copy < cfg.LCD_CopyNbr; ++copy) {
        PrintTicketBody(*lcd, r);
        l.raw({0x1B, 0x61, 0x01});
        l.text(QStringLiteral("- - -"));
        l.raw({0x1B, 0x61, 0x00});
    }
    l.cut();
    l.closing();
}
