// The scale frames of the settings window: the kinds' view table against the
// indicator list and the scale link's protocol table, the display of a kind
// (hint rows, selectors, TCP), the default line settings, the enabling rules,
// an unchanged load and save, the port checks with real frames, and the legal
// verification tab over a real station database.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"
#include "core/uEncryptStr.h"
#include "core/vykResources.h"
#include "options/frames/FrameScaleCnf.h"
#include "options/frames/FrameScaleKinds.h"
#include "options/frames/FrameScaleProtect.h"
#include "options/support/OptionsFixture.h"
#include "scale/Scale.h"
#include "scale/ScaleProtocols.h"
#include "scale/ScaleTexts.h"
#include "shell/StationAdapters.h"
#include "support/WindowDriver.h"

namespace {

using vyktest::LinesNotIn;
using vyktest::ReadFile;

// Stands at the front of every station file written by these tests. It ends in CRLF, so a section
// appended with + starts on a line of its own.
const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n";

// Scale(2, "Active=1\r\n") gives "[Scale2]\r\nActive=1\r\n". The keys must bring their own CRLF,
// the last one too, or the header of the next section would run on from the last value.
QByteArray Scale(int n, const QByteArray &keys) { return "[Scale" + QByteArray::number(n) + "]\r\n" + keys; }

// Every key a hint text names.
QStringList KeysOf(const char *Text)
{
    // "@a+@b" loses its first @ and is split at "+@" into a and b. A null pointer, an empty text
    // and a plain literal without the leading @ all give an empty list, so the text check passes
    // over them.
    const QString t = QString::fromUtf8(Text ? Text : "");
    return t.startsWith(QLatin1Char('@')) ? t.mid(1).split(QStringLiteral("+@")) : QStringList();
}

TEST(ScaleKinds, EveryRowAgreesWithTheIndicatorListAndTheProtocolTable)
{
    int count = 0;
    const TScaleKindView *views = ScaleKindViews(&count);
    const auto &list = IndicatorModelRows();
    // Fatal because the loop below indexes the indicator list by the position in the view table;
    // with unequal sizes it could read past the end.
    ASSERT_EQ(size_t(count), list.size());
    for (int i = 0; i < count; ++i) {
        const TScaleKindView &v = views[i];
        SCOPED_TRACE("kind " + std::to_string(v.Kind));
        EXPECT_EQ(v.Kind, list[size_t(i)].Kind) << "row " << i << " out of the list's order";
        // Compares addresses, not contents: the lookup by kind must return this very row. Two rows
        // with the same kind would fail here, since one lookup result cannot be both.
        EXPECT_EQ(&ScaleKindView(v.Kind), &v);
        // Kind -1 stands for no indicator. It has no protocol to compare with, so it must just
        // forbid TCP and the remaining checks are passed over.
        if (v.Kind == -1) {
            EXPECT_EQ(v.Tcp, TScaleTcp::Forbidden);
            continue;
        }
        // Protocol codes lie two above the kinds: kind 1 looks up 3, kind 47 looks up 49. The null
        // check after it is fatal because p is dereferenced from here on.
        const TProtocolDef *p = FindProtocol(v.Kind + 2);
        ASSERT_NE(p, nullptr);
        // TCP is offered exactly where the link can open a socket, forced where it
        // has no serial line (the scale server is reached over the network anyway).
        EXPECT_EQ(v.Tcp != TScaleTcp::Forbidden, p->HasTcp());
        // This holds in one direction: a forced kind must have no serial line, but a kind without
        // a serial line is not required here to be forced.
        if (v.Tcp == TScaleTcp::Forced)
            EXPECT_FALSE(p->HasSerial());
        if (v.Tcp != TScaleTcp::Forbidden)
            EXPECT_NE(v.TcpCaption, nullptr);
        // The selectors appear exactly for the codes whose link uses them.
        EXPECT_EQ(v.AddressRow > 0, HasLetter(p->AddrDsd, 'a'));
        // AddressRow and DsdRow count from 1, and 0 means that the kind has no such selector. The
        // letters a and d in AddrDsd are the link's side of the same statement.
        EXPECT_EQ(v.DsdRow > 0, HasLetter(p->AddrDsd, 'd'));
        if (v.AddressRow > 0)
            EXPECT_TRUE(v.LoadsAddress);
        // A selector takes its place in a hint row, so that row must be listed. Row numbers start
        // at 1 and Rows at 0, hence row - 1: selector row 3 is Rows[2].
        for (int row : {v.AddressRow, v.DsdRow})
            if (row > 0)
                EXPECT_TRUE(v.Rows[row - 1].Listed()) << "a selector on a hidden row " << row;
        EXPECT_EQ(v.ConfigButton, v.Kind == 1 || v.Kind == 15 || v.Kind == 35);
        // Listed rows come first; every key names a text with a Polish text.
        auto textsExist = [](const char *t) {
            for (const QString &k : KeysOf(t)) {
                // An unknown key gives a null pointer. The expectation after it does not stop the
                // lambda, so the text is read only behind the if.
                const QString *var = ResourceTextVariable(k);
                EXPECT_NE(var, nullptr) << k.toStdString();
                if (var)
                    EXPECT_FALSE(var->isEmpty()) << k.toStdString() << " has no text";
            }
        };
        textsExist(v.TcpCaption);
        // Latches at the first unlisted row. With rows listed, listed, hidden, listed, the fourth
        // one is reported as standing after a hidden row; trailing hidden rows pass.
        bool ended = false;
        for (int r = 0; r < 7; ++r) {
            const TScaleHintRow &row = v.Rows[r];
            if (!row.Listed()) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << "row " << r + 1 << " after a hidden row";
            textsExist(row.Caption);
            textsExist(row.Value);
        }
    }
}

// Adds access to the five scale frames to the options window fixture. The frames belong to the
// window that is open, so a test that opens again has to fetch its frame again, as OpenKind does
// after each Open.
class ScaleFrames : public OptionsWindow
{
protected:
    TFrameScaleCnf *Frame(int n) const
    {
        // Found by object name, FrameScaleCnf1 to FrameScaleCnf5. A missing frame gives null,
        // which the callers have to check before use.
        return form->findChild<TFrameScaleCnf *>(QStringLiteral("FrameScaleCnf%1").arg(n));
    }
    // Opens with the first scale connected and showing a kind.
    TFrameScaleCnf *OpenKind(int Kind, bool Active = true, const QByteArray &More = QByteArray())
    {
        // More goes last, still inside [Scale1], so a test can add keys such as Ethernet=1 to the
        // same scale without writing the section itself.
        Open(kStation + Scale(1, "Active=" + QByteArray(Active ? "1" : "0") + "\r\nScaleType=" + QByteArray::number(Kind) +
                                     "\r\n" + More));
        TFrameScaleCnf *f = Frame(1);
        // Not fatal, because a fatal GoogleTest assertion can stand only in a function that
        // returns void. A caller that wants to stop at a null frame must assert it again.
        EXPECT_NE(f, nullptr);
        return f;
    }
    // What the operator does: opens the list and picks the kind.
    static void Choose(TFrameScaleCnf *f, int Kind)
    {
        // findData returns -1 for a kind that is not in the list. The fatal check then leaves this
        // helper only; the calling test goes on.
        const int i = f->CmbBoxScaleKind->findData(Kind);
        ASSERT_GE(i, 0) << Kind;
        f->CmbBoxScaleKind->setCurrentIndex(i);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by
        // hand. Tests that only set the index get the new display of the kind without the steps
        // tied to a user's choice, such as the question about the line defaults.
        emit f->CmbBoxScaleKind->activated(i);
    }
    // The text form lets a whole display be compared with one list and shows both sides when it
    // differs.
    static QStringList Rows(TFrameScaleCnf *f)
    {
        // "caption=value" per shown row; "-" for a hidden label.
        QStringList out;
        for (int i = 0; i < 7; ++i) {
            const QLabel *c = f->LblAdditional[size_t(i)];
            const QLabel *v = f->LblAdditionalValue[size_t(i)];
            // isHidden tells whether the label itself was hidden; isVisible would also be false
            // when just the tab around it is not shown. A row is dropped when both of its labels
            // are hidden.
            if (c->isHidden() && v->isHidden())
                continue;
            // A shown caption "Protocol" with the value "MODBUS TCP" gives "Protocol=MODBUS TCP".
            // Two shown but empty labels give "=", and a hidden caption beside "(TOLEDO)" gives
            // "-=(TOLEDO)", so an empty label and a hidden one stay distinct.
            out << (c->isHidden() ? QStringLiteral("-") : c->text()) + QLatin1Char('=') +
                       (v->isHidden() ? QStringLiteral("-") : v->text());
        }
        return out;
    }
};

TEST_F(ScaleFrames, FiveFramesOnTheScaleTabs)
{
    // No [ScaleN] section at all: the frames must still exist, and each reports kind -1 as its
    // default.
    Open(kStation);
    for (int n = 1; n <= 5; ++n) {
        TFrameScaleCnf *f = Frame(n);
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(f->parentWidget()->objectName(), QStringLiteral("TabSheetScale%1").arg(n));
        EXPECT_EQ(f->CmbBoxScaleKind->count(), int(IndicatorModelRows().size()));
        EXPECT_EQ(f->pcScale->currentIndex(), 0);
        EXPECT_EQ(f->btnLegalScl1->isHidden(), n == 1) << "only the first scale has nothing to copy from";
        EXPECT_EQ(f->GetScaleType(), -1);
        // Switches that have no function in this station are not shown.
        for (const char *gone : {"ChBoxRemoteConScl", "ChBoxMaxLoad", "chbAxleAutoCalc"})
            EXPECT_EQ(f->findChild<QWidget *>(QString::fromLatin1(gone)), nullptr) << gone;
    }
}

TEST_F(ScaleFrames, KindDisplay)
{
    EnsureScaleTexts();
    // Each case is opened in a window of its own from a file that holds just Active and ScaleType,
    // so everything else seen comes from the kind. Kind 1 is listed twice: without the connection
    // its hint rows and TCP caption stay, while the selectors and the help button go.
    const struct {
        int Kind;
        bool Active;
        QStringList Rows;
        QString Tcp;     // caption of the TCP tick
        bool TcpEnabled; // with the scale connected
        bool Address, Dsd, Button;
    } cases[] = {
        {-1, true, {}, QStringLiteral("TCP"), false, false, false, false},
        {1, true, {"Adres miernika=1", "SER.NET (Type)=PROTOCOL.B", "Pamięć alibi (DSD)="},
         QStringLiteral("TCP (Ethernet port 2222)"), true, true, true, true},
        {1, false, {"Adres miernika=1", "SER.NET (Type)=PROTOCOL.B", "Pamięć alibi (DSD)="},
         QStringLiteral("TCP (Ethernet port 2222)"), false, false, false, false},
        {47, true, {"Protocol=MODBUS TCP", "=", "=", "="}, QStringLiteral("TCP (Ethernet port 502)"), false, false,
         false, false},
        {24, true, {"Interface\\ Start Char=02", "Interface\\ End Char=0D", "General\\ Appl.=Online, Basic",
                    "General\\ Cont.Out=Com1 Tol", "-=(TOLEDO)"},
         QStringLiteral("TCP"), true, false, false, false},
        {59, true, {"Protocol=Std, Ext", "Pamięć alibi (DSD)=-"}, QStringLiteral("TCP (Ethernet port 23)"), true, false,
         true, false},
        {33, true, {"INTERFEJS=", "UST.dRU\\INT.FA.x\\FoRMAT=EPd 1", "AUT.WYd\\ TYP.dRU\\Wyd.Danych=NIE",
                    "Pamięć alibi (DSD)=Nie"},
         QStringLiteral("TCP (Ethernet port 8000)"), true, true, true, false},
        {66, true, {}, QStringLiteral("TCP"), false, false, false, false},
        {85, true, {"Nr miernika=", "=", "Pamięć alibi (DSD)="}, QStringLiteral("TCP"), true, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.Kind) + (c.Active ? " connected" : ""));
        TFrameScaleCnf *f = OpenKind(c.Kind, c.Active);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetScaleType(), c.Kind);
        EXPECT_EQ(Rows(f), c.Rows);
        EXPECT_EQ(f->ChBoxEth->text(), c.Tcp);
        EXPECT_EQ(f->ChBoxEth->isEnabled(), c.TcpEnabled);
        // The file has no Ethernet key, so a tick can come only from the kind. Kind 47 is ticked
        // and at the same time disabled, which keeps the operator from taking TCP away from it.
        EXPECT_EQ(f->ChBoxEth->isChecked(), c.Kind == 47) << "only the TCP-only kind ticks it";
        EXPECT_EQ(!f->CmbRinstrAddres->isHidden(), c.Address);
        EXPECT_EQ(!f->CmbRinstrDSD->isHidden(), c.Dsd);
        EXPECT_EQ(!f->BtnR420_HelpConf->isHidden(), c.Button);
        EXPECT_EQ(f->CmbRinstrDSD->isEnabled(), c.Dsd);
        EXPECT_EQ(f->cmbBautrate->isHidden(), c.Kind == -1) << "no line settings without an indicator";
    }
    // Seven rows, then a kind with three: rows 4 to 7 go.
    TFrameScaleCnf *f = OpenKind(6);
    EXPECT_EQ(Rows(f).size(), 7);
    f->CmbBoxScaleKind->setCurrentIndex(f->CmbBoxScaleKind->findData(15));
    EXPECT_EQ(Rows(f), (QStringList{"SER.AUT (Type)=AUTO.LO", "FORMAT=FMT.A", "SOURCE=GROSS"}));
    // The log-in edits of the shared-data indicator, only there.
    f->CmbBoxScaleKind->setCurrentIndex(f->CmbBoxScaleKind->findData(83));
    EXPECT_FALSE(f->edtScaleUser->isHidden());
    EXPECT_FALSE(f->edtScalePassw->isHidden());
    EXPECT_EQ(f->ChBoxEth->text(), QStringLiteral("TCP (Ethernet port 1701)"));
    f->CmbBoxScaleKind->setCurrentIndex(f->CmbBoxScaleKind->findData(1));
    EXPECT_TRUE(f->edtScaleUser->isHidden());
    // The scale server's entry in the list.
    EXPECT_EQ(f->CmbBoxScaleKind->itemText(f->CmbBoxScaleKind->findData(85)), strtxtScaleServerOv);
}

