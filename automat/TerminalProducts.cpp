/*
 * Builds the upload list for the LCD terminals, checks it and turns it into frames.
 * SendTerminalLists leads: it makes sure that the active terminals answer, has BuildTerminalList
 * read and check one common list, then passes a separate copy for each active terminal to
 * BuildListFrames. The checks must come before AddNewItemLines, whose items carry number 0 and
 * would fail the range check. No terminal is asked for anything until the checks have passed.
 */
#include "automat/TerminalProducts.h"

#include <QList>

#include <functional>

#include "core/ModuleCommonDB.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "devices/lcd/LcdProtocol.h"
#include "devices/vykDadeLCD.h"
#include "shell/vykWeightClasses.h"

// Examples: "007" gives 7 and "000" gives 0, while an empty text, "1a", "-5" and a number too
// large for an int give -1.
int TTerminalProductList::NumberOf(const QString &numberText)
{
    const QString t = numberText.trimmed();
    if (t.isEmpty())
        return -1;
    for (const QChar c : t)
        if (!c.isDigit())
            return -1;
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : -1;
}

bool TTerminalProductList::CountSameNumber(int tableType, const QString &numberText) const
{
    const int n = NumberOf(numberText);
    int count = 0;
    for (const TTerminalProduct &p : Items)
        if (p.TableType == tableType &&
            (n >= 0 ? NumberOf(p.NumberText) == n : p.NumberText.trimmed() == numberText.trimmed()))
            ++count;
    // The item asked about is itself in Items, so one hit is normal and two make a duplicate. The
    // type is part of the match: number 5 under types 1 and 2 is no clash.
    return count > 1;
}

bool TTerminalProductList::HasDuplicateNumbers() const
{
    for (const TTerminalProduct &p : Items)
        if (CountSameNumber(p.TableType, p.NumberText))
            return true;
    return false;
}

const TTerminalProduct *TTerminalProductList::FirstNumberOutOfRange() const
{
    for (const TTerminalProduct &p : Items) {
        if (p.TableType < 1 || p.TableType > 12)
            continue;
        const int n = NumberOf(p.NumberText);
        if (n < 1 || n > 999)
            return &p;
    }
    return nullptr;
}

void TTerminalProductList::AddNewItemLines()
{
    // The types are collected first because inserting into Items would invalidate a loop over it.
    // Each insert goes to the front, so types met in the order 1, 3 end with the line of 3 above
    // that of 1.
    std::vector<int> types;
    for (const TTerminalProduct &p : Items)
        if (p.TableType != 100 && p.TableType != 101 &&
            std::find(types.begin(), types.end(), p.TableType) == types.end())
            types.push_back(p.TableType);
    for (int type : types) {
        TTerminalProduct add;
        add.TableType = type;
        add.Name = strtxtDadeAddLine.isEmpty() ? QStringLiteral("--Dodaj nowy--") : strtxtDadeAddLine;
        add.NumberText = QStringLiteral("000");
        add.Number = 0;
        Items.insert(Items.begin(), add);
    }
}

quint8 TerminalTableBit(int t)
{
    if (t >= 1 && t <= 6)
        return quint8(1 << (t - 1));
    if (t == 7 || t == 101)
        return 64;
    if (t == 8 || t == 100)
        return 128;
    return 0;
}

// Two decimal digits, one per half byte: 42 gives 4 * 16 + 2, which is 0x42. Hundreds are lost, so
// the caller splits the number first.
quint8 ByteToBcd(int v) { return quint8(((v / 10) % 10) * 16 + v % 10); }

std::vector<QByteArray> TerminalListFrames(int kind, const TTerminalProductList &list)
{
    std::vector<QByteArray> frames;
    if (kind == lcd::Stx4000) {
        int i = 0;
        for (const TTerminalProduct &p : list.Items) {
            QByteArray f(38, '\0');
            f[0] = char(0x10);
            f[1] = char(0x26);
            f[2] = char(0x22);
            // Index and number are both split at 100: index 205 stores 5 and 2 here, and number
            // 345 stores 0x45 and 0x03 further down.
            f[3] = char(i % 100);
            f[4] = char(i / 100);
            const QByteArray name = lcd::PlainUpper(p.Name, 14).leftJustified(14, ' ', true);
            for (int k = 0; k < 14; ++k)
                f[5 + k] = name[k];
            f[19] = char(0xFF);
            const int n = std::max(0, TTerminalProductList::NumberOf(p.NumberText));
            f[33] = char(ByteToBcd(n % 100));
            f[34] = char(ByteToBcd(n / 100));
            f[35] = char(TerminalTableBit(p.TableType));
            frames.push_back(f);
            ++i;
        }
        // The end frame has the item count where the others have their index, and 0xFF in the
        // remaining bytes.
        QByteArray end(38, char(0xFF));
        const int count = int(list.Items.size());
        end[0] = char(0x10);
        end[1] = char(0x26);
        end[2] = char(0x22);
        end[3] = char(count % 100);
        end[4] = char(count / 100);
        frames.push_back(end);
    } else if (kind == lcd::Stx5000) {
        for (const TTerminalProduct &p : list.Items) {
            QByteArray name = lcd::TextToUtf8Bytes(p.Name);
            if (name.size() > 247)
                name.truncate(247); // the length byte holds 8 + the name
            QByteArray f;
            f.append(char(0x01));
            f.append(char(0x21));
            // The length counts the number (4), the table bit (1), the zeros (3) and the name, but
            // not the three leading bytes or the checksum. A name of 10 bytes gives 18 in a frame
            // of 22 bytes.
            f.append(char(8 + name.size()));
            const quint32 n = quint32(p.Number);
            for (int k = 0; k < 4; ++k)
                f.append(char((n >> (8 * k)) & 0xFF));
            f.append(char(TerminalTableBit(p.TableType)));
            f.append(QByteArray(3, '\0'));
            f.append(name);
            f.append(char(0)); // checksum position
            frames.push_back(f);
        }
    }
    return frames;
}

