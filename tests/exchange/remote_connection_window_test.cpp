// The registration window of a remote scale server, offscreen over a station
// database: its four refusals (no name, a name taken, a port taken, a scale the
// station already serves), each a warning with the window left open, and a
// registration that closes it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/vykResources.h"
#include "exchange/frmRemoteConnection.h"
#include "exchange/support/ExchangeDbFixture.h"
#include "support/WindowDriver.h"

namespace {

class RemoteConnectionWindow : public ExchangeDbTest
{
protected:
    void SetUp() override { db->exec(QStringLiteral("delete from SERWER_WAGA")); }
    static int count() { return db->scalar(QStringLiteral("select count(*) from SERWER_WAGA")).toInt(); }
};

TEST_F(RemoteConnectionWindow, EachRefusalWarnsAndKeepsTheWindowOpen)
{
    ASSERT_GT(module->AddRemoteScaleServer(QStringLiteral("WAGA-1"), 2, 5000, QStringLiteral("STANOWISKO-1")), 0);
    TFormRemoteConnection form(nullptr, QStringLiteral("STANOWISKO-1"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Połączenie zdalne"));
    EXPECT_EQ(form.LblInfoForm->text(), QStringLiteral("Dodaj nowy serwer"));
    EXPECT_EQ(form.EdtPort->value(), 2224);
    EXPECT_EQ(form.EdtName->maxLength(), 20);
    EXPECT_TRUE(form.RBtn[0]->isChecked());
    vyktest::TBoxAnswer boxes;
    // Blanks only.
    form.EdtName->setText(QStringLiteral("   "));
    form.AkcOk->trigger();
    // A registered name, though its port is free.
    form.EdtName->setText(QStringLiteral(" WAGA-1 "));
    form.EdtPort->setValue(6000);
    form.AkcOk->trigger();
    // A free name on a port in use.
    form.EdtName->setText(QStringLiteral("WAGA-2"));
    form.EdtPort->setValue(5000);
    form.AkcOk->trigger();
    // Scale 3 of this station has its server already.
    form.RBtn[2]->setChecked(true);
    EXPECT_EQ(form.ScaleIndex(), 2);
    form.EdtPort->setValue(6000);
    form.AkcOk->trigger();
    EXPECT_EQ(boxes.Texts, (QStringList{strtxtServerNameEmpty, strtxtServerNameExists,
                                        FormatText(strtxtServerPortExists, {5000}),
                                        FormatText(strtxtServerExistsForScale, {QStringLiteral("3"),
                                                                                 QStringLiteral("STANOWISKO-1")})}));
    EXPECT_EQ(boxes.Texts[3], QStringLiteral("Dla wagi nr 3 i stanowiska o nazwie \"STANOWISKO-1\" istnieje już zdalny serwer"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(count(), 1);

    // Scale 4 is free: stored with its index, and the window closes with OK.
    form.RBtn[3]->setChecked(true);
    form.AkcOk->trigger();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(boxes.Texts.size(), 4);
    EXPECT_EQ(db->scalar(QStringLiteral("select NR_WAGI || '|' || NR_PORTU || '|' || NAZWA_STANOWISKA from SERWER_WAGA "
                                        "where NAZWA = 'WAGA-2'")),
              QStringLiteral("3|6000|STANOWISKO-1"));
}

TEST_F(RemoteConnectionWindow, CancelRegistersNothing)
{
    vyktest::OnNextModal<TFormRemoteConnection>([](TFormRemoteConnection *f) {
        EXPECT_EQ(FormRemoteConnection, f);
        f->EdtName->setText(QStringLiteral("WAGA-9"));
        f->AkcCancel->trigger();
    });
    EXPECT_FALSE(ExecuteRemoteConnection(nullptr, QStringLiteral("STANOWISKO-1")));
    EXPECT_EQ(FormRemoteConnection, nullptr);
    EXPECT_EQ(count(), 0);
    vyktest::OnNextModal<TFormRemoteConnection>([](TFormRemoteConnection *f) {
        f->EdtName->setText(QStringLiteral("WAGA-9"));
        f->AkcOk->trigger();
    });
    EXPECT_TRUE(ExecuteRemoteConnection(nullptr, QStringLiteral("STANOWISKO-1")));
    EXPECT_EQ(count(), 1);
}

} // namespace
