// The configuration of an LCD terminal (section LCD_<n>): the keys an empty
// section gets, the program kinds, the daily windows, the position check, and
// the questions the terminal builds from it with their review lines.

#include <gtest/gtest.h>

#include "core/frmRes.h"
#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "devices/cTerminalConfig.h"
#include "devices/lcd/LcdTerminal.h"
#include "devices/vykScaleProtect.h"

namespace {

struct Store : TConfig
{
    Store() { AutoCreate = true; }
};

TDateTime At(int h, int m) { return QDateTimeToDelphi(QDateTime(QDate(2026, 1, 5), QTime(h, m))); }

class TNullTransport : public ILcdTransport
{
public:
    void ConfigureSerial(const QString &, int, bool) override {}
    void ConfigureTcp(const QString &, const QString &) override {}
    bool IsTcp() const override { return false; }
    bool Open(bool) override { return false; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    bool Write(const QByteArray &) override { return false; }
};

} // namespace

TEST(LcdConfig, EmptySectionAddsEveryKeyInOrder)
{
    Store c;
    TTerminalConfig t(3);
    EXPECT_FALSE(t.LCD_FotoKomDisabledWgt);
    EXPECT_EQ(t.LCD_Fotokom1_Logic, 0);
    t.Load(c);
    EXPECT_TRUE(t.LCD_FotoKomDisabledWgt);
    EXPECT_EQ(t.LCD_Fotokom1_Logic, 1);
    EXPECT_EQ(t.LCD_Fotokom2_Logic, 1);
    EXPECT_EQ(c.Elements().Count(), 86);
    EXPECT_EQ(c.Elements().Items(0)->Key, QStringLiteral("Type"));
    EXPECT_EQ(c.Elements().Items(1)->Key, QStringLiteral("Active"));
    EXPECT_EQ(c.Elements().Items(85)->Key, QStringLiteral("LCD_FotoKomDisabledWgt"));
    EXPECT_NE(c.Elements().Find(QStringLiteral("LCD_3"), QStringLiteral("LCD_IsInfo5IsReq")), nullptr);
}

TEST(LcdConfig, KindsAddressesAndATypeOutsideTheListKeepsTheKind)
{
    Store c;
    TTerminalConfig t(1);
    const std::pair<int, int> rows[] = {{4, 20}, {5, 5}, {9, 5}, {1, 2}, {-3, 2}, {0, 0}};
    for (auto [type, kind] : rows) {
        c.WriteInteger(QStringLiteral("LCD_1"), QStringLiteral("Type"), type);
        t.Load(c);
        EXPECT_EQ(t.TerminalKind, kind) << type;
    }
    c.WriteInteger(QStringLiteral("LCD_1"), QStringLiteral("DeviceNbr_1"), 258);
    t.Load(c);
    EXPECT_EQ(t.DeviceNbr_1, 2);
}

TEST(LcdConfig, DailyWindows)
{
    const struct
    {
        TDateTime Start, Stop;
        QTime Now;
        bool Inside;
    } rows[] = {
        {At(22, 0), At(6, 0), QTime(23, 30), true},  {At(22, 0), At(6, 0), QTime(5, 0), true},
        {At(22, 0), At(6, 0), QTime(12, 0), false},  {At(8, 0), At(8, 0), QTime(8, 0), false},
        {At(8, 0), At(8, 0), QTime(12, 0), false},   {At(8, 0), At(16, 0), QTime(12, 0), true},
        {At(8, 0), At(16, 0), QTime(8, 0), false},   {At(8, 0), At(16, 0), QTime(17, 0), false},
        // Only the time of day counts, whatever the date.
        {At(8, 0) - 30, At(16, 0) + 12, QTime(9, 0), true},
    };
    for (const auto &r : rows)
        EXPECT_EQ(TTerminalConfig::IsInsideWindow(r.Start, r.Stop, r.Now), r.Inside) << r.Now.toString().toStdString();
}

TEST(LcdConfig, VehicleOffPositionFollowsTheProtection)
{
    TScaleProtect p;
    TTerminalConfig t(1);
    EXPECT_FALSE(t.IsVehicleOffPosition()); // no protection at the station
    t.ScaleProtect = &p;
    t.Scl_Nbr = 7;
    EXPECT_FALSE(t.IsVehicleOffPosition()) << "protection off as a whole";
    p.Active = true;
    EXPECT_TRUE(t.IsVehicleOffPosition()) << "a scale index past the scales";
    t.Scl_Nbr = 1;
    p.Scales[1].Scl = true;
    EXPECT_FALSE(t.IsVehicleOffPosition());
    p.Scales[1].Inputs[2].InS = true;
    p.Scales[1].Inputs[2].State = 1;
    EXPECT_TRUE(t.IsVehicleOffPosition());
    t.LCD_LightEnabled = false;
    EXPECT_FALSE(t.HasOutputControl());
    t.LCD_BarrierEnabled = true;
    EXPECT_TRUE(t.HasOutputControl());
}

TEST(LcdConfig, QuestionLinesPerProgramKind)
{
    const QString w = QStringLiteral("wybierz:");
    const struct
    {
        int Kind, ValueId, Number, Program;
        const char *Title, *Value, *Expected;
    } rows[] = {
        {1, 1, 1, 2, "Klient", "ACME", "<<Klient>>"},
        {100, 1, 1, 2, "LICENCJA", "Firma", "Firma"},
        {2, 0, 2, 3, "Towar", "", "F2=wybierz: Towar"},
        {2, 5, 2, 3, "Towar", "Piasek", "F2: Piasek"},
        {3, 0, 3, 3, "Bardzo dluga nazwa tabeli", "", "F3=wybierz: Bardzo dluga "},
        {3, 0, 1, 4, "Towar", "", "wybierz: Towar"},
        {3, 9, 1, 4, "Piasek plukany 0-2 mm frakcja", "", "Piasek plukany 0-2 mm "},
        {1, 0, 1, 2, "Klient o bardzo dlugiej nazwie", "", "<<Klient o bardzo dl"},
        {1, 5, 1, 5, "Klient", "ACME", ""},
    };
    for (const auto &r : rows) {
        TTerminalConfigTable t(r.Kind, QString::fromUtf8(r.Title), r.ValueId, QString::fromUtf8(r.Value), r.Number, false);
        if (r.ValueId == 9)
            t.ValueText = QString::fromUtf8(r.Title);
        EXPECT_EQ(t.GetDisplayText(r.Program, w), QString::fromUtf8(r.Expected)) << r.Expected;
    }
    const std::pair<int, unsigned> masks[] = {{1, 1}, {4, 8}, {6, 32}, {100, 128}, {101, 0}, {7, 0}};
    for (auto [kind, mask] : masks)
        EXPECT_EQ(TTerminalConfigTable(kind, {}, 0, {}, 1, false).GetTableMask(), mask) << kind;
    EXPECT_EQ(TTerminalConfigTable(101, {}, 0, {}, 1, false).GetBit(), 64);
}

// The questions of one vehicle: enterprise first, then the customer table and
// the tabs in use, at most four (three on the STX 2000), with their review lines.
TEST(LcdConfig, TerminalBuildsQuestionsAndReviewLines)
{
    static TFormRes *res = new TFormRes;
    (void)res;
    for (int kind : {lcd::Stx4000, lcd::Stx2000}) {
        TDadeLCD lcd(1, nullptr, std::make_unique<TNullTransport>());
        TTerminalConfig &c = *lcd.Config;
        c.TerminalKind = kind;
        c.LCD_IsLicActive = true;
        for (int i = 0; i < 6; ++i)
            c.LCD_IsTabActive[size_t(i)] = true;
        c.LCD_IsTabIsReq[2] = true;
        lcd.Station.TableCaption = [](int t) {
            return t == 0 ? QStringLiteral("Klient") : t <= 3 ? QStringLiteral("Tab %1").arg(t) : QString();
        };
        lcd.Card.Id = 3;
        lcd.Transit.Plate = QStringLiteral("PO 1A");
        lcd.Transit.EnterpriseId = 1;
        lcd.Transit.EnterpriseShortName = QStringLiteral("Moja firma");
        lcd.BuildTableList(3);
        const size_t expected = kind == lcd::Stx2000 ? 3 : 4;
        ASSERT_EQ(lcd.Tables.size(), expected);
        EXPECT_EQ(lcd.Tables[0]->Kind, 100);
        EXPECT_EQ(lcd.Tables[1]->Kind, 1);
        EXPECT_EQ(lcd.Tables[2]->Kind, 2);
        EXPECT_EQ(lcd.Tables[2]->Number, 3);
        EXPECT_FALSE(lcd.Tables[2]->Required);
        if (kind == lcd::Stx4000) {
            ASSERT_NE(lcd.CurrentTable, nullptr);
            EXPECT_EQ(lcd.CurrentTable->Kind, 3);
            EXPECT_TRUE(lcd.CurrentTable->Required);
        } else {
            EXPECT_EQ(lcd.CurrentTable, nullptr) << "the fourth question does not fit";
        }
        EXPECT_EQ(lcd.Tables[1]->SelectFrame.toHex(' '), QByteArray("10 26 04 00 0f ff 01 49"));
        lcd.BuildDisplayItems(0);
        ASSERT_EQ(lcd.DisplayItems.size(), kind == lcd::Stx2000 ? 6u : 4u);
        if (kind == lcd::Stx4000) {
            // Four questions: no vehicle line.
            EXPECT_EQ(lcd.DisplayItems[0]->Text, QStringLiteral("Moja firma"));
            EXPECT_EQ(lcd.DisplayItems[3]->Text, QStringLiteral("<<Tab 2>>"));
        } else {
            EXPECT_EQ(lcd.DisplayItems[0]->Text, strtxt_LCD_DISPLAY_058 + QStringLiteral("PO 1A"));
            EXPECT_EQ(lcd.DisplayItems[4]->Text, strtxt_LCD_DISPLAY_102);
            EXPECT_EQ(lcd.DisplayItems[5]->Text, strtxt_LCD_DISPLAY_103);
        }
    }
}

TEST(LcdConfig, FewQuestionsGetTheVehicleLineAndThePrompt)
{
    static TFormRes *res = new TFormRes;
    (void)res;
    TDadeLCD lcd(1, nullptr, std::make_unique<TNullTransport>());
    lcd.Config->TerminalKind = lcd::Stx5000;
    lcd.Config->LCD_IsTabActive[0] = true;
    lcd.Card.Id = 3;
    lcd.Transit.Plate = QStringLiteral("PO 1A");
    lcd.BuildTableList(0);
    ASSERT_EQ(lcd.Tables.size(), 1u);
    lcd.BuildDisplayItems(0);
    ASSERT_EQ(lcd.DisplayItems.size(), 4u);
    EXPECT_EQ(lcd.DisplayItems[0]->Text, strtxt_LCD_DISPLAY_058 + QStringLiteral("PO 1A"));
    EXPECT_EQ(lcd.DisplayItems[1]->Text, QStringLiteral("F1=%1 Klient").arg(strtxt_LCD_DISPLAY_121));
    EXPECT_EQ(lcd.DisplayItems[2]->Text, lcd::CenterLine(strtxt_LCD_DISPLAY_059));
    EXPECT_EQ(lcd.DisplayItems[3]->Text, lcd::CenterLine(strtxt_LCD_DISPLAY_060));
    // A tare-only card asks nothing.
    lcd.Card.TareMode = true;
    lcd.BuildTableList(0);
    EXPECT_TRUE(lcd.Tables.empty());
}
