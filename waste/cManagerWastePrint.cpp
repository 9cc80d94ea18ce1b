/*
 * Prints a waste record card in two independent ways. The preview copies the card, drops its
 * deleted lines and feeds a report template through a host object, which answers the template's
 * variables by name and reads the current month line from a cursor it shares with the report. The
 * workbook is written cell by cell from the caller's card, through a helper that merges, frames
 * and formats each range. Both ways take their month captions and mass texts from the same methods
 * of the card line, and both clear LastError at the start and leave the reason of a failure there.
 */
#include "waste/cManagerWastePrint.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "core/XlsxwriterLibrary.h"

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"

using namespace vykreport;

namespace {

TManagerWastePrint *Instance = nullptr;

QString PcbText(const TWasteKEO &c) { return c.HasPcb ? QString::number(c.PcbPercent) : QStringLiteral("Nie dotyczy"); }

// Shared by the report's "miesiac_" and column A of the workbook, so that both name a month line
// alike.
QString MonthCaption(const TWasteKeoLine &l, const TWasteKEO &c)
{
    return l.GetMonthText() + l.GetProductSuffix(c.Waste.Code);
}

// The report's side of a record card print: its variables and its month lines.
class TKeoReportHost : public IReportHost
{
public:
    TKeoReportHost(const TWasteKEO &Card) : m_card(Card) {}

    // Sizes the line cursor and ties the template's master band to it. A template without that
    // band leaves the cursor alone and can show only the values that belong to the whole card.
    void BeginDocument(TReport &r) override
    {
        TReportBand *b = r.FindBand(QStringLiteral("MasterDataLines"), TBandKind::MasterData);
        if (!b)
            return;
        // The card here is the copy from which PrintKeo has already removed the deleted lines, so
        // the count and the row numbers used by GetValue refer to the same list.
        Lines.SetRangeCount(int(m_card.Lines.size()));
        Lines.First();
        b->Dataset = QStringLiteral("udsKeoLines");
        b->Rows = int(m_card.Lines.size());
    }

