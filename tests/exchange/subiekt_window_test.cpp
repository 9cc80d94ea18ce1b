// The weighing window's Subiekt copies as an operator starts them from its "..." menu:
// after the copy and its message the window opens its customer (or product) list
// again, read anew, on the field; a copy the operator declines opens nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QTcpServer>

#include "core/vykResources.h"
#include "core/widgets/frameWeight.h"
#include "dictionaries/frmCmbGrid.h"
#include "exchange/vykConnectionMSSQL.h"
#include "exchange/vykSubiektActions.h"
#include "shell/AxaptaConfig.h"
#include "shell/SubiektConfig.h"
#include "support/WindowDriver.h"
#include "weighing/support/WeighingWindowFixture.h"
#include "weighing/window/frmDoubleWeight.h"

namespace {

class SubiektWindow : public WeighingWindowTest
{
protected:
    void SetUp() override
    {
        WeighingWindowTest::SetUp();
        ctl.reset(); // the window has its own controller
        TCmbGridDriver::OnlyWhenActive = false;
        opt().SubiektConfig->Active = true;
        // The copies' SQL Server out of reach: each copy is tried and fails at once.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        opt().AxaptaConfig->Main->Server = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
        savedFrames = DoubleWeightFrames();
        DoubleWeightFrames().AddLinkActions = AddSubiektActions;
        window = TFormDoubleWeight::Create(nullptr, &opt());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(window->IsReady()) << window->ConstructionError().toStdString();
        window->show();
    }
    void TearDown() override
    {
        CloseCmbGridPickers();
        delete window;
        DoubleWeightFrames() = savedFrames;
        opt().SubiektConfig->Active = false;
        TCmbGridDriver::OnlyWhenActive = true;
        WeighingWindowTest::TearDown();
    }
    void trigger(const char *Name)
    {
        auto *a = window->findChild<QAction *>(QLatin1String(Name));
        ASSERT_NE(a, nullptr) << Name;
        a->trigger();
    }
    static bool shown(TCmbGridKind Kind, TFrmWeight *Frame)
    {
        TFormCmbGrid *p = CmbGridPicker(Kind);
        return p && p->isVisible() && p->LookupFrame.data() == Frame;
    }

    TFormDoubleWeight *window = nullptr;
    TDoubleWeightFrames savedFrames;
};

} // namespace

TEST_F(SubiektWindow, AfterACopyTheCustomerOrProductListOpensAgain)
{
    ASSERT_NE(window->FrameCustomer, nullptr);
    ASSERT_NE(window->TabFrames[0], nullptr);
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        trigger("actSubiektSyncCustomers");
        EXPECT_EQ(yes.Texts, (QStringList{strtxtSubiektSynchroQuestion, strtxtSubiektSynchroError}));
    }
    EXPECT_TRUE(shown(TCmbGridKind::Customer, window->FrameCustomer)) << "the customer list after the message";
    CloseCmbGridPickers();
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        trigger("actSubiektSyncProducts");
        EXPECT_EQ(yes.Texts, (QStringList{strtxtSubiektSynchroQuestion, strtxtSubiektSynchroError}));
    }
    EXPECT_TRUE(shown(TCmbGridKind::TabOne, window->TabFrames[0])) << "the product list after the message";
    EXPECT_FALSE(shown(TCmbGridKind::Customer, window->FrameCustomer));
    CloseCmbGridPickers();
    // Declined: nothing copied, nothing opened.
    {
        vyktest::TBoxAnswer no(QMessageBox::No);
        trigger("actSubiektSyncCustomers");
        EXPECT_EQ(no.Texts, QStringList{strtxtSubiektSynchroQuestion});
    }
    EXPECT_FALSE(shown(TCmbGridKind::Customer, window->FrameCustomer));
    EXPECT_FALSE(TConnectionMSSQL::Instance()->Connected());
}
