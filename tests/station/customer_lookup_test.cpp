// The customer field of the assembled station's weighing window: the operator types
// the beginning of a name or a code and Enter takes the customer it begins, ahead of
// customers entered earlier that only hold the text somewhere in their name.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <iterator>

#include "core/widgets/frameWeight.h"
#include "dictionaries/modCustomer.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/StationAssembly.h"
#include "station/support/AssembledStation.h"
#include "support/WindowDriver.h"
#include "weighing/window/frmDoubleWeight.h"

using vyktest::AssembledStation;

namespace {

struct TTypedCase
{
    const char *Typed;
    const char *Taken;
};

// Entered in this order, so that the customers that only hold a text come first by
// their ids.
const char *const kCustomers[][2] = {
    {"ZTB", "Zakład TB Serwis"},
    {"TB", "Transbud Kowalski"},
    {"BM", "Budmax Nowak"},
};

const TTypedCase kCases[] = {
    {"Bud", "Budmax Nowak"},       // the name begins with it, "Transbud" only holds it
    {"tb", "Transbud Kowalski"},   // the code begins with it, "Zakład TB Serwis" only holds it
    {"kowal", "Transbud Kowalski"}, // held inside the name only
};

} // namespace

TEST(CustomerLookup, EnterTakesTheCustomerWhoseNameOrCodeBeginsWithTheTypedText)
{
    AssembledStation station;
    station.WriteConfig();
    station.CollectMessages();
    ASSERT_TRUE(station.Start()) << station.Messages.join(QLatin1Char('|')).toStdString();
    TWeightOpt &o = *station.Main().GetStationOptions();
    for (const auto &c : kCustomers) {
        TCustomerSave s;
        s.Code = QString::fromUtf8(c[0]);
        s.Name = QString::fromUtf8(c[1]);
        ASSERT_GT(EnsureModuleCustomer(&o)->SaveCustomer(s), 0) << c[1];
    }

    for (const TTypedCase &c : kCases) {
        QString taken;
        bool ran = false;
        vyktest::OnNextModal<TFormDoubleWeight>([&](TFormDoubleWeight *w) {
            ran = true;
            const vyktest::CloseAtEnd closeAtEnd{w};
            TFrmWeight *f = w->FrameCustomer;
            f->Edt->setFocus();
            QTest::keyClicks(f->Edt, QString::fromUtf8(c.Typed));
            QTest::keyClick(f->Edt, Qt::Key_Return);
            taken = f->SelectedId > 0 ? f->Edt->text() : QString();
        });
        station.Main().ExecuteAction(QStringLiteral("AkcDoubleWeight"));
        ASSERT_TRUE(ran) << c.Typed;
        EXPECT_EQ(taken, QString::fromUtf8(c.Taken)) << c.Typed;
    }
}