    // Compares the lower-cased name with the known ones, so the case used in a template does not
    // matter. Values of the whole card are tried first and those of the current month line last.
    // False means the name was not answered, and Value is then left untouched.
    bool GetValue(const QString &Name, QVariant &Value) override
    {
        const QString n = Name.toLower();
        const TWasteKEO &c = m_card;
        auto set = [&](const QVariant &v) {
            Value = v;
            return true;
        };
        // Matches the address variables of one party. Two suffixes are needed because the names
        // are not numbered alike: for the place of business the town is "miejscowosc2" but the
        // e-mail is "email_2". No value means that the name is not an address variable, while an
        // empty string is an answer that happens to be blank.
        auto party = [&](const TCompanyAddress &a, const QString &suffix, const QString &numberedSuffix)
            -> std::optional<QString> {
            if (n == QStringLiteral("wojewodztwo") + suffix)
                return a.Province;
            if (n == QStringLiteral("gmina") + suffix)
                return a.Community;
            if (n == QStringLiteral("miejscowosc") + suffix)
                return a.GetTown();
            if (n == QStringLiteral("tel") + suffix)
                return a.GetPhone();
            if (n == QStringLiteral("fax") + suffix)
                return a.GetFax();
            if (n == QStringLiteral("email") + numberedSuffix)
                return a.Email;
            // An address without a street still answers the name, with an empty text, so the
            // search does not go on to the other variables.
            if (n == QStringLiteral("ulica") + suffix)
                return a.IsStreetAddress() ? a.Address : QString();
            if (n == QStringLiteral("nr_domu") + numberedSuffix)
                return a.GetHouseNumber();
            if (n == QStringLiteral("nr_lokalu") + numberedSuffix)
                return a.GetFlatNumber();
            if (n == QStringLiteral("kod_pocztowy") + suffix)
                return a.PostCode;
            return std::nullopt;
        };
        if (n == QLatin1String("nr_karty_"))
            return set(c.CardNumber);
        if (n == QLatin1String("rok_"))
            return set(QString::number(c.Year));
        if (n == QLatin1String("kod_odpadu_"))
            return set(c.Waste.Code);
        if (n == QLatin1String("rodzaj_odpadu_"))
            return set(c.Waste.Name);
        // The percentage goes out as a number and the other case as text, so a template has to
        // cope with both types.
        if (n == QLatin1String("pcb"))
            return set(c.HasPcb ? QVariant(c.PcbPercent) : QVariant(QStringLiteral("Nie dotyczy")));
        if (n == QLatin1String("pos_odp"))
            return set(c.Holder.Name);
        if (n == QLatin1String("nr_rejestrowy"))
            return set(c.Holder.RegistryNumber);
        if (n == QLatin1String("nr_nip"))
            return set(c.Holder.Nip);
        if (n == QLatin1String("nr_regon"))
            return set(c.Holder.Regon);
        // Whole names are compared, so the holder's empty suffix does not catch a name meant for
        // the place: "tel2" fails here and is answered by the next call.
        if (auto v = party(c.Holder, QString(), QString()))
            return set(*v);
        if (auto v = party(c.Place, QStringLiteral("2"), QStringLiteral("_2")))
            return set(*v);
        // The order fixes the numbering of the variables, which starts at 1: "x3" is index 2 and
        // is marked when IsOd is set. An unset flag answers with an empty text.
        const bool flags[] = {c.IsW, c.IsZb, c.IsOd, c.IsUn, c.IsOk};
        for (int i = 0; i < 5; ++i)
            if (n == QStringLiteral("x%1").arg(i + 1))
                return set(flags[i] ? QStringLiteral("X") : QString());
        if (n == QLatin1String("suma_txt"))
            return set(c.GetProductListText());
        // Totals over the whole card, answered before the cursor is looked at, so that they are
        // available even when no month line is current.
        const std::pair<const char *, TWasteKEO::TMassField> sums[] = {
            {"masa1_suma", TWasteKEO::FieldW},         {"masa1_1_suma", TWasteKEO::FieldW2},
            {"masa2_suma", TWasteKEO::FieldOk},        {"masa3_suma", TWasteKEO::FieldZb},
            {"masa4_suma", TWasteKEO::FieldOdUn},      {"masa6_suma", TWasteKEO::FieldTransferred},
            {"masa7_suma", TWasteKEO::FieldExtracted}};
        for (const auto &[k, f] : sums)
            if (n == QLatin1String(k))
                return set(c.GetSumText(f));
        // From here on the answer depends on the current line. The position is used directly as a
        // zero-based index; a card without lines, or a cursor outside them, gives false instead of
        // a read outside the list.
        const int row = Lines.RecNo();
        if (row < 0 || row >= int(c.Lines.size()))
            return false;
        const TWasteKeoLine &l = c.Lines[size_t(row)];
        // The texts are built anew on each call that gets this far, so they follow the cursor. The
        // underscores are part of the names: "masa1_" and "masa1_1" are different columns.
        const std::pair<const char *, QString> line[] = {
            {"user_", l.UserName},
            {"miesiac_", MonthCaption(l, c)},
            {"masa1_", l.GetMassWText()},
            {"masa1_1", l.GetMassW2Text()},
            {"masa2_", l.GetMassOkText()},
            {"masa3_", l.GetMassZbText()},
            {"masa4_", l.GetMassOdUnText()},
            {"masa6_", l.GetMassTransferredText()},
            {"masa7_", l.GetMassExtractedText()},
            {"nr_karty1", l.KpoNumbersIn},
            {"nr_karty6", l.KpoNumbersOut},
            {"kod_procesu_odzysku", l.RecoveryProcess},
            {"kod_procesu_unieszkod", l.DisposalProcess},
            {"rd4", l.GetProcessText()},
            {"sp_gosp4", l.Management}};
        for (const auto &[k, v] : line)
            if (n == QLatin1String(k))
                return set(v);
        return false;
    }