TEST_F(ScaleFrames, AKindThatForbidsTcpClearsTheTickAndFreesThePort)
{
    // Kind 6 forbids TCP, yet the file holds a tick. Loading must not correct it; the correction
    // comes with the next display of the kind, which is called directly below.
    TFrameScaleCnf *f = OpenKind(6, true, "Ethernet=1\r\nIP=10.0.0.9\r\n");
    EXPECT_TRUE(f->ChBoxEth->isChecked()) << "opening keeps the stored tick, so an unchanged OK keeps it";
    f->CmbBoxScaleKindChange(); // the kind shown again (its tab opened)
    EXPECT_FALSE(f->ChBoxEth->isChecked());
    EXPECT_FALSE(f->ChBoxEth->isEnabled());
    EXPECT_TRUE(f->CmbBoxCOM->isEnabled());
    EXPECT_TRUE(f->AkcComDefault->isEnabled());
    EXPECT_TRUE(f->Edt_IP->isHidden());
    // A kind that allows it: the address is edited instead of the port.
    f->CmbBoxScaleKind->setCurrentIndex(f->CmbBoxScaleKind->findData(1));
    // With kind 1 the tick is free to change. Ticking it swaps the editors: the port list and its
    // default action are disabled, and the IP edit is shown and enabled.
    f->ChBoxEth->setChecked(true);
    EXPECT_FALSE(f->CmbBoxCOM->isEnabled());
    EXPECT_FALSE(f->AkcComDefault->isEnabled());
    EXPECT_TRUE(f->Edt_IP->isEnabled());
    EXPECT_FALSE(f->Edt_IP->isHidden());
}

