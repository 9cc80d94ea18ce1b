#pragma once
// The weighing ticket of a train: one report of the weighings of a set's wagons
// (or of the set of one weighing), with the station's own enterprise, the set's
// customer and product, each wagon's masses and the sums. The rows come from the
// database (PR_SKLAD_WAZENIA_RAPORT); the templates "comp_train_graphic_def" (every
// kind) and "comp_train_graphic_nd" (declared masses, kind 100) lie in the printer
// folder beside the program and read the values below by name.
//
// Kinds: 0 all weighings, 1 first, 2 second, 3 single, 23 finished, 100 the declared
// masses of all weighings (asked of the database as 0).
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "printouts/engine/vykReport.h"

class TDbDataSet;
class TWeightOpt;

// One report row: one weighing of a wagon.
class TReceiptCompTrainItem
{
public:
    int ID_WAZENIA = 0;
    QString NR_WAZENIA, NR_REJ;
    int RODZ_WAZENIA = 1; // 1 first, 2 second, 3 single
    QDateTime DATA_WJAZD, DATA_WYJAZD;
    QString I1_WARTOSC; // the tare stencilled on the wagon
    TDecimal WAZENIE_1, WAZENIE_2, TARA, NETTO, MASA_DEKLAROWANA; // kg, exactly as stored
    QString TAB_1_WARTOSC, TAB_1_KOD, TAB_2_WARTOSC;
    QString KLIENT_WARTOSC, KLIENT_ADRES, KLIENT_POCZTA, KLIENT_NIP;
    QString SKLAD_NAZWA, OPIS_SKLADU, NR_RAPORTU, NAZWA_WAGI;
    int lic_id_firma = 0;
    QString lic_nazwa_firmy, lic_adres, lic_kod_pocztowy, lic_tel, lic_fax, lic_nip;
    QString lic_linia[5];
    bool lic_wydruk_wlaczony = false;
    int LOKOM_POZ = -1, LOKOM_POZ_2 = -2;
    TDecimal PREDKOSC, PREDKOSC_2; // km/h, as stored
    QString UZYTKOWNIK, UZYTKOWNIK_2;

    static TReceiptCompTrainItem FromRow(const TDbDataSet &Row);

    // Derived values.
    TDecimal Gross() const;
    TDecimal Tare() const;
    TDecimal Deviation() const { return NETTO - MASA_DEKLAROWANA; }
    QString DateText() const;
    QString ProductWithCode() const;
    QString CustomerAddressLine() const;
    QString CustomerNipLine() const;
    QString EnterprisePhoneLine() const;
};

// The ticket of one report.
class TReceiptCompositionItem
{
public:
    int Kind = 0;
    std::vector<std::unique_ptr<TReceiptCompTrainItem>> Rows;
    void Clear()
    {
        Kind = 0;
        Rows.clear();
    }
};

class TManagerCompositionReceipt : public vykreport::IReportHost
{
public:
    static TManagerCompositionReceipt *GetInstance();
    static void ReleaseInstance();

    // A set id (weighing 0) or a weighing id (set 0). Direct prints without a dialog
    // (Copies 0: the station's second-weighing count); otherwise the preview. PDF
    // writes "comp yyyy-mm-dd hh_nn_ss.pdf" into the receipt PDF folder. False when
    // nothing could be printed or written: no options, no rows, no template, no
    // PDF folder, or the report failed.
    bool Print(int Kind, int SetId, int WeighingId, int Copies, bool Direct, bool Print, bool Pdf);
    // Why the last Print gave no report, for the operator: no weighings of the kind,
    // the template missing, or the report not made.
    QString FailureText() const;
    // The value of a template variable for the current row (names ignore case).
    QVariant VariableValue(const QString &Name) const;

    TWeightOpt *Options = nullptr; // set by the program at start-up
    TReceiptCompositionItem Ticket;
    vykreport::TReport Report;
    vykreport::TUserDataset Weighings;
    // What the last Print did.
    QString LastTemplate, LastPdfFile;
    bool LastWasPreview = false;
    int LastCopies = 0;

    void BeginDocument(vykreport::TReport &) override;
    bool GetValue(const QString &Name, QVariant &Value) override;

private:
    QString mass(const TDecimal &kg) const;
    QString kindText() const;
    const TReceiptCompTrainItem *first() const;
    const TReceiptCompTrainItem *current() const;
};

// The report of a set (weighing 0) or of the set of a weighing (set 0) in the preview;
// a report that cannot be shown is told to the operator (false then).
bool PreviewCompositionReport(TWeightOpt *Options, int Kind, int SetId, int WeighingId);

// The ticket's file name for a moment: "comp 2024-03-05 14_07_09.pdf".
QString CompositionPdfFileName(const QDateTime &At);