    // Public because PrintKeo binds it to the report; GetValue reads its position to pick the
    // month line.
    TUserDataset Lines;

private:
    // A reference, so the card must outlive the host, and its lines must not be added or removed
    // after BeginDocument has taken their count.
    const TWasteKEO &m_card;
};

// ---- the workbook ----------------------------------------------------------

enum TAlign { AlignCentre, AlignLeft, AlignRight };

// Zero-based corners, both inside the range. A single cell has equal corners, which is how
// WriteCell knows that there is nothing to merge.
struct TRange
{
    int Row1 = 0, Col1 = 0, Row2 = 0, Col2 = 0;
};

// "A1" or "B17:C18", 0-based.
TRange RangeOf(const QString &Text)
{
    // Reads the letters as a base 26 number in which A is 1, then shifts to zero-based: "AA" gives
    // 1 * 26 + 1 = 27 and so column 26. The rest is the row, so "B17" gives row 16 and column 1. A
    // reference without digits would give row -1, so callers have to pass complete ones.
    auto cell = [](const QString &t, int &row, int &col) {
        col = 0;
        int i = 0;
        while (i < t.size() && t.at(i).isLetter())
            col = col * 26 + (t.at(i++).toUpper().unicode() - u'A' + 1);
        col -= 1;
        row = t.mid(i).toInt() - 1;
    };
    TRange r;
    const QStringList parts = Text.split(QLatin1Char(':'));
    cell(parts.first(), r.Row1, r.Col1);
    if (parts.size() > 1)
        cell(parts.last(), r.Row2, r.Col2);
    else {
        // A reference without a colon ends where it starts.
        r.Row2 = r.Row1;
        r.Col2 = r.Col1;
    }
    return r;
}

// Writes framed cells to one worksheet. It owns neither the workbook nor the formats it caches:
// the library frees both when the workbook is closed, so no cell may be written after that.
class TKeoSheet
{
public:
    TKeoSheet(lxw_workbook *Book, lxw_worksheet *Sheet) : m_book(Book), m_sheet(Sheet) {}

    // Merges the range, frames it, centres it vertically and wraps its text; a number
    // (in the station's format) goes in as a number, a formula as a formula with its
    // exact result as the value the file keeps for it (a spreadsheet number is a double).
    void WriteCell(const QString &Range, const QString &Value, TAlign Align, bool Bold, int FontSize = 0,
                   bool Mass = false, std::optional<TDecimal> FormulaValue = std::nullopt)
    {
        const TRange r = RangeOf(Range);
        lxw_format *f = format(Align, Bold, FontSize, Mass);
        // The library does not merge a single cell, hence the test. The merge has to come first:
        // it puts an empty text in the top left cell and the format in all cells of the range, and
        // the value written below then replaces that empty text.
        if (r.Row1 != r.Row2 || r.Col1 != r.Col2)
            XlsxApi().worksheet_merge_range(m_sheet, lxw_row_t(r.Row1), lxw_col_t(r.Col1), lxw_row_t(r.Row2), lxw_col_t(r.Col2),
                                  "", f);
        const lxw_row_t row = lxw_row_t(r.Row1);
        const lxw_col_t col = lxw_col_t(r.Col1);
        // The library does not calculate formulas, so the number passed here is what a program
        // that does not recalculate will show; without FormulaValue that is 0.
        if (Value.startsWith(QLatin1Char('='))) {
            XlsxApi().worksheet_write_formula_num(m_sheet, row, col, Value.toUtf8().constData(), f,
                                        FormulaValue ? FormulaValue->ToDouble() : 0);
            return;
        }
        // A text that looks like a number but does not parse in the station's format falls through
        // and is kept as a string.
        if (!Value.isEmpty() && IsNumberText(Value)) {
            if (const auto d = TDecimal::Parse(Value, FormatSettings())) {
                XlsxApi().worksheet_write_number(m_sheet, row, col, d->ToDouble(), f);
                return;
            }
        }
        // An empty value is still written, as a blank cell, because the frame belongs to the
        // cell's format and would be missing otherwise.
        if (Value.isEmpty())
            XlsxApi().worksheet_write_blank(m_sheet, row, col, f);
        else
            XlsxApi().worksheet_write_string(m_sheet, row, col, Value.toUtf8().constData(), f);
    }

private:
    // Cells of the same look share one format. The key must hold each property that changes the
    // look: a new parameter left out of it would give a cell the format of whichever cell asked
    // first.
    lxw_format *format(TAlign Align, bool Bold, int FontSize, bool Mass)
    {
        const auto key = std::make_tuple(int(Align), Bold, FontSize, Mass);
        auto found = m_formats.find(key);
        if (found != m_formats.end())
            return found->second;
        lxw_format *f = XlsxApi().workbook_add_format(m_book);
        XlsxApi().format_set_align(f, Align == AlignCentre ? LXW_ALIGN_CENTER : Align == AlignLeft ? LXW_ALIGN_LEFT : LXW_ALIGN_RIGHT);
        // Horizontal and vertical alignment are kept apart by the library, so this call adds to
        // the previous one instead of replacing it.
        XlsxApi().format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        XlsxApi().format_set_text_wrap(f);
        XlsxApi().format_set_border(f, LXW_BORDER_THIN);
        if (Bold)
            XlsxApi().format_set_bold(f);
        // Size 0 leaves the library's default font size.
        if (FontSize > 0)
            XlsxApi().format_set_font_size(f, FontSize);
        // Three decimals with grouped thousands, so 1234.5 shows as 1,234.500, with the separators
        // of the spreadsheet's own locale. Only the display changes; the cell keeps its full
        // value.
        if (Mass)
            XlsxApi().format_set_num_format(f, "#,##0.000");
        m_formats.emplace(key, f);
        return f;
    }

