/*
 * Runs the weighing controller without its windows or a printer. SetUp empties the weighing
 * tables, sets the options and builds the controller over them, then puts lambdas in place of the
 * hooks and the receipt printer. A test fills the entry, plays the measurement with confirm, and
 * compares the recorded lists and the stored row, read through col.
 */
#pragma once
// The weighing window's controller over a station database: scale 1 (a truck scale)
// selected with a reading on it, first, second and single weighings allowed, the
// measurement start, the receipt printer and the after-weighing hooks recorded.
#include <memory>

#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighing/support/SideWindowsFixture.h"
#include "weighing/window/WeighingController.h"

class WeighingWindowTest : public SideWindowsTest
{
protected:
    void SetUp() override
    {
        SideWindowsTest::SetUp();
        // The database outlives a single test, so rows of an earlier one would still be there.
        exec(QStringLiteral("delete from WAZENIA"));
        exec(QStringLiteral("delete from PODZIAL_WAZENIA"));
        TWeightOpt &o = opt();
        o.RoundingIndex = 0;
        o.CustomerTable->Active = true;
        o.CustomerTable->Name = QStringLiteral("Kontrahent");
        o.DictionaryTables[0]->Active = true;
        o.DictionaryTables[0]->Name = QStringLiteral("Produkt");
        o.DoubleWeight = true;
        o.SingleWeight = true;
        o.KeepDevicesOpen = true;
        o.Scales[0]->Active = true;
        o.Scales[0]->Load = 60;
        o.ScaleObjects[0]->Active = true;
        o.ScaleObjects[0]->Kind = 0;
        o.ScaleObjects[0]->Name = QStringLiteral("Waga 1");
        o.ScaleObjects[0]->SetDatabaseId(1);
        o.SelectScale(1, true);
        o.CurrentMass = 30000;
        ctl = std::make_unique<weighwin::TWeighingController>(&o);
        ctl->Ready = true;
        // Only notes the kind and reports a started measurement; nothing is weighed until the test
        // calls confirm.
        ctl->Hooks.StartMeasurement = [this](int kind, int updateId) {
            started << kind;
            (void)updateId;
            return true;
        };
        // Read at each call, so a test may change openFirst after SetUp.
        ctl->Facts.CountOpenFirstWeighings = [this] { return openFirst; };
        ctl->Hooks.TransitCountChanged = [this](int n) { transitCounts << n; };
        ctl->Hooks.ExportWeighing = [this](int, int id) { exported << id; };
        ctl->Hooks.SignalWeighingFinished = [this](int, int, int id) { signalled << id; };
        // The printer is reached through a reference that outlives the test, and the new one
        // captures this fixture: TearDown has to put the old one back.
        savedPrinter = weighwin::WeighingReceiptPrinter();
        weighwin::WeighingReceiptPrinter() = [this](const weighwin::TReceiptPrintRequest &r) {
            printed << r.WeighingId;
            return true;
        };
        entry(QStringLiteral("WX 1234A"));
    }
    void TearDown() override
    {
        weighwin::WeighingReceiptPrinter() = savedPrinter;
        // The controller holds a pointer to the options, which the base TearDown releases.
        ctl.reset();
        SideWindowsTest::TearDown();
    }
    // Sets every field again: after a call with tare 12000, one with the plate alone brings the
    // tare back to 0 and the mode to ModeNone.
    void entry(const QString &plate, int mode = weighwin::ModeNone, double tare = 0)
    {
        ctl->Entry.Plate = plate;
        ctl->Entry.SelectedMode = mode;
        ctl->Entry.TareKg = TDecimal::FromDouble(tare);
        ctl->Entry.TareEditVisible = true;
        ctl->Entry.TareEditEnabled = true;
        ctl->Entry.WeighingTypeId = 1;
        ctl->Entry.CompanyId = 1;
    }
    // The measurement window's side of a confirmed weighing: the store, its OK, its close.
    bool confirm(double mass, int alibi = 0)
    {
        opt().CurrentMass = mass;
        const bool stored = ctl->SaveMeasuredWeighing(ctl->MeasureKind(), alibi, 0, false);
        // A refused store skips the after-weighing step, but the request is finished either way.
        if (stored)
            ctl->AfterWeighingSaved();
        ctl->FinishRequest();
        return stored;
    }
    static QString col(int id, const QString &column)
    {
        // The column goes into the SQL text as it is: col(7, "NETTO") runs "select NETTO from
        // WAZENIA where ID = 7".
        return scalar(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(column).arg(id));
    }

    std::unique_ptr<weighwin::TWeighingController> ctl;
    weighwin::TReceiptPrinter savedPrinter;
    QList<int> started, transitCounts, exported, signalled, printed;
    int openFirst = 0;
};
