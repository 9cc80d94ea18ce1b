// The stock process document's recovery and disposal processes come from the waste
// catalogues once the waste windows are registered.
#include <gtest/gtest.h>

#include "station/StationAssembly.h"
#include "stock/store/StockProcessHooks.h"
#include "waste/WasteRegistration.h"
#include "waste/modWaste.h"
#include "waste/uWasteKPO.h"
#include "waste/support/WasteFixture.h"

namespace {

// Takes the shared waste database fixture unchanged and gives the test a suite name of its own.
class StockCatalogues : public WasteDbTest
{
};

} // namespace

TEST_F(StockCatalogues, TheProcessDocumentGetsTheWasteCatalogues)
{
    // The loader is one program-wide hook that assembling the station sets, so the value found
    // here is kept and put back at the end for later tests.
    const TStockCataloguesLoader saved = StockCataloguesLoader();
    AssembleStation();
    ASSERT_TRUE(StockCataloguesLoader());
    TStockProcessCatalogues got;
    ASSERT_TRUE(StockCataloguesLoader()(got));
    TDefaultValues expected;
    // The same catalogues read straight from the data module serve as the yardstick.
    waste->LoadProcessCatalogues(expected);
    // With the sizes equal as well, this makes the front() calls below valid.
    ASSERT_FALSE(expected.RecoveryProcesses.empty());
    ASSERT_EQ(got.Recovery.size(), expected.RecoveryProcesses.size());
    ASSERT_EQ(got.Disposal.size(), expected.DisposalProcesses.size());
    EXPECT_EQ(got.Recovery.front().Id, expected.RecoveryProcesses.front().Id);
    EXPECT_EQ(got.Recovery.front().Code, expected.RecoveryProcesses.front().Code);
    EXPECT_EQ(got.Disposal.back().Description, expected.DisposalProcesses.back().Description);
    StockCataloguesLoader() = saved;
}
