// The core is usable from a console program: this test links the core library
// alone (no widget library), with a QCoreApplication, and works with a station
// database, the users module and the text tables.
#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/modUser.h"
#include "core/vykConst.h"
#include "core/vykResources.h"

#include "core/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

namespace {

// Reads the memory map of the running process, so a widget library pulled in by another library
// counts as well as one linked directly. The map comes from /proc, which ties the check to Linux.
TEST(WidgetFreeCore, TheProgramLoadsNoWidgetLibrary)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray text = maps.readAll();
    EXPECT_TRUE(text.contains("libQt6Core")) << "the check itself must see the Qt libraries";
    EXPECT_FALSE(text.contains("libQt6Widgets"));
}

TEST(WidgetFreeCore, AConsoleProgramWorksWithUsersAndTexts)
{
    EnsureModuleDispacher();
    auto *formConst = new TFormConst;
    auto *formRes = new TFormRes;
    EXPECT_TRUE(formRes->LoadErrors.isEmpty()) << formRes->LoadErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(strOPERATOR_NAME.isEmpty());
    {
        // This scope ends before the deletes below: users, module and db are destroyed, in that
        // order, while the texts and ModuleDispacher still exist.
        vyktest::TempDatabase db;
        TModuleDataBase module;
        module.ConnectionVykDB->Params = db.params();
        module.ConnectionVykDB->Open();
        TModuleUser users;
        const int id = users.AddUser(0, QStringLiteral("Jan"), QStringLiteral("Konsola"), QStringLiteral("console-1"),
                                     QStringLiteral("jk"), QString(), 1);
        ASSERT_GT(id, 0);
        bool listed = false;
        // Id and surname have to match in the same row. value(1) gives an empty text for a row
        // with fewer columns, so a short row simply does not match.
        for (const TListRow &r : users.UserRows(0))
            listed = listed || (r.Id == id && r.Texts.value(1) == QLatin1String("Konsola"));
        EXPECT_TRUE(listed);
        module.ConnectionVykDB->Close();
    }
    // Deleted in the reverse of the order in which they were set up, the dispatcher last.
    delete formRes;
    delete formConst;
    delete ModuleDispacher;
}

} // namespace

int main(int argc, char **argv)
{
    // Lives on main's stack, so the application object exists before the first test and until the
    // last one has finished.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