    lxw_workbook *m_book;
    lxw_worksheet *m_sheet;
    std::map<std::tuple<int, bool, int, bool>, lxw_format *> m_formats;
};

// Fills two whole sheet rows, columns A to S, starting at the 1-based Row. The caller must keep
// the next row free: 10 takes rows 10 and 11, and the following heading stands in row 12.
void WriteAddress(TKeoSheet &s, int Row, const TCompanyAddress &a)
{
    const QString r1 = QString::number(Row), r2 = QString::number(Row + 1);
    // Puts the row number in place of each "#", so "B#:C#" with row 10 becomes "B10:C10".
    auto at = [](const char *cols, const QString &row) {
        QString t = QString::fromLatin1(cols);
        return t.replace(QStringLiteral("#"), row);
    };
    s.WriteCell(at("A#", r1), QStringLiteral("Województwo"), AlignLeft, false);
    s.WriteCell(at("B#:C#", r1), a.Province, AlignCentre, false);
    s.WriteCell(at("D#", r1), QStringLiteral("Gmina"), AlignLeft, false);
    s.WriteCell(at("E#:G#", r1), a.Community, AlignCentre, false);
    s.WriteCell(at("H#:I#", r1), QStringLiteral("Miejscowość"), AlignLeft, false);
    s.WriteCell(at("J#:L#", r1), a.GetTown(), AlignCentre, false);
    s.WriteCell(at("M#", r1), QStringLiteral("Tel."), AlignLeft, false);
    s.WriteCell(at("N#:O#", r1), a.GetPhone(), AlignCentre, false);
    s.WriteCell(at("P#", r1), QStringLiteral("E-mail"), AlignLeft, false);
    s.WriteCell(at("Q#:S#", r1), a.Email, AlignCentre, false);
    s.WriteCell(at("A#", r2), QStringLiteral("Ulica"), AlignLeft, false);
    s.WriteCell(at("B#:G#", r2), a.IsStreetAddress() ? a.Address : QString(), AlignCentre, false);
    s.WriteCell(at("H#:I#", r2), QStringLiteral("Nr domu"), AlignLeft, false);
    s.WriteCell(at("J#:L#", r2), a.GetHouseNumber(), AlignCentre, false);
    s.WriteCell(at("M#", r2), QStringLiteral("Nr lokalu"), AlignLeft, false);
    s.WriteCell(at("N#:O#", r2), a.GetFlatNumber(), AlignCentre, false);
    s.WriteCell(at("P#", r2), QStringLiteral("Kod pocztowy"), AlignLeft, false);
    s.WriteCell(at("Q#:S#", r2), a.PostCode, AlignCentre, false);
}

} // namespace

TManagerWastePrint *TManagerWastePrint::GetInstance()
{
    if (!Instance)
        Instance = new TManagerWastePrint;
    return Instance;
}

// Pointers from GetInstance, and the reference from PrintCopy, are invalid after this. Resetting
// the pointer makes a second release harmless and lets a later GetInstance build a new instance.
void TManagerWastePrint::ReleaseInstance()
{
    delete Instance;
    Instance = nullptr;
}

QString TManagerWastePrint::KeoTemplateName(int Year)
{
    if (Year >= 2019)
        return QStringLiteral("repcard_2019");
    if (Year < 2015)
        return QStringLiteral("repcard");
    return QStringLiteral("repcard_2015");
}

