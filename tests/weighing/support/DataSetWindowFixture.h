#pragma once
// The weighing window over a station database with data sets on: no data sets stored
// yet, the first information field in use, the card module made; addCard stores one,
// make opens the window (shown, kept after a close).
#include <QLineEdit>

#include "devices/cards/modCards.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"

class DataSetWindowTest : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        DoubleWeightFrames() = TDoubleWeightFrames();
        exec(QStringLiteral("delete from KARTY"));
        opt().Assembly = true;
        opt().InfoFields[0]->Active = true;
        opt().InfoFields[0]->Name = QStringLiteral("Uwagi");
        EnsureModuleCard();
    }
    void TearDown() override
    {
        delete window;
        delete ModuleCard;
        ModuleCard = nullptr;
        WeighingWindowTest::TearDown();
    }
    // A data set of the plate with the trailer "TR <number>", the information text and
    // a declared net of 24000 kg; transit links it to an open first weighing.
    int addCard(const QString &number, const QString &plate, const QString &info, int transit = 0)
    {
        TCardRec c;
        c.CardNumber = number;
        c.PlateNumber = plate;
        c.TrailerNumber = QStringLiteral("TR ") + number;
        c.Info[0] = info;
        c.DeclaredNet = 24000;
        const int id = ModuleCard->AddCard(c, nullptr);
        EXPECT_GT(id, 0);
        if (transit > 0)
            exec(QStringLiteral("update KARTY set ID_TRANZYT = %1 where ID = %2").arg(transit).arg(id));
        return id;
    }
    void make()
    {
        window = TFormDoubleWeight::Create(nullptr, &opt());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(window->IsReady());
        window->show();
    }
    TFormDoubleWeight *window = nullptr;
};