TEST_F(ScaleFrames, ChoosingASerialKindOffersItsDefaults)
{
    // OpenKind leaves the scale connected and on a serial line. Both are needed for the question;
    // the end of the test takes them away one after the other.
    TFrameScaleCnf *f = OpenKind(-1);
    QStringList asked;
    bool yes = true;
    // Replaces the message box, so the test never waits for an operator. Both variables are
    // captured by reference: each question is recorded, and a later change of yes changes the
    // answer given.
    f->AskQuestion = [&](const QString &q) {
        asked << q;
        return yes;
    };
    // The order baud, data bits, parity, stop bits, flow must match the vector built from
    // TComPortConnectionProps below, since the two are compared element by element.
    auto lines = [f] {
        return std::vector<int>{f->cmbBautrate->currentIndex(), f->cmbDatabits->currentIndex(), f->cmbParity->currentIndex(),
                                f->cmbStopbits->currentIndex(), f->cmbFlowControl->currentIndex()};
    };
    for (int kind : {0, 2, 14, 35, 60, 75, 88}) {
        SCOPED_TRACE(kind);
        asked.clear();
        Choose(f, kind);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0], strtxtComPortDefaultsQuestion);
        EXPECT_FALSE(asked[0].isEmpty());
        TComPortConnectionProps p;
        // The expected values come from the scale class itself, so this proves that the frame
        // applies its defaults, not what the defaults are. The named texts for kind 0 further down
        // pin one set independently.
        TScale::GetDefaultComProps(kind, p);
        EXPECT_EQ(lines(), (std::vector<int>{p.BaudIdx, p.DataBitsIdx, p.ParityIdx, p.StopBitsIdx, p.FlowIdx}));
    }
    // Kind 0: 4800 baud, 8 bits, even, 1 stop bit, software flow.
    Choose(f, 0);
    EXPECT_EQ(f->cmbBautrate->currentText(), QStringLiteral("4800"));
    EXPECT_EQ(f->cmbParity->currentText(), QStringLiteral("Parzysta"));
    EXPECT_EQ(f->cmbFlowControl->currentText(), QStringLiteral("Programowe"));
    // No keeps the lists; no indicator and the TCP-only kind are never asked.
    yes = false;
    // Taken while the defaults of kind 0 are in the lists. After the answer No the question has
    // still been asked once, but all five indexes must be as before.
    const auto before = lines();
    asked.clear();
    Choose(f, 75);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(lines(), before);
    for (int kind : {-1, 47}) {
        asked.clear();
        Choose(f, kind);
        // The action that offers the defaults on demand has to stay silent as well for these two
        // kinds, not only the choice from the list.
        f->AkcComDefaultExecute();
        EXPECT_TRUE(asked.isEmpty()) << kind;
    }
    // On TCP, or not connected, choosing asks nothing.
    Choose(f, 1);
    f->ChBoxEth->setChecked(true);
    // Cleared after choosing kind 1, which may itself have asked while the line was still serial.
    // What is counted next belongs to the choice made on TCP.
    asked.clear();
    Choose(f, 15);
    EXPECT_TRUE(asked.isEmpty());
    // TCP is taken off before the connection tick, so that the missing connection alone accounts
    // for the silence in the last check.
    f->ChBoxEth->setChecked(false);
    f->ChBoxActiveScale->setChecked(false);
    Choose(f, 2);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ScaleFrames, TheConnectedTickMakesTheIndicatorSettingsEditable)
{
    // Kind 1 permits TCP. With a kind that forbids or forces it, ChBoxEth would stay disabled
    // after the connected tick and the second loop would fail.
    TFrameScaleCnf *f = OpenKind(1, false);
    const std::vector<QWidget *> settings{f->CmbBoxScaleKind, f->CmbBoxCOM, f->cmbBautrate, f->cmbDatabits,
                                          f->cmbParity, f->cmbStopbits, f->cmbFlowControl, f->CmbBoxRange,
                                          f->EdtMinWeight, f->chbSmallWeighing, f->ChBoxEth, f->CmbServerName};
    for (QWidget *w : settings)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->AkcComDefault->isEnabled());
    f->ChBoxActiveScale->setChecked(true);
    for (QWidget *w : settings)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->AkcComDefault->isEnabled());
    EXPECT_FALSE(f->CmbRinstrAddres->isHidden()) << "the address list of kind 1 appears with the tick";
    // Zeroing editors follow their own tick.
    f->chbZeroEnabled->setChecked(false);
    // The casts give the braced list one element type. The three editors are of different widget
    // classes or may become so, and a range-for over a braced list cannot deduce a common type.
    for (QWidget *w : {static_cast<QWidget *>(f->EdtZeroMin), static_cast<QWidget *>(f->EdtZeroMax),
                       static_cast<QWidget *>(f->EdtZeroTime)})
        EXPECT_FALSE(w->isEnabled());
    f->chbZeroEnabled->setChecked(true);
    EXPECT_TRUE(f->EdtZeroTime->isEnabled());
}