int TManagerWastePrint::PrintKeo(const TWasteKEO &Card, bool FullToolbar)
{
    LastError.clear();
    const QString path = JoinPath(PrinterTemplateFolder(), TemplateFileName(KeoTemplateName(Card.Year)));
    // The copy is taken before the template is looked for, so PrintCopy holds this card even when
    // the result is -1.
    m_copy.Assign(Card);
    m_copy.BuildProductList();
    // Only the copy loses its deleted lines, the caller's card keeps them. The remaining lines
    // stay in their order.
    m_copy.Lines.erase(std::remove_if(m_copy.Lines.begin(), m_copy.Lines.end(),
                                      [](const TWasteKeoLine &l) { return l.Deleted; }),
                       m_copy.Lines.end());
    if (!QFileInfo(path).isFile()) {
        LastError = QStringLiteral("Brak szablonu wydruku %1").arg(path);
        return -1;
    }
    // Declared before the report so that it is destroyed after it: the report is given plain
    // pointers to the host and to its line cursor.
    TKeoReportHost host(m_copy);
    TReport report;
    report.Host = &host;
    // The name has to be the one BeginDocument gives to the master band, as it is what links the
    // band to this cursor.
    report.BindDataset(QStringLiteral("udsKeoLines"), &host.Lines);
    if (!report.LoadFromFile(path)) {
        LastError = report.LastError();
        return 0;
    }
    // Also the name of the print job.
    report.Name = QStringLiteral("KEO ") + Card.CardNumber;
    if (!report.PrepareReport()) {
        LastError = report.LastError();
        return 0;
    }
    TPrintSettings settings;
    settings.JobName = report.Name;
    // The result is 1 whatever the user does in the preview; it does not tell whether anything was
    // printed.
    TFormReportPreview::Execute(report, FullToolbar ? TPreviewButtons::Full : TPreviewButtons::ZoomOnly, settings);
    return 1;
}