int BuildTerminalList(TTerminalProductList &list, QString *message)
{
    list.Items.clear();
    if (ModuleCommonDB) {
        QList<TLicenceItem> companies;
        ModuleCommonDB->LoadCompanies(companies);
        for (const TLicenceItem &c : companies)
            list.Items.push_back({100, c.Id, QString::number(c.Id), c.GetDisplayName()});
        QList<TItemIdAndName> types;
        ModuleCommonDB->LoadWeighingTypes(types);
        for (const TItemIdAndName &t : types)
            list.Items.push_back({101, t.Id + 1, QString::number(t.Id + 1), t.Name});
    }
    TDbTransaction t;
    InitTransaction(&t);
    const bool read = RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t,
                     QStringLiteral("select id_tablica, nr_produktu, nazwa_produktu from "
                                    "PR_TER_POBIERZ_LISTE(:ID_TABLE, :TERMINAL, '')"));
        q.ParamByName(QStringLiteral("ID_TABLE")).SetAsInteger(0);
        q.ParamByName(QStringLiteral("TERMINAL")).SetAsInteger(0);
        q.Open();
        while (!q.Eof()) {
            TTerminalProduct p;
            p.TableType = q.FieldByName(QStringLiteral("ID_TABLICA")).AsInteger();
            p.NumberText = q.FieldByName(QStringLiteral("NR_PRODUKTU")).AsString();
            p.Number = std::max(0, TTerminalProductList::NumberOf(p.NumberText));
            p.Name = q.FieldByName(QStringLiteral("NAZWA_PRODUKTU")).AsString();
            list.Items.push_back(p);
            q.Next();
        }
        q.Close();
        return true;
    });
    // Enterprises and weighing types may already be in the list when the read fails, so callers
    // must go by the result and not by Items.
    if (!read)
        return 0;
    if (list.Items.empty())
        return -1;
    // The range check goes before the duplicate check: a list that breaks both rules gives -3 and
    // names the item.
    if (const TTerminalProduct *bad = list.FirstNumberOutOfRange()) {
        if (message)
            *message = FormatText(strtxtTerNumberOutOfRange, {bad->NumberText.trimmed() + QStringLiteral(" (") +
                                                                  bad->Name + QLatin1Char(')')});
        return -3;
    }
    if (list.HasDuplicateNumbers())
        return -2;
    return int(list.Items.size());
}

void BuildListFrames(TDadeLCD &lcd, const TTerminalProductList &list)
{
    lcd.ListFrames.clear();
    const int kind = lcd.Kind();
    if (kind != lcd::Stx4000 && kind != lcd::Stx5000)
        return;
    lcd.ListFrames = TerminalListFrames(kind, list);
    // Requested last, once the new frames are in place. A terminal of another kind is left with
    // empty ListFrames and gets no request.
    lcd.RequestCommand(25);
}

bool SendTerminalLists(TWeightOpt &options, QString &message, const std::function<void(int)> &onStart)
{
    for (auto &t : options.Terminals)
        if (t && t->Config->Active && !t->IsAnswering()) {
            message = strtxtTerNoConnectWithLCD;
            return false;
        }
    TTerminalProductList list;
    const int built = BuildTerminalList(list, &message);
    if (built == 0)
        return false;
    if (built == -1) {
        message = strtxtTerNoProducts;
        return false;
    }
    if (built == -2) {
        message = strtxtTerminalUniqueNbr;
        return false;
    }
    if (built < 0)
        return false;
    bool started = false;
    for (auto &t : options.Terminals) {
        if (!t || !t->Config->Active)
            continue;
        // Each terminal needs its own copy, or the lines added for one would show up in the next
        // one's list. The size reported to onStart includes them: 10 items of two types give 12.
        TTerminalProductList copy;
        copy.Assign(list);
        if (t->Config->LCD_IsAddNewItems)
            copy.AddNewItemLines();
        if (!started && onStart)
            onStart(int(copy.Items.size()));
        started = true;
        BuildListFrames(*t, copy);
    }
    message.clear();
    return true;
}