TEST_F(ScaleFrames, ChoosingAlibiMemoryTicksTheAlibiReceiptOptions)
{
    TFrameScaleCnf *f = OpenKind(2);
    auto *alibi = Child<QCheckBox>(QStringLiteral("chbReceiptAlibi"));
    auto *info = Child<QCheckBox>(QStringLiteral("chbReceiptAlibiInfo"));
    // Both options are cleared first, so the ticks found afterwards can come only from choosing
    // the alibi memory.
    alibi->setChecked(false);
    info->setChecked(false);
    f->CmbRinstrDSD->setCurrentIndex(1);
    // Index and signal are given separately, as in Choose, because the receipt options react to
    // the operator's choice. Index 1 stands for a memory, index 0 for No.
    emit f->CmbRinstrDSD->activated(1);
    EXPECT_TRUE(alibi->isChecked());
    EXPECT_TRUE(info->isChecked());
    f->CmbRinstrDSD->setCurrentIndex(0);
    emit f->CmbRinstrDSD->activated(0);
    EXPECT_TRUE(alibi->isChecked()) << "choosing No changes nothing else";
}

TEST_F(ScaleFrames, AnUnchangedSaveKeepsEveryScaleKey)
{
    // Scale 1 holds values that a default would hardly produce, scale 2 is another kind, and scale
    // 3 is not connected but has TCP settings. MaxLoad has no control in the frame, so its
    // survival shows that a save keeps keys the window does not display.
    const QByteArray contents =
        kStation +
        Scale(1, "Active=1\r\nScaleType=1\r\nCom=/dev/ttyS3\r\nBautRateIndex=9\r\nDataBitsIndex=2\r\nParityIndex=2\r\n"
                 "StopBitsIndex=1\r\nFlowControlIndex=1\r\nAddressRinstr=5\r\nDsd=1\r\nLoad=60\r\nMinWeight=250\r\n"
                 "IsSmallWeighing=1\r\nEthernet=1\r\nIP=10.1.2.3\r\nIP_Port=2222\r\nZeroAutoEnabled=1\r\n"
                 "ZeroAutoMin=-15\r\nZeroAutoMax=40\r\nZeroAutoTime=9\r\nIsWgtFirst=1\r\nIsWgtSecond=0\r\n"
                 "IsWgtSingle=1\r\nIsLogTrans=1\r\nSclId_DB=4\r\nMaxLoad=1\r\n") +
        Scale(2, "Active=1\r\nScaleType=22\r\nCom=/dev/ttyS4\r\nDsd=1\r\nAddressRinstr=7\r\nLoad=40\r\n") +
        Scale(3, "Active=0\r\nScaleType=83\r\nEthernet=1\r\nIP=10.0.0.2\r\nIP_Port=1701\r\n");
    Open(contents);
    TFrameScaleCnf *f1 = Frame(1);
    EXPECT_EQ(f1->GetScaleType(), 1);
    EXPECT_EQ(f1->CmbBoxCOM->currentText(), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(f1->cmbBautrate->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(f1->CmbRinstrAddres->currentIndex(), 5);
    EXPECT_EQ(f1->CmbRinstrDSD->currentIndex(), 1);
    EXPECT_EQ(f1->CmbBoxRange->currentText(), QStringLiteral("60"));
    EXPECT_EQ(f1->EdtMinWeight->value(), 250);
    EXPECT_TRUE(f1->ChBoxEth->isChecked());
    EXPECT_EQ(f1->Edt_IP->text(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(f1->EdtZeroMin->value(), -15);
    EXPECT_FALSE(f1->chbWgtIsSecond->isChecked());
    // The database number of the scale has no field of its own; it travels in the Tag property of
    // the name edit.
    EXPECT_EQ(f1->EdtScaleName->property("Tag").toInt(), 4);
    EXPECT_EQ(Frame(3)->GetScaleType(), 83);
    // Every tab shown once, as the operator looks through them.
    auto *tabs = Child<QTabWidget>(QStringLiteral("PgCtrlScales"));
    // Opening a tab displays its kind again, which can change controls. Going through all five
    // tabs before OK proves that looking at them alters no stored value.
    form->ShowPage(opScale);
    for (int i = 0; i < 5; ++i)
        tabs->setCurrentIndex(i);
    ASSERT_TRUE(PressOK());
    // The first save may add keys that the hand-written file lacks: Scale4 is not in it, yet
    // ScaleType=-1 is expected there afterwards. The byte comparison therefore starts from this
    // saved file and not from the contents above.
    const QByteArray first = ReadFile(file);
    auto c = Saved();
    const QString s1 = QStringLiteral("Scale1"), s2 = QStringLiteral("Scale2");
    const struct {
        QString Section;
        const char *Key;
        const char *Value;
    } kept[] = {{s1, "ScaleType", "1"},   {s1, "Com", "/dev/ttyS3"},  {s1, "BautRateIndex", "9"},
                {s1, "AddressRinstr", "5"}, {s1, "Dsd", "1"},          {s1, "Load", "60"},
                {s1, "Ethernet", "1"},    {s1, "IP", "10.1.2.3"},      {s1, "ZeroAutoMin", "-15"},
                {s1, "SclId_DB", "4"},    {s1, "MaxLoad", "1"},        {s1, "IsWgtSecond", "0"},
                {s2, "ScaleType", "22"},  {s2, "AddressRinstr", "7"},  {s2, "Load", "40"},
                {QStringLiteral("Scale3"), "ScaleType", "83"}, {QStringLiteral("Scale3"), "Ethernet", "1"},
                {QStringLiteral("Scale4"), "ScaleType", "-1"}};
    for (const auto &k : kept)
        EXPECT_EQ(c->ReadString(k.Section, QString::fromLatin1(k.Key), QStringLiteral("<none>")), QString::fromLatin1(k.Value))
            << k.Section.toStdString() << "/" << k.Key;
    // The next unchanged save leaves the file byte for byte.
    Open();
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(ReadFile(file), first) << LinesNotIn(first, ReadFile(file));
}

TEST_F(ScaleFrames, PortChecksSeeTheFramesKinds)
{
    // Both scales name the same port, and only scale 2 varies. %1 takes its kind; the loop
    // replaces it in a copy, because QByteArray::replace changes the array it is called on.
    const QByteArray two = kStation + Scale(1, "Active=1\r\nScaleType=6\r\nCom=/dev/ttyS7\r\n") +
                           Scale(2, "Active=1\r\nScaleType=%1\r\nCom=/dev/ttyS7\r\n");
    const struct {
        int Kind2;
        bool Tcp2;
        const char *Message;
    } cases[] = {
        {22, false, "Waga nr 1 oraz waga nr 2 mają ten sam numer portu COM"},
        {-1, false, ""},
        {22, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind2);
        Open(QByteArray(two).replace("%1", QByteArray::number(c.Kind2)));
        // The tick is set in the frame and is not in the file, so the port check passes only if it
        // reads the present state of the frame. On TCP, scale 2 no longer claims /dev/ttyS7.
        if (c.Tcp2) {
            form->ShowPage(opScale);
            Child<QTabWidget>(QStringLiteral("PgCtrlScales"))->setCurrentIndex(1);
            Frame(2)->ChBoxEth->setChecked(true);
        }
        // Moves to another page first. When OK is refused, finding opScale as the current page
        // then proves that the check led back to the scales.
        form->ShowPage(opDBServer);
        // Must exist before OK is pressed, since it answers the message boxes and collects their
        // texts while the save runs.
        vyktest::TBoxAnswer boxes;
        const bool saved = PressOK();
        // An empty message means that no conflict is expected and the window must save. The
        // collected texts then serve as the explanation of a failure.
        if (!*c.Message) {
            EXPECT_TRUE(saved) << boxes.Texts.join(QStringLiteral(" | ")).toStdString();
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(form->CurrentPageId(), opScale);
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_TRUE(boxes.Texts[0].contains(QString::fromUtf8(c.Message))) << boxes.Texts[0].toStdString();
    }
}

TEST_F(ScaleFrames, PositionProtectionFramesSaveWhatChanged)
{
    // Scale 3 is switched off but has an input ticked, and scale 4 has a logic index outside the
    // list. Both are states that a careless save would tidy away.
    const QByteArray contents = kStation + "[SclPrt]\r\nActive=1\r\nScl1=1\r\nLogicScl1=1\r\nInS1_0=1\r\nInS1_7=1\r\n"
                                           "Scl3=0\r\nInS3_2=1\r\nLogicScl4=5\r\n";
    Open(contents);
    auto frame = [this](int n) {
        return form->findChild<TFrameScaleProtect *>(QStringLiteral("FrameScaleProtect%1").arg(n));
    };
    for (int n = 1; n <= 5; ++n) {
        ASSERT_NE(frame(n), nullptr) << n;
        EXPECT_EQ(frame(n)->ChBoxSclProtect_S1->text(), QStringLiteral("Nr wagi %1").arg(n));
    }
    // The array index is the number after the underscore in the key: InS1_7 belongs to ChBoxS1P[7]
    // of frame 1.
    EXPECT_TRUE(frame(1)->ChBoxS1P[7]->isChecked());
    EXPECT_EQ(frame(1)->CmbBoxScl_1_Prt_Logic->currentText(), QStringLiteral("NO"));
    EXPECT_TRUE(frame(1)->ChBoxS1P[0]->isEnabled());
    // An unticked scale keeps its input ticks, disabled.
    EXPECT_TRUE(frame(3)->ChBoxS1P[2]->isChecked());
    EXPECT_FALSE(frame(3)->ChBoxS1P[2]->isEnabled());
    EXPECT_FALSE(frame(3)->CmbBoxScl_1_Prt_Logic->isEnabled());
    EXPECT_EQ(frame(4)->CmbBoxScl_1_Prt_Logic->currentIndex(), -1) << "a logic the list has not";
    ASSERT_TRUE(PressOK());
    // LogicScl4=5 has to survive although the list shows no selection (-1) for it: a value that
    // was not changed is not written back from the control.
    const QByteArray unchanged = ReadFile(file);
    for (const char *line : {"InS1_0=1", "InS1_7=1", "InS3_2=1", "LogicScl4=5", "LogicScl1=1"})
        EXPECT_TRUE(unchanged.contains(line)) << line;
    // Ticking input 4 of scale 2 writes that key and nothing else of the frame.
    Open();
    // The tick of scale 2 goes on and off again, so it ends as it was loaded and must add no line.
    // Only the input ticked next differs from the file.
    frame(2)->ChBoxSclProtect_S1->setChecked(true);
    frame(2)->ChBoxSclProtect_S1->setChecked(false);
    frame(2)->ChBoxS1P[4]->setChecked(true);
    ASSERT_TRUE(PressOK());
    const QByteArray after = ReadFile(file);
    const std::string added = LinesNotIn(unchanged, after);
    // Each added line is counted by its ';', so exactly one means that nothing but the InS2_4 line
    // is new.
    EXPECT_EQ(std::count(added.begin(), added.end(), ';'), 1) << added;
    EXPECT_NE(added.find("InS2_4="), std::string::npos) << added;
    EXPECT_TRUE(Saved()->ReadBool(QStringLiteral("SclPrt"), QStringLiteral("InS2_4"), false));
}

// ---------------------------------------------------------------------------
// Legal verification over a station database.

class NoTables : public IStationTableSettings
{
public:
    // The shared database module needs a settings interface, but these tests use no dictionary
    // tables. Both counts are 0, reads report no setting and writes are dropped.
    int DictionaryTableCount() const override { return 0; }
    int InfoFieldCount() const override { return 0; }
    bool GetTableSetting(TTableSettingKind, int, QString &, bool &) const override { return false; }
    void SetTableSetting(TTableSettingKind, int, const QString &, bool) override {}
};

// Puts a real database under the scale frames. The connection is opened first, then the common
// routines are made, and the window comes last through OpenOver, because its frames load their
// verification records when they are built.
class ScaleLegalization : public ScaleFrames
{
protected:
    void SetUp() override
    {
        ScaleFrames::SetUp();
        module = std::make_unique<TModuleDataBase>();
        module->ConnectionVykDB->Params = db.params();
        module->ConnectionVykDB->Open();
        common = std::make_unique<TModuleCommonDB>(nullptr, &tables);
        // One scale row for each of the five frames. QString::arg replaces both occurrences of %1,
        // so id 2 gives (2, 'Waga 2', 1, 0).
        for (int id = 1; id <= 5; ++id)
            db.exec(QStringLiteral("insert into WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) values (%1, 'Waga %1', 1, 0)").arg(id));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the window fixture first, then the common routines, then the
        // module with the connection.
        ScaleFrames::TearDown();
        common.reset();
        module.reset();
    }
    // The window as the main window opens it: the routines see the station's options.
    void OpenOver(const QByteArray &contents)
    {
        Open(contents);
        // The adapter needs the options the window was made with: reopen over it.
        adapter = std::make_unique<TStationOptionsAdapter>(*options);
        // A plain pointer; the fixture keeps the adapter alive. It has to be set before the second
        // window is made, since that window's frames already read through the common routines.
        common->Station = adapter.get();
        delete form.data();
        form = new TFormOptions(nullptr, config.get(), options.get());
        form->AskSave = [](const QString &) { return true; };
        // The replacement window was not made by Open, so its answer to the save question and the
        // passing on of its result have to be connected again here.
        QObject::connect(form, &QDialog::finished, [this](int r) { result = r; });
        form->show();
    }
    QString Column(int id, const char *column)
    {
        // A null column comes back as "<null>", which keeps it apart from the empty answer for a
        // scale without a record. The column name is inserted as text because SQL cannot bind
        // identifiers; the id follows as %2.
        return db.scalar(QStringLiteral("select coalesce(%1, '<null>') from WAGI_LEGALIZACJE where ID_WAGI = %2")
                             .arg(QString::fromLatin1(column))
                             .arg(id));
    }
    vyktest::TempDatabase db;
    std::unique_ptr<TModuleDataBase> module;
    NoTables tables;
    std::unique_ptr<TModuleCommonDB> common;
    std::unique_ptr<TStationOptionsAdapter> adapter;
};

TEST_F(ScaleLegalization, TheTabShowsTheRecordAndEveryOkStoresEveryScale)
{
    TScaleLegalization d;
    d.Description[0] = QStringLiteral("Legalizacja 2024");
    d.LegalizationDate = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
    d.ExpiryDate = QDateTime(QDate(2026, 5, 1), QTime(8, 0));
    d.ReminderDays = 14;
    d.LegalNotes = {QStringLiteral("pierwsza"), QStringLiteral("druga"), QStringLiteral("trzecia")};
    d.ReminderMailHost = QStringLiteral("smtp.example.org");
    d.ReminderMailPort = 587;
    d.ReminderMailSender = QStringLiteral("waga@example.org");
    // Stored in scrambled form, as the database holds it. Finding "sekret" in the edit later
    // proves that loading turns it back.
    d.ReminderMailPassword = TEncryptStr::EncryptText(QStringLiteral("sekret"));
    d.ReminderMailRecipient = QStringLiteral("biuro@example.org");
    ASSERT_TRUE(common->AddScaleLegalization(1, d));
    // Only scales 1 and 3 name their database number. Scales 2, 4 and 5 have no section, yet the
    // end of the test expects records under 2, 4 and 5.
    OpenOver(kStation + Scale(1, "SclId_DB=1\r\n") + Scale(3, "SclId_DB=3\r\n"));
    TFrameScaleCnf *f1 = Frame(1);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->edtLine[0]->text(), d.Description[0]);
    EXPECT_EQ(f1->dtpLegalFrom->dateTime(), d.LegalizationDate);
    EXPECT_EQ(f1->dtpLegalExpire->dateTime(), d.ExpiryDate);
    EXPECT_EQ(f1->edtDaysReminder->text(), QStringLiteral("14"));
    EXPECT_EQ(f1->edtEmailPassword->text(), QStringLiteral("sekret"));
    EXPECT_EQ(f1->edtEmailPort->text(), QStringLiteral("587"));
    EXPECT_EQ(f1->mmoMemo->toPlainText(), QStringLiteral("pierwsza\ndruga\ntrzecia"));
    // A scale without a record: empty fields, 0 days and port, the dates of now.
    TFrameScaleCnf *f3 = Frame(3);
    EXPECT_EQ(f3->edtDaysReminder->text(), QStringLiteral("0"));
    EXPECT_EQ(f3->edtEmailPort->text(), QStringLiteral("0"));
    EXPECT_TRUE(f3->edtEmailHost->text().isEmpty());
    // The frame took the time when it was filled and the test reads the clock later, so up to 120
    // seconds of difference in either direction are accepted.
    EXPECT_LE(qAbs(f3->dtpLegalFrom->dateTime().secsTo(QDateTime::currentDateTime())), 120);
    // ... expiring 25 months from the first day of the month, not at the same moment.
    const QDate from = f3->dtpLegalFrom->date();
    // Calculated from the date in the field and not from today, so a run across midnight cannot
    // upset it.
    EXPECT_EQ(f3->dtpLegalExpire->date(), QDate(from.year(), from.month(), 1).addMonths(25));

    // The tab opens only to the password, asked at every visit.
    int asked = 0;
    bool right = false;
    f3->AskLegalizationPassword = [&] {
        ++asked;
        return right;
    };
    // The page change is turned back after the refused password, which is why the index is read
    // again afterwards instead of being taken as set.
    f3->pcScale->setCurrentIndex(3);
    EXPECT_EQ(f3->pcScale->currentIndex(), 0) << "a wrong password stays on the first tab";
    right = true;
    f3->pcScale->setCurrentIndex(3);
    EXPECT_EQ(f3->pcScale->currentIndex(), 3);
    f3->pcScale->setCurrentIndex(1);
    f3->pcScale->setCurrentIndex(3);
    // One refused visit and two accepted ones make three questions. The change to page 1 in
    // between asks nothing, and an earlier right password does not spare the next question.
    EXPECT_EQ(asked, 3);

    // Copy on scale 3: the reminder settings of scale 1, not its description or dates.
    f3->edtLine[0]->setText(QStringLiteral("  Waga trzecia  "));
    const QDateTime from3 = f3->dtpLegalFrom->dateTime();
    f3->actLegalScl1->trigger();
    EXPECT_EQ(f3->edtEmailHost->text(), d.ReminderMailHost);
    EXPECT_EQ(f3->edtEmailPassword->text(), QStringLiteral("sekret"));
    EXPECT_EQ(f3->edtDaysReminder->text(), QStringLiteral("14"));
    EXPECT_EQ(f3->mmoMemo->toPlainText(), f1->mmoMemo->toPlainText());
    EXPECT_EQ(f3->edtLine[0]->text(), QStringLiteral("  Waga trzecia  "));
    EXPECT_EQ(f3->dtpLegalFrom->dateTime(), from3);
    // Cleared only after the copy, so scale 3 has already received 14 while scale 1 goes into the
    // save with an empty field.
    f1->edtDaysReminder->clear();

    ASSERT_TRUE(PressOK());
    // Scale 1: cleared days are 0; the memo joined with backslash-n; the password scrambled.
    EXPECT_EQ(Column(1, "DNI_DO_PRZYPOMNIENIA"), QStringLiteral("0"));
    // In the database the lines are joined by two characters, a backslash and an n, while the memo
    // itself showed real line breaks.
    EXPECT_EQ(Column(1, "MEMO"), QStringLiteral("pierwsza\\ndruga\\ntrzecia"));
    const QString pass = Column(1, "EMAIL_PASS");
    EXPECT_NE(pass, QStringLiteral("sekret"));
    // Checked by turning the stored text back, so the test does not depend on the exact scrambled
    // form.
    EXPECT_EQ(TEncryptStr::DecryptText(pass), QStringLiteral("sekret"));
    EXPECT_EQ(Column(3, "OPIS_1"), QStringLiteral("Waga trzecia")) << "trimmed";
    EXPECT_EQ(Column(3, "EMAIL_PORT"), QStringLiteral("587"));
    // Every scale's record is stored, also the untouched ones.
    for (int id : {2, 4, 5})
        EXPECT_NE(Column(id, "ID_WAGI"), QString()) << id;
}

} // namespace

// A re-verification holds 25 months from the first day of its month: what a scale
// without an entered expiry shows.
TEST(ScaleLegalExpiry, TwentyFiveMonthsFromTheFirstDayOfTheMonth)
{
    // 17 May 2024 goes back to 1 May 2024, and 25 months later is 1 June 2026. 31 December 2025
    // starts from 1 December and reaches 1 January 2028, across two year ends. The time of day is
    // carried over unchanged, as 23:59 shows.
    const struct
    {
        QDateTime Verified, Expires;
    } cases[] = {
        {QDateTime(QDate(2024, 5, 17), QTime(8, 0)), QDateTime(QDate(2026, 6, 1), QTime(8, 0))},
        {QDateTime(QDate(2023, 2, 3), QTime(0, 0)), QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
        {QDateTime(QDate(2025, 12, 31), QTime(23, 59)), QDateTime(QDate(2028, 1, 1), QTime(23, 59))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFrameScaleCnf::DefaultLegalExpiry(c.Verified), c.Expires) << c.Verified.toString().toStdString();
}