// Lays the card out on a fixed grid of columns A to S: card data and addresses in rows 1 to 16,
// table headings in 17 to 20, month lines from 21 and a row of sums below them. The positions are
// written out in the references, so a row added near the top means moving all the later ones,
// including the first row used in the sum formulas.
bool TManagerWastePrint::SaveKeoWorkbook(const TWasteKEO &Card, const QString &FileName)
{
    LastError.clear();
    lxw_workbook *book = XlsxWorkbookNew(FileName.toUtf8().constData());
    if (!book) {
        LastError = QStringLiteral("Nie można utworzyć pliku %1").arg(FileName);
        return false;
    }
    lxw_worksheet *sheet = XlsxApi().workbook_add_worksheet(book, "KEO Excel");
    TKeoSheet s(book, sheet);
    // The same boundary as "repcard_2019" in KeoTemplateName, so the two have to change together.
    // A card of 2018 still gets the singular title and the REGON cells; one of 2019 gets the
    // plural title and no REGON.
    const bool y2019 = Card.Year > 2018;
    const TCompanyAddress &h = Card.Holder;

    s.WriteCell(QStringLiteral("A1:K2"),
                y2019 ? QStringLiteral("KARTA EWIDENCJI ODPADÓW") : QStringLiteral("KARTA EWIDENCJI ODPADU"), AlignCentre,
                true, 14);
    s.WriteCell(QStringLiteral("L1:M2"), QStringLiteral("Nr karty"), AlignLeft, true);
    s.WriteCell(QStringLiteral("N1:O2"), Card.CardNumber, AlignCentre, false);
    s.WriteCell(QStringLiteral("P1:Q2"), QStringLiteral("Rok kalendarzowy"), AlignLeft, true);
    s.WriteCell(QStringLiteral("R1:S2"), QString::number(Card.Year), AlignCentre, false);
    s.WriteCell(QStringLiteral("A3:D3"), QStringLiteral("Kod odpadu"), AlignLeft, true);
    s.WriteCell(QStringLiteral("E3:S3"), Card.Waste.Code, AlignCentre, false);
    s.WriteCell(QStringLiteral("A4:D5"), QStringLiteral("Rodzaj odpadu"), AlignLeft, true);
    s.WriteCell(QStringLiteral("E4:S5"), Card.Waste.Name, AlignCentre, false);
    s.WriteCell(QStringLiteral("A6:D6"), QStringLiteral("Procentowa zawartość PCB w odpadzie"), AlignLeft, false);
    s.WriteCell(QStringLiteral("E6:S6"), PcbText(Card), AlignCentre, false);
    s.WriteCell(QStringLiteral("A7:C7"), QStringLiteral("Posiadacz odpadów"), AlignLeft, true);
    s.WriteCell(QStringLiteral("D7:S7"), h.Name, AlignCentre, false);
    s.WriteCell(QStringLiteral("A8:C8"), QStringLiteral("Nr rejestrowy"), AlignLeft, true);
    s.WriteCell(QStringLiteral("D8:G8"), h.RegistryNumber, AlignCentre, false);
    s.WriteCell(QStringLiteral("H8"), QStringLiteral("NIP"), AlignLeft, true);
    s.WriteCell(QStringLiteral("I8:M8"), h.Nip, AlignCentre, false);
    if (!y2019) {
        s.WriteCell(QStringLiteral("N8"), QStringLiteral("REGON"), AlignLeft, true);
        s.WriteCell(QStringLiteral("O8:S8"), h.Regon, AlignCentre, false);
    }
    s.WriteCell(QStringLiteral("A9:S9"), QStringLiteral("Adres posiadacza odpadów"), AlignCentre, true);
    WriteAddress(s, 10, h);
    // The two labels that would not fit their cells.
    XlsxApi().worksheet_set_column(sheet, 0, 0, 13, nullptr);
    // Column 15 is P, which holds "Kod pocztowy", and column 0 above is A with "Województwo". The
    // width is counted in characters.
    XlsxApi().worksheet_set_column(sheet, 15, 15, 13, nullptr);
    s.WriteCell(QStringLiteral("A12:S12"), QStringLiteral("Miejsce prowadzenia działalności"), AlignCentre, true);
    WriteAddress(s, 13, Card.Place);
    s.WriteCell(QStringLiteral("A15:D16"), QStringLiteral("Działalność w zakresie:"), AlignCentre, true);
    // The name goes in the upper range and the mark in the lower one. The three arrays are read
    // with the same index, so their order must stay the same.
    const char *boxes[5][2] = {{"E15:G15", "E16:G16"}, {"H15:J15", "H16:J16"}, {"K15:M15", "K16:M16"},
                               {"N15:P15", "N16:P16"}, {"Q15:S15", "Q16:S16"}};
    const char *names[5] = {"W", "Zb", "Od", "Un", "Ok"};
    const bool flags[5] = {Card.IsW, Card.IsZb, Card.IsOd, Card.IsUn, Card.IsOk};
    for (int i = 0; i < 5; ++i) {
        s.WriteCell(QLatin1String(boxes[i][0]), QLatin1String(names[i]), AlignCentre, true);
        s.WriteCell(QLatin1String(boxes[i][1]), flags[i] ? QStringLiteral("[ X ]") : QStringLiteral("[   ]"),
                    AlignCentre, true);
    }
    s.WriteCell(QStringLiteral("A17:A20"), QStringLiteral("Miesiąc"), AlignCentre, false);
    s.WriteCell(QStringLiteral("B17:C18"), QStringLiteral("Masa wytworzonych odpadów"), AlignCentre, false, 10);
    s.WriteCell(QStringLiteral("B19:B20"), QStringLiteral("w związku z eksploatacją instalacji"), AlignCentre, false, 7);
    s.WriteCell(QStringLiteral("C19:C20"), QStringLiteral("poza instalacją"), AlignCentre, false, 8);
    s.WriteCell(QStringLiteral("D17:D20"), QStringLiteral("Masa odebranych odpadów komunalnych"), AlignCentre, false, 7);
    s.WriteCell(QStringLiteral("E17:E20"), QStringLiteral("Masa odpadów wydobytych ze składowiska"), AlignCentre, false,
                7);
    s.WriteCell(QStringLiteral("F17:H18"), QStringLiteral("Odpady przyjęte przez posiadacza odpadów"), AlignCentre, true,
                9);
    s.WriteCell(QStringLiteral("F19:F20"), QStringLiteral("Masa"), AlignCentre, false);
    s.WriteCell(QStringLiteral("G19:H20"), QStringLiteral("Nr karty przekazania odpadu"), AlignCentre, false, 9);
    s.WriteCell(QStringLiteral("I17:S17"), QStringLiteral("Gospodarowanie odpadami"), AlignCentre, true);
    s.WriteCell(QStringLiteral("I18:M18"), QStringLiteral("We własnym zakresie"), AlignCentre, true);
    s.WriteCell(QStringLiteral("I19:I20"), QStringLiteral("Masa"), AlignCentre, false);
    s.WriteCell(QStringLiteral("J19:K20"), QStringLiteral("R/D"), AlignCentre, false);
    s.WriteCell(QStringLiteral("L19:M20"), QStringLiteral("Sposób gospodarowania"), AlignCentre, false);
    s.WriteCell(QStringLiteral("N18:P18"), QStringLiteral("Odpady przekazane"), AlignCentre, true);
    s.WriteCell(QStringLiteral("N19:N20"), QStringLiteral("Masa"), AlignCentre, false);
    s.WriteCell(QStringLiteral("O19:P20"), QStringLiteral("Nr karty przekazania odpadu"), AlignCentre, false, 9);
    s.WriteCell(QStringLiteral("Q18:S20"), QStringLiteral("Imię i nazwisko osoby sporządzającej"), AlignCentre, false);

    // The month lines from row 21, each mass column summed below them.
    const char *massColumns[] = {"B", "C", "D", "E", "F", "I", "N"};
    std::map<QString, TDecimal> sums;
    int row = 21;
    for (const TWasteKeoLine &l : Card.Lines) {
        const QString r = QString::number(row);
        // Each column letter is paired with the text for the heading above it; the letter serves
        // both as the cell's address and as the key of its sum.
        const std::pair<const char *, QString> masses[] = {
            {"B", l.GetMassWText()},  {"C", l.GetMassW2Text()},     {"D", l.GetMassOkText()},
            {"E", l.GetMassExtractedText()}, {"F", l.GetMassZbText()}, {"I", l.GetMassOdUnText()},
            {"N", l.GetMassTransferredText()}};
        s.WriteCell(QStringLiteral("A") + r, MonthCaption(l, Card), AlignLeft, false);
        for (const auto &[c, text] : masses) {
            s.WriteCell(QLatin1String(c) + r, text, AlignRight, false, 0, true);
            // Adds up the texts as they are shown, so the stored sum agrees with the cells,
            // rounding included. A text that does not parse adds nothing, and SUM skips text cells
            // as well.
            if (const auto d = TDecimal::Parse(text, FormatSettings()))
                sums[QLatin1String(c)] += *d;
        }
        // The number replaces both marks, so row 21 gives "G21:H21".
        s.WriteCell(QStringLiteral("G%1:H%1").arg(row), l.KpoNumbersIn, AlignCentre, false);
        s.WriteCell(QStringLiteral("J%1:K%1").arg(row), l.GetProcessText(), AlignCentre, false);
        s.WriteCell(QStringLiteral("L%1:M%1").arg(row), l.Management, AlignCentre, false);
        s.WriteCell(QStringLiteral("O%1:P%1").arg(row), l.KpoNumbersOut, AlignCentre, false);
        s.WriteCell(QStringLiteral("Q%1:S%1").arg(row), l.UserName, AlignCentre, false);
        ++row;
    }
    // A card without lines gets no sum row: row would still be 21 and last 20, and the formula's
    // range would run backwards.
    if (!Card.Lines.empty()) {
        // After the loop, row is the first free one. Three lines fill rows 21 to 23, so the sums
        // stand in row 24 and B24 holds =SUM(B21:B23).
        const int last = row - 1;
        const QString r = QString::number(row);
        s.WriteCell(QStringLiteral("A") + r, QStringLiteral("Suma"), AlignLeft, true);
        for (const char *c : massColumns) {
            const QString col = QLatin1String(c);
            s.WriteCell(col + r, QStringLiteral("=SUM(%1%2:%1%3)").arg(col).arg(21).arg(last), AlignRight, true, 0, true,
                        sums[col]);
        }
        // The cells of the sum row that have no total are written empty, so that the frame runs on
        // to column S.
        for (const char *range : {"G%1:H%1", "J%1:M%1", "O%1:S%1"})
            s.WriteCell(QString::fromLatin1(range).arg(row), QString(), AlignRight, true);
    }
    XlsxApi().worksheet_set_landscape(sheet);
    // One page wide; the 0 leaves the number of pages down to the length of the card.
    XlsxApi().worksheet_fit_to_pages(sheet, 1, 0);
    // The library writes the file only here, so a path that cannot be written shows up as an error
    // of this call. Closing also frees the workbook with its sheets and formats, after a failure
    // too, so book, sheet and s must not be used below.
    const lxw_error e = XlsxApi().workbook_close(book);
    if (e != LXW_NO_ERROR) {
        LastError = QStringLiteral("%1: %2").arg(FileName, QString::fromUtf8(XlsxApi().lxw_strerror(e)));
        return false;
    }
    return true;
}
