// The device pages: the weight indicators (with the remote-scale servers), the
// control module with its programs, the LCD terminals and the remote-control
// receiver, the outer displays, the vehicle position control and the traffic
// lights. The per-device frames sit on the host panels named here; the page
// controls of their own have rows of the save table.
#include "options/frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "core/ModuleDataBase.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "exchange/frmRemoteConnection.h"
#include "options/OptionsPageBuilder.h"
#include "options/frames/FrameScaleKinds.h"
#include "scale/Scale.h"
#include "shell/vykWeightClasses.h"

namespace {

// The section names under which the rows of the save table store the control module (AUTOMAT and
// InOut) and the vehicle position control (SclPrt). They are part of the stored keys, so changing
// the text here would leave the values already stored under the old section unread.
const QString A = QStringLiteral("AUTOMAT");
const QString IO = QStringLiteral("InOut");
const QString SP = QStringLiteral("SclPrt");

// Searches the whole tree below o, not just its direct children, and gives null when no child has
// both this name and type T. Where a name is used on several frames the caller has to pass a
// narrow enough o, as the receiver's handlers do with their tab.
template <typename T> T *Find(const QObject *o, const QString &name) { return o->findChild<T *>(name); }

// The new tab gets an empty column layout at once, so a caller can add to layout() without testing
// it; BuildPageScale even casts that layout to QVBoxLayout. The object name is the handle by which
// frames and option paths such as "TabSheetScale1/..." find the tab later.
QWidget *HostTab(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *w = new QWidget(tabs);
    w->setObjectName(name);
    new QVBoxLayout(w);
    tabs->addTab(w, caption);
    return w;
}

// Fills a page that has no layout yet with one tab control. The layout is installed by being
// constructed on the page, so calling this twice for the same page would not work: Qt keeps the
// first layout and refuses the second.
QTabWidget *PageTabs(QWidget *page, const QString &name)
{
    auto *l = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(name);
    l->addWidget(tabs);
    return tabs;
}

// An empty panel with a column layout for frames placed later.
QWidget *HostPanel(QWidget *parent, const QString &name)
{
    // The parent owns the panel either way, but the panel is laid out only if the parent already
    // has a layout. That is why the callers give a bare tab its QVBoxLayout before they ask for a
    // panel on it.
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    if (parent->layout())
        parent->layout()->addWidget(w);
    return w;
}

// The AUTOMAT Type of each entry of the control module's program list.
constexpr int kProgramTypes[] = {0, 1, 4, 5, 8, 10, 11, 12, 13, 14, 15, 16, 17};

// Decimal text of a number kept as text; 0 when it is not a whole number.
int NumberOf(const QString &text)
{
    // Blanks around the digits are tolerated, anything else is not: " 4001 " gives 4001, while
    // "40a", an empty text and a number too large for int give 0. A result of 0 therefore does not
    // tell a stored 0 from unusable text.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Finds the list entry for a stored type by its position in kProgramTypes, for example type 12
// gives entry 7 and type 17 gives entry 12. Types 5 and 10 are in the table but are refused here,
// so this is not a full inverse of ProgramTypeOfItem: entry 3 gives type 5, yet type 5 gives -1.
int TFormOptions::ProgramItemOfType(int Type)
{
    for (int i = 0; i < int(std::size(kProgramTypes)); ++i)
        if (kProgramTypes[i] == Type && Type != 5 && Type != 10)
            return i;
    // Reached for a type outside the table as well as for 5 and 10. The fill row of the program
    // list turns this -1 into entry 0, so the list still shows something.
    return -1;
}

// Gives the type to store for a list entry, for example entry 9 gives 14. No selection (index -1)
// or an index past the table gives -1, which the save row turns into an invalid value instead of a
// type.
int TFormOptions::ProgramTypeOfItem(int Item)
{
    return Item >= 0 && Item < int(std::size(kProgramTypes)) ? kProgramTypes[Item] : -1;
}

// Works backwards from the program code the options hold: it tries the types 0 to 17 in rising
// order and takes the first one whose code matches. If two types led to the same code, the lower
// one would be reported.
int TFormOptions::HeldAutomatType() const
{
    // Type 0 is the answer both here, when there are no options or no module object, and at the
    // end, when no type leads to the held code. Callers can't tell these cases from a module that
    // really has type 0.
    if (!m_options || !m_options->DadeCard)
        return 0;
    // The options hold the module's program; the type that selects it.
    for (int type = 0; type <= 17; ++type) {
        // Not every type has to have a program code; a type without one gives an empty optional
        // and is passed over, so the code must be tested before it is compared.
        const std::optional<quint8> code = ProgramCodeFromAutomatType(type);
        if (code && *code == m_options->DadeCard->ProgramCode)
            return type;
    }
    return 0;
}

// Builds a port list that is also a text field. The callers bind it through the ComboText type, so
// what counts when saving is the text in the field and not the position of a port in the list,
// which may differ from one start to the next.
QComboBox *TFormOptions::PortCombo(QWidget *Parent, const QString &Name)
{
    auto *c = new QComboBox(Parent);
    c->setObjectName(Name);
    // Editable, so a stored port that is not plugged in now keeps its name.
    c->setEditable(true);
    // Inserting the first item into an empty combo box makes Qt select it. Setting the index back
    // to -1 afterwards clears that choice; otherwise the first port found would look like a
    // configured one. The two steps must stay in this order.
    c->addItems(SerialPortNames());
    c->setCurrentIndex(-1);
    return c;
}

// ---------------------------------------------------------------------------
// Weight indicators.

QWidget *TFormOptions::BuildPageScale()
{
    // Builds the tabs and the list of remote servers, but not the scale controls themselves: the
    // scale tabs stay empty hosts named "TabSheetScale1" and so on. The rows added at the end
    // refer to the controls by path, so they can be registered before a frame sits on the tab.
    auto *page = new QWidget(this);
    QTabWidget *tabs = PageTabs(page, QStringLiteral("PgCtrlScales"));
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n)
        HostTab(tabs, QStringLiteral("TabSheetScale%1").arg(n), QStringLiteral("Waga nr %1").arg(n));
    // This tab comes after the scale tabs, so the position of a scale's tab is its number less
    // one. Its name doesn't follow the number pattern, which keeps it out of loops that look up
    // "TabSheetScale%1".
    auto *remote = HostTab(tabs, QStringLiteral("TabSheetScaleRemote"), QStringLiteral("Połączenie zdalne (serwer)"));
    auto *bar = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Dodaj"), remote);
    add->setObjectName(QStringLiteral("AkcAddRemoteConnect"));
    add->setToolTip(QStringLiteral("Dodaj serwer (do stworzenia wirtualnej zdalnej wagi)"));
    auto *del = new QPushButton(QStringLiteral("Usuń"), remote);
    del->setObjectName(QStringLiteral("AkcDelRemoteConnect"));
    del->setToolTip(QStringLiteral("Usuń serwer wraz z wszystkimi podłączonymi klientami"));
    // Nothing is selected in a new list, so the button starts disabled; the currentItemChanged
    // connection below switches it on with the first current row and off again when the list has
    // none.
    del->setEnabled(false);
    bar->addWidget(add);
    bar->addWidget(del);
    bar->addStretch(1);
    // The cast holds because HostTab gave this tab a QVBoxLayout. A plain QLayout has no
    // addLayout, so the button row could not be nested without it.
    static_cast<QVBoxLayout *>(remote->layout())->addLayout(bar);
    auto *list = new QTreeWidget(remote);
    list->setObjectName(QStringLiteral("ListViewRemote"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Nazwa serwera"), QStringLiteral("Nazwa stanowiska"), QStringLiteral("Nr wagi"),
                           QStringLiteral("Nr portu")});
    remote->layout()->addWidget(list);
    // Qt passes the new current item first and the previous one second; the lambda takes just the
    // new one. The captured button and the list are both children of the same tab, so they go away
    // together with it.
    connect(list, &QTreeWidget::currentItemChanged, this,
            [del](QTreeWidgetItem *item) { del->setEnabled(item != nullptr); });
    connect(add, &QPushButton::clicked, this, &TFormOptions::AkcAddRemoteConnectExecute);
    connect(del, &QPushButton::clicked, this, &TFormOptions::AkcDelRemoteConnectExecute);
    // The remote tab was added last, but the page should open on scale 1, so the index is set
    // explicitly.
    tabs->setCurrentIndex(0);
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n)
        AddScaleRows(n);
    return page;
}

// Does two kinds of work: the indicator controls are set again on each show, since the held scale
// state may differ by then, while the server list is read from the database just the first time.
// Later changes to the servers refresh the list through the add and delete buttons.
void TFormOptions::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n)
        ShowIndicatorControls(n);
    if (m_shown)
        return;
    // Set before the list is filled, so a further show event arriving while FillRemoteServers runs
    // doesn't start a second fill.
    m_shown = true;
    FillRemoteServers();
}

// Decides visibility purely from its arguments and touches no control. The view's AddressRow and
// DsdRow are row positions, where 0 or less means that the kind has no such box, so a kind with
// AddressRow 2 and DsdRow 0 shows the address box and not the DSD box.
TFormOptions::TIndicatorControls TFormOptions::IndicatorControlsOf(int Kind, bool Active)
{
    // The address and DSD boxes and the set-up help of the kind, as the scale
    // frame's kind table gives them; an inactive scale shows none of them.
    if (!Active)
        return {};
    const TScaleKindView &v = ScaleKindView(Kind);
    return {v.AddressRow > 0, v.DsdRow > 0, v.ConfigButton};
}

// Scale is counted from 1, matching the tab names, while the Scales array is counted from 0. The
// method does nothing until the scale's frame is on its tab, for which the presence of the active
// check box serves as the test.
void TFormOptions::ShowIndicatorControls(int Scale)
{
    const QString tab = QStringLiteral("TabSheetScale%1/").arg(Scale);
    auto *active = qobject_cast<QCheckBox *>(FindOptionControl(this, tab + QStringLiteral("ChBoxActiveScale")));
    if (!active)
        return;
    // The held option decides here, not the tick the user sees; the check box found above is used
    // just as proof that the frame exists. Ticking it doesn't change the outcome of this method
    // until the options themselves change.
    const bool held = m_options && m_options->Scales[size_t(Scale - 1)]->Active;
    // ScaleKindOf is a callable that may not have been set, so it is tested before the call and -1
    // stands in for the kind. For an inactive scale the kind has no influence, because
    // IndicatorControlsOf returns early.
    const TIndicatorControls c = IndicatorControlsOf(ScaleKindOf ? ScaleKindOf(Scale) : -1, held);
    auto set = [&](const char *name, bool on, bool enable) {
        // A control missing from the frame is skipped without a message. The address and DSD boxes
        // are shown and enabled together, whereas the help button is passed enable = false, so it
        // is shown or hidden but its enabled state is left as it was.
        if (QWidget *w = FindOptionControl(this, tab + QString::fromLatin1(name))) {
            w->setVisible(on);
            if (enable)
                w->setEnabled(on);
        }
    };
    set("CmbRinstrAddres", c.Address, true);
    set("CmbRinstrDSD", c.Dsd, true);
    set("BtnR420_HelpConf", c.Help, false);
}

// Puts the name of the live scale object on each name edit and gives the edit the record id that
// the SclId_DB row later reads back. An edit without a scale object keeps its text but still gets
// its id.
void TFormOptions::ShowScaleNames()
{
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n) {
        auto *edit = qobject_cast<QLineEdit *>(FindOptionControl(this, QStringLiteral("TabSheetScale%1/EdtScaleName").arg(n)));
        if (!edit || !m_options)
            continue;
        if (TScale *scale = m_options->ScaleObject(n - 1))
            edit->setText(scale->Name);
        // The id is set just once, while the edit has no Tag yet. On a later call an id that was
        // put on the edit in the meantime is kept; overwriting it with the held id would lose that
        // choice before it is saved.
        if (!edit->property("Tag").isValid())
            edit->setProperty("Tag", m_options->Scales[size_t(n - 1)]->SclId_DB);
    }
}

// Labels the field boxes of the three LCD terminals with the names given to the tables and the
// extra fields elsewhere in the dialog. It reads the edits and ticks as they are on screen, so it
// has to run again after they change for the captions to follow.
void TFormOptions::ShowTerminalFieldCaptions()
{
    for (int t = 1; t <= 3; ++t) {
        // The three terminal frames contain controls of the same names, so each lookup is prefixed
        // with the name of the terminal's tab, for example "tsLCD_Terminal2/chbLCD_Tab1".
        const QString host = QStringLiteral("tsLCD_Terminal%1/").arg(t);
        auto box = [&](const QString &name) { return qobject_cast<QCheckBox *>(FindOptionControl(this, host + name)); };
        auto caption = [&](const QString &name, QLineEdit *source, QCheckBox *ticked, const QString &required) {
            QCheckBox *b = box(name);
            if (!b)
                return;
            // A null tick box stands for a field that can't be switched off, as with the first two
            // tables. Such a box takes its caption and its visibility is left alone; for the
            // others an unticked field blanks the caption and hides both the box and its "IsReq"
            // partner.
            const bool on = !ticked || ticked->isChecked();
            b->setText(on ? source->text() : QString());
            if (ticked) {
                b->setVisible(on);
                if (QCheckBox *r = box(required))
                    r->setVisible(on);
            }
        };
        caption(QStringLiteral("chbLCD_Tab1"), EdtMainTbl, nullptr, QString());
        caption(QStringLiteral("chbLCD_Tab2"), EdtTbl2, nullptr, QString());
        // The index runs from 3 to 6 because tables 1 and 2 have separate handling above. EdtTbl
        // and ChBoxTbl are indexed by the table's own number, not from 0, so the arrays and the
        // control names share the same m.
        for (int m = 3; m <= 6; ++m)
            caption(QStringLiteral("chbLCD_Tab%1").arg(m), EdtTbl[m], ChBoxTbl[m], QStringLiteral("chbLCD_Tab%1IsReq").arg(m));
        // The five extra fields follow the same pattern, again with arrays indexed from 1: field 4
        // takes its caption from EdtInf[4], its tick from ChBoxInf[4] and its partner is
        // "chbLCD_Info4IsReq".
        for (int i = 1; i <= 5; ++i)
            caption(QStringLiteral("chbLCD_Info%1").arg(i), EdtInf[i], ChBoxInf[i],
                    QStringLiteral("chbLCD_Info%1IsReq").arg(i));
    }
}

// Offers the computer name currently typed in the dialog, saved or not, as the station for the new
// connection. The server list is read again only if ExecuteRemoteConnection reports true;
// otherwise the list and its selection stay as they are.
void TFormOptions::AkcAddRemoteConnectExecute()
{
    auto *station = findChild<QLineEdit *>(QStringLiteral("EdtCompName"));
    if (ExecuteRemoteConnection(this, station ? station->text() : QString()))
        FillRemoteServers();
}

void TFormOptions::AkcDelRemoteConnectExecute()
{
    // Checks are made in order: a row must be current, the database module must exist and the user
    // must agree. The button is disabled without a current row, but the slot still tests for one,
    // so it can also be called in another way.
    auto *list = Find<QTreeWidget>(this, QStringLiteral("ListViewRemote"));
    QTreeWidgetItem *item = list ? list->currentItem() : nullptr;
    if (!item) {
        ShowWarning(QStringLiteral("Zaznacz serwer, który chcesz usunąć"), QApplication::applicationName());
        return;
    }
    // The module pointer is tested first, so without a database the user isn't asked a question
    // whose answer could have no effect. A "no" leaves both the database and the list untouched.
    if (!ModuleDataBase ||
        !AskYesNo(QStringLiteral("Czy na pewno chcesz usunąć wskazany serwer zdalnego połączenia z wagą wraz z "
                                 "wszystkimi klientami podłączonymi do niego ?")))
        return;
    // The server's id is taken from the list row, so this must come before the refresh, after
    // which the item pointer can't be relied on any more. Refreshing also brings the server boxes
    // of the scale tabs up to date.
    ModuleDataBase->DeleteServer(TModuleDataBase::ServerIdOfItem(item));
    FillRemoteServers();
}

// Refreshes the server list and the server boxes on the scale tabs in one go, so that both show
// the same set of servers. Without the list control or the database module it leaves everything as
// it is.
void TFormOptions::FillRemoteServers()
{
    auto *list = Find<QTreeWidget>(this, QStringLiteral("ListViewRemote"));
    if (!list || !ModuleDataBase)
        return;
    QList<QComboBox *> combos;
    QStringList wanted;
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n)
        if (auto *c = qobject_cast<QComboBox *>(
                FindOptionControl(this, QStringLiteral("TabSheetScale%1/CmbServerName").arg(n)))) {
            // The two lists are parallel: wanted[i] is the server name to be selected in
            // combos[i]. A scale whose frame is absent adds to neither, so if only scales 1 and 3
            // have a box, position 1 of both lists belongs to scale 3. Adding to one list without
            // the other would shift the names.
            combos << c;
            wanted << (m_options ? m_options->Scales[size_t(n - 1)]->RemoteServerName : QString());
        }
    ModuleDataBase->FillServerList(list, combos, wanted);
}

// Registers how one scale's options are shown and saved. Most rows pair a control path on the
// scale's tab with a key in the section "Scale" plus the number, and a getter for the held value.
// Rows with an empty control path compute what to store in their Value function, for settings that
// are not simply the content of one control.
void TFormOptions::AddScaleRows(int n)
{
    // The scale frame's controls, on its tab; the camera choices on the snapshot
    // frame of the same scale. Without a frame nothing is written.
    using R = TOptionRule;
    using T = TOptionType;
    // The lambdas stored in the save table outlive this call, so they capture the pointer and the
    // number by value. Capturing the locals of this method by reference would leave them dangling.
    TWeightOpt *o = m_options;
    const QString sec = QStringLiteral("Scale%1").arg(n);
    const QString tab = QStringLiteral("TabSheetScale%1/").arg(n);
    // Looks up the scale's options at the time of the call and gives null when the dialog has no
    // options object. n counts from 1, so scale 1 reads Scales[0].
    auto scale = [o, n]() -> TScaleOptions * { return o ? o->Scales[size_t(n - 1)].get() : nullptr; };
    // Wraps a getter for one field into the form the save table wants. The null test sits here
    // once, so the getters below may use their reference freely; without options the result is an
    // invalid QVariant and not a default such as 0 or false.
    auto held = [scale](auto get) -> std::function<QVariant()> {
        return [scale, get]() -> QVariant { return scale() ? QVariant(get(*scale())) : QVariant(); };
    };
    // Tells whether the scale's frame is really in place. Chopping the trailing slash turns the
    // prefix "TabSheetScale1/" into the tab's own name, and the active check box on it shows that
    // the frame, and not just the empty tab, exists.
    auto frame = [this, tab]() { return findChild<QWidget *>(tab.chopped(1)) &&
                                        FindOptionControl(this, tab + QStringLiteral("ChBoxActiveScale")); };
    auto row = [&](const char *control, const char *key, T type, R rule, std::function<QVariant()> h) {
        m_saveTable.push_back({tab + QString::fromLatin1(control), sec, QString::fromLatin1(key), type, rule, std::move(h)});
    };

    // The lowest mass since the last weighing goes across a save while the
    // unload check is on; off, it starts again from 0.
    TOptionRow lowest{QString(), sec, QStringLiteral("MinMassValue2Weighing"), T::Float, R::Always, nullptr};
    // An invalid value while the frame or the options are absent keeps the row from storing a 0
    // that nobody chose. The 0.0 below is a real value, given when the unload check is off or its
    // box can't be found.
    lowest.Value = [this, scale, frame]() -> QVariant {
        if (!frame() || !scale())
            return QVariant();
        auto *on = findChild<QCheckBox *>(QStringLiteral("chbOpt2_Mass2Weighings"));
        return on && on->isChecked() ? scale()->LowestReading() : 0.0;
    };
    // The row is pushed after its Value has been set, because the table receives a copy; changing
    // the local row after this point would have no effect on what is saved.
    m_saveTable.push_back(lowest);
    row("ChBoxActiveScale", "Active", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.Active; }));
    row("cmbBautrate", "BautRateIndex", T::Index, R::Changed, held([](TScaleOptions &s) { return s.BautRateIndex; }));
    row("cmbDatabits", "DataBitsIndex", T::Index, R::Changed, held([](TScaleOptions &s) { return s.DataBitsIndex; }));
    row("cmbParity", "ParityIndex", T::Index, R::Changed, held([](TScaleOptions &s) { return s.ParityIndex; }));
    row("cmbStopbits", "StopBitsIndex", T::Index, R::Changed, held([](TScaleOptions &s) { return s.StopBitsIndex; }));
    row("cmbFlowControl", "FlowControlIndex", T::Index, R::Changed,
        held([](TScaleOptions &s) { return s.FlowControlIndex; }));
    // The port is saved as text and not as a list position, so a port typed by hand or currently
    // unplugged can be kept.
    row("CmbBoxCOM", "Com", T::ComboText, R::Changed, held([](TScaleOptions &s) { return s.Com; }));
    // The indicator: the frame's kind code, -1 for none, on every save.
    TOptionRow type{QString(), sec, QStringLiteral("ScaleType"), T::Integer, R::Always, nullptr};
    // The value comes from ScaleKindOf and not from a control, so the row has no control path.
    // Both the frame and the callable are needed; if one is missing the value is invalid, which is
    // different from the -1 that stands for no indicator.
    type.Value = [this, n, frame]() -> QVariant { return frame() && ScaleKindOf ? QVariant(ScaleKindOf(n)) : QVariant(); };
    m_saveTable.push_back(type);
    row("CmbRinstrDSD", "Dsd", T::Index, R::Changed, held([](TScaleOptions &s) { return s.Dsd; }));
    row("CmbRinstrAddres", "AddressRinstr", T::Index, R::Changed, held([](TScaleOptions &s) { return s.AddressRinstr; }));
    // The capacity list: 30, 50, 60, 80 tonnes. Another stored value shows no
    // entry and stays as stored until an entry is chosen.
    static constexpr int kLoads[] = {30, 50, 60, 80};
    // This row only shows the capacity. It translates tonnes into a list position: a held 60 gives
    // 2, and a held 45 is not in the table and gives -1, so the box shows no choice. kLoads is
    // static, which lets the lambdas use it without capturing it.
    row("CmbBoxRange", "Load", T::Index, R::FillOnly, [scale]() -> QVariant {
        if (!scale())
            return QVariant();
        const int *at = std::find(std::begin(kLoads), std::end(kLoads), scale()->Load);
        return at == std::end(kLoads) ? -1 : int(at - std::begin(kLoads));
    });
    // The counterpart that saves the capacity. Its held value is in tonnes, so the control's value
    // has to be turned back into tonnes as well before the two can be compared; comparing a
    // position with a mass would make nearly every save look like a change.
    TOptionRow load{QString(), sec, QStringLiteral("Load"), T::Integer, R::Changed,
                    held([](TScaleOptions &s) { return s.Load; })};
    load.Value = [this, tab]() -> QVariant {
        auto *c = qobject_cast<QComboBox *>(FindOptionControl(this, tab + QStringLiteral("CmbBoxRange")));
        if (!c)
            return QVariant();
        const int i = c->currentIndex();
        // Position 1 gives 50 tonnes. With no entry chosen the value is invalid and the stored
        // capacity stays. The bound 4 is the length of kLoads, so a new capacity needs both the
        // table and this bound changed, along with the entries of the box.
        return i >= 0 && i < 4 ? QVariant(kLoads[i]) : QVariant();
    };
    m_saveTable.push_back(load);
    row("EdtMinWeight", "MinWeight", T::Integer, R::Changed, held([](TScaleOptions &s) { return s.MinWeight; }));
    row("ChBoxMaxLoad", "MaxLoad", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.MaxLoad; }));
    row("chbSmallWeighing", "IsSmallWeighing", T::Bool, R::Changed,
        held([](TScaleOptions &s) { return s.IsSmallWeighing; }));
    row("ChBoxEth", "Ethernet", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.Ethernet; }));
    row("Edt_IP", "IP", T::String, R::Changed, held([](TScaleOptions &s) { return s.IP; }));
    row("edtIpPort", "IP_Port", T::String, R::Changed, held([](TScaleOptions &s) { return s.IP_Port; }));
    row("chbZeroEnabled", "ZeroAutoEnabled", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.ZeroAutoEnabled; }));
    row("EdtZeroMin", "ZeroAutoMin", T::Integer, R::Changed, held([](TScaleOptions &s) { return s.ZeroAutoMin; }));
    row("EdtZeroMax", "ZeroAutoMax", T::Integer, R::Changed, held([](TScaleOptions &s) { return s.ZeroAutoMax; }));
    row("EdtZeroTime", "ZeroAutoTime", T::Integer, R::Changed, held([](TScaleOptions &s) { return s.ZeroAutoTime; }));
    row("chbWgtIsFirst", "IsWgtFirst", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.IsWgtFirst; }));
    row("chbWgtIsSecond", "IsWgtSecond", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.IsWgtSecond; }));
    row("chbWgtIsSingle", "IsWgtSingle", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.IsWgtSingle; }));
    // The held name and password are byte strings, so they are converted to QString as Latin-1
    // before the row can compare them with the text of the edits. The Scrambled type marks both
    // rows as not stored in their plain form.
    row("edtScaleUser", "UserName", T::Scrambled, R::ChangedTrimmed,
        held([](TScaleOptions &s) { return QString::fromLatin1(s.IndicatorUserName); }));
    row("edtScalePassw", "Pass", T::Scrambled, R::ChangedTrimmed,
        held([](TScaleOptions &s) { return QString::fromLatin1(s.IndicatorPassword); }));
    row("chbScaleLogTrans", "IsLogTrans", T::Bool, R::Changed, held([](TScaleOptions &s) { return s.IsLogTrans; }));
    // The scale's record chosen from the database: the id on the name edit.
    TOptionRow id{QString(), sec, QStringLiteral("SclId_DB"), T::Integer, R::Changed,
                  held([](TScaleOptions &s) { return s.SclId_DB; })};
    // The id isn't visible on the page; it travels as the Tag property of the name edit, first set
    // by ShowScaleNames. Before that the property is invalid and so is this value, so an untouched
    // edit isn't read as id 0.
    id.Value = [this, tab]() -> QVariant {
        QWidget *e = FindOptionControl(this, tab + QStringLiteral("EdtScaleName"));
        return e && e->property("Tag").isValid() ? e->property("Tag") : QVariant();
    };
    m_saveTable.push_back(id);
    // Three ways of counting meet here: the frame's name counts scales from 0, the section counts
    // them from 1, and cameras count from 1 in names but from 0 in the array. Scale 2 with camera
    // 3 gives the box "FrameCamSave1/ChBoxCam3", the key SavePhoto3 in section Scale2 and the held
    // SavePhoto[2].
    for (int k = 1; k <= 12; ++k)
        m_saveTable.push_back({QStringLiteral("FrameCamSave%1/ChBoxCam%2").arg(n - 1).arg(k), sec,
                               QStringLiteral("SavePhoto%1").arg(k), T::Bool, R::Changed,
                               [scale, k]() -> QVariant {
                                   return scale() ? QVariant(scale()->SavePhoto[size_t(k - 1)]) : QVariant();
                               }});
}

// ---------------------------------------------------------------------------
// Control module, LCD terminals, remote-control receiver.

QWidget *TFormOptions::BuildPageControlModule()
{
    // Builds the module tab with one sub-tab per program, then the LCD terminals and the receiver.
    // The page is created as a child of the dialog, so the lookups from this further down find its
    // controls although the page hasn't been returned yet. The connections come last because they
    // need those controls to exist.
    auto *page = new QWidget(this);
    QTabWidget *tabs = PageTabs(page, QStringLiteral("PageCtrlControlModule"));
    using R = TOptionRule;
    using T = TOptionType;
    using W = TWeightOpt;
    const QString none;
    TWeightOpt *o = m_options;
    auto dade = [](W &w) -> TDadeCard & { return *w.DadeCard; };
    // A program's keys are written only while that program is chosen.
    auto forProgram = [this](int item) { return [this, item] {
        // The predicate looks at the list when it is called, so it judges by the program chosen at
        // the time of saving and not by the one held while the page was built. If the list can't
        // be found, the rows tied to a program are left out.
        auto *c = Find<QComboBox>(this, QStringLiteral("CmbBoxControlModulPrg"));
        return c && c->currentIndex() == item;
    }; };
    // Gives the row added most recently, so that a condition can be hung on it after the builder
    // has made it. Use it directly after the call that adds the row: once another row has been
    // added it would reach that one, and a pointer kept from before might no longer be valid.
    auto last = [this] { return &m_saveTable.back(); };

    // The input/output module and its programs.
    auto *dadeTab = new QWidget(tabs);
    dadeTab->setObjectName(QStringLiteral("TabSheetDade"));
    tabs->addTab(dadeTab, QStringLiteral("Moduł sterujący MS8/MS16"));
    auto *dl = new QVBoxLayout(dadeTab);
    auto *head = new QWidget(dadeTab);
    dl->addWidget(head);
    TOptionsPageBuilder b(m_saveTable, m_options);
    b.Begin(head);
    b.Check(QStringLiteral("ChBoxInOutDade"), QStringLiteral("Moduł podłączony do komputera"), IO, QStringLiteral("Active"),
            R::Changed, [dade](W &w) { return dade(w).Active; });
    auto *portLabel = new QLabel(QStringLiteral("Port COM"), head);
    portLabel->setObjectName(QStringLiteral("LblDadePort"));
    b.Place(portLabel, PortCombo(head, QStringLiteral("CmbBoxPortCard")));
    // The port box is made by PortCombo and merely placed by the builder, so its row has to be
    // added by hand, unlike the check boxes and edits around it.
    m_saveTable.push_back({QStringLiteral("CmbBoxPortCard"), IO, QStringLiteral("Com"), T::ComboText, R::Changed,
                           [o, dade]() -> QVariant { return o ? QVariant(dade(*o).Com) : QVariant(); }});
    b.Check(QStringLiteral("chbPortCardIP"), QStringLiteral("Adres IP"), IO, QStringLiteral("Ethernet"), R::Changed,
            [dade](W &w) { return dade(w).Ethernet; });
    b.Edit(QStringLiteral("edtPortCardIP"), QString(), 50, IO, QStringLiteral("EthernetIP"), R::ChangedTrimmed,
           [dade](W &w) { return dade(w).EthernetIP; });
    b.Spin(QStringLiteral("sePortCardPort"), QStringLiteral("Nr portu"), 0, 99999, IO, QStringLiteral("EthernetPort"),
           R::Changed, [dade](W &w) { return dade(w).EthernetPort; });
    // The order is fixed by kProgramTypes: an entry's position is looked up there to get the type
    // to store. The same position also selects the program's tab and appears as a plain number in
    // forProgram, so inserting an entry means changing all of these together.
    const QStringList programs{QStringLiteral("- - -"),
                               QStringLiteral("Double ANPR + 2 barriers + 2 printers"),
                               QStringLiteral("4 RFID + 2 Traffic Lights"),
                               QStringLiteral("ZUZU_2011_07"),
                               QStringLiteral("2 RFID + 2 LED DSPL"),
                               QStringLiteral("RA_04_DaVi"),
                               QStringLiteral("DO_05_2012_07"),
                               QStringLiteral("ZUV_10_2013"),
                               QStringLiteral("2 RFID + 1 LED DSPL + Traffic Lights"),
                               QStringLiteral("BARCODE PRINTER"),
                               QStringLiteral("ZE 06"),
                               QStringLiteral("4 ROGER RFID"),
                               QStringLiteral("OUTER PRINTERS")};
    b.Combo(QStringLiteral("CmbBoxControlModulPrg"), QStringLiteral("Program"), programs, none, none, R::FillOnly, nullptr);
    {
        // Shown: the entry of the held program (a type without an entry leaves
        // "- - -"); written on every save while an entry is chosen.
        TOptionRow r{QStringLiteral("CmbBoxControlModulPrg"), A, QStringLiteral("Type"), T::Integer, R::Always, nullptr};
        // Stores the type and not the list position, so choosing "BARCODE PRINTER" at position 9
        // writes 14. An index of -1 has no type and makes the value invalid, so nothing is written
        // for it.
        r.Value = [this]() -> QVariant {
            auto *c = Find<QComboBox>(this, QStringLiteral("CmbBoxControlModulPrg"));
            const int type = c ? ProgramTypeOfItem(c->currentIndex()) : -1;
            return type >= 0 ? QVariant(type) : QVariant();
        };
        m_saveTable.push_back(r);
        // The same list has a second row because showing and saving use different numbers: this
        // one sets a position, while the row above saves a type. std::max turns the -1 for a type
        // without an entry into position 0.
        TOptionRow fill{QStringLiteral("CmbBoxControlModulPrg"), A, QStringLiteral("Type"), T::Index, R::FillOnly,
                        [this]() -> QVariant { return std::max(0, ProgramItemOfType(HeldAutomatType())); }};
        m_saveTable.push_back(fill);
    }

    auto *prg = new QTabWidget(dadeTab);
    prg->setObjectName(QStringLiteral("PgCtrlControlModul"));
    dl->addWidget(prg, 1);
    const char *tabNames[][2] = {{"TabAutomatNone", "Brak programu"},
                                 {"TabDoubleANPR", "Double ANPR + 2 barriers + 2 printers"},
                                 {"TabFourRFID", "4 RFID, 2 Traffic Lights"},
                                 {"TabKmpl", "2 Foto, 1 Barier"},
                                 {"Tab2RFID_2_LED", "2 RFID, 2 LED DSPL"},
                                 {"TabRA_04_DaVi", "RA_04_DaVi"},
                                 {"TabDO_05_2012_07", "DO_05_2012_07"},
                                 {"TabLD_10_2013", "ZUV_10_2013"},
                                 {"TabSheet3", "2 RFID, 1 Display"},
                                 {"TabSheet4", "BARCODE"},
                                 {"TabSheet5", "ZE 06 Ethernet"},
                                 {"TabSheet6", "4 ROGER RFID"},
                                 {"tsOuterPrinters", "OUTER PRINTERS"}};
    // Keeps the tabs in the order of tabNames, which is also the order of the program list, so
    // prgTabs[9] is the tab of program 9. The numeric indexes used from here on depend on that.
    QList<QWidget *> prgTabs;
    for (const auto &t : tabNames) {
        auto *w = new QWidget(prg);
        w->setObjectName(QString::fromLatin1(t[0]));
        prg->addTab(w, QString::fromLatin1(t[1]));
        prgTabs << w;
    }
    // The tab needs its layout first, otherwise HostPanel would create the panel as a child
    // without laying it out. The same goes for tab 11 below.
    new QVBoxLayout(prgTabs[7]);
    HostPanel(prgTabs[7], QStringLiteral("ScrollBoxLoad"));
    new QVBoxLayout(prgTabs[11]);
    HostPanel(prgTabs[11], QStringLiteral("pnlRogerParams"));

    // Program 1: entry and exit tickets on the outer printers, the two cameras.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // Shortens the path to the settings of the double-ANPR program and returns a reference, so the
    // getters read the held settings at the time they are called and not a copy made while the
    // page is built.
    auto anpr = [](W &w) -> TDouble_ANPR_2Brr_2Prt & { return w.AutoWgt->DoubleAnprSettings; };
    b.Begin(prgTabs[1]);
    // One pass makes the controls for entry tickets, the other those for exit tickets. The names
    // are put together from "In" or "Out", for example "EdtAtmPrintOutCopy", and must match those
    // spelled out in ChBoxAtmPrintInClick and ChBoxAtmPrintOutClick.
    for (const bool in : {true, false}) {
        const QString io = in ? QStringLiteral("In") : QStringLiteral("Out");
        b.Check(QStringLiteral("ChBoxAtmPrint") + io,
                in ? QStringLiteral("Drukuj kwit wjazdowy (dotyczy drukarki zewnętrznej)")
                   : QStringLiteral("Drukuj kwit wyjazdowy (dotyczy drukarki zewnętrznej)"),
                A, QStringLiteral("Print") + io, R::Changed, [anpr, in](W &w) { return in ? anpr(w).PrintIn : anpr(w).PrintOut; });
        // The condition goes on the row that the check box has just added. Each saved row of this
        // program needs one of its own; a row without it would also be written while another
        // program is chosen.
        last()->When = forProgram(1);
        auto *copyLabel = new QLabel(QStringLiteral("Liczba kopii"), prgTabs[1]);
        copyLabel->setObjectName(QStringLiteral("LblAtmPrint") + io + QStringLiteral("Copy"));
        auto *copies = new QSpinBox(prgTabs[1]);
        copies->setObjectName(QStringLiteral("EdtAtmPrint") + io + QStringLiteral("Copy"));
        // A spin box limits what is set into it, so a held number of copies outside 1 to 5 is
        // shown as the nearest limit, for example 0 as 1.
        copies->setRange(1, 5);
        b.Place(copyLabel, copies);
        m_saveTable.push_back({copies->objectName(), A, QStringLiteral("Print") + io + QStringLiteral("Copy"), T::Integer,
                               R::Changed, [o, anpr, in]() -> QVariant {
                                   return o ? QVariant(in ? anpr(*o).PrintInCopy : anpr(*o).PrintOutCopy) : QVariant();
                               }});
        last()->When = forProgram(1);
        auto *nameLabel = new QLabel(QStringLiteral("Drukarka"), prgTabs[1]);
        nameLabel->setObjectName(QStringLiteral("LblPrint") + io + QStringLiteral("Name"));
        auto *printer = new QComboBox(prgTabs[1]);
        printer->setObjectName(QStringLiteral("CmbBoxAtmPrint") + io);
        printer->addItems(printers);
        // As with the ports, adding items would leave the first printer selected. Clearing the
        // choice lets the fill row below decide what is shown.
        printer->setCurrentIndex(-1);
        b.Place(nameLabel, printer);
        // Shown: the printer of that name (case-sensitive), the first one for an
        // empty name, none when it is not installed.
        TOptionRow fill{printer->objectName(), A, QStringLiteral("Printer") + io + QStringLiteral("Name"), T::Index,
                        R::FillOnly, [o, anpr, in, printers]() -> QVariant {
                            if (!o)
                                return QVariant();
                            const QString name = in ? anpr(*o).PrinterInName : anpr(*o).PrinterOutName;
                            // With printers "A" and "B" installed, a held "B" gives 1, an empty
                            // name gives 0 and a name that isn't installed gives -1. If no printer
                            // is installed at all, an empty name gives -1 too, since there is no
                            // position 0 to select.
                            return name.isEmpty() ? (printers.isEmpty() ? -1 : 0) : int(printers.indexOf(name));
                        }};
        m_saveTable.push_back(fill);
        // Showing goes by position but saving goes by the printer's name, so that the stored
        // setting doesn't depend on the order in which the system lists its printers.
        m_saveTable.push_back({printer->objectName(), A, QStringLiteral("Printer") + io + QStringLiteral("Name"),
                               T::ComboText, R::Changed, [o, anpr, in]() -> QVariant {
                                   return o ? QVariant(in ? anpr(*o).PrinterInName : anpr(*o).PrinterOutName) : QVariant();
                               }});
        last()->When = forProgram(1);
    }
    const QStringList cams{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    b.Combo(QStringLiteral("CmbBoxCamIn"), QStringLiteral("Nr kamery wjazdowej"), cams, A, QStringLiteral("AtmCamIn"),
            R::Changed, [anpr](W &w) { return anpr(w).AtmCamIn; });
    last()->When = forProgram(1);
    b.Combo(QStringLiteral("CmbBoxCamOut"), QStringLiteral("Nr kamery wyjazdowej"), cams, A, QStringLiteral("AtmCamOut"),
            R::Changed, [anpr](W &w) { return anpr(w).AtmCamOut; });
    last()->When = forProgram(1);
    b.Stretch();

    // Program 9: the barcode printer.
    b.Begin(prgTabs[9]);
    b.Group(QStringLiteral("gbBarcodePrn"), QStringLiteral("Drukarka kodów kreskowych"));
    b.Edit(QStringLiteral("edtBarcodePrnIP"), QStringLiteral("Adres IP"), 50, A, QStringLiteral("AtmBarcodePrnIP"),
           R::Changed, [](W &w) { return w.AtmBarcodePrnIP; });
    last()->When = forProgram(9);
    b.Spin(QStringLiteral("seBarcodePrnPort"), QStringLiteral("Nr portu"), 0, 99999, A, QStringLiteral("AtmBarcodePrnPort"),
           R::Changed, [](W &w) { return w.AtmBarcodePrnPort; });
    last()->When = forProgram(9);
    auto *memo = new QPlainTextEdit(prgTabs[9]);
    memo->setObjectName(QStringLiteral("memoCtrlModBarcodePrn"));
    b.Place(new QLabel(QStringLiteral("Opis na wydruku"), prgTabs[9]), memo);
    // The held text may contain Windows line ends, while QPlainTextEdit hands its text back with
    // "\n" alone. Converting the held copy first means an untouched description compares as equal;
    // the held option itself isn't altered, because the replacement works on a temporary copy.
    m_saveTable.push_back({memo->objectName(), A, QStringLiteral("CntrlModBarcodeDesc"), T::Memo, R::ChangedTrimmed,
                           [o]() -> QVariant {
                               return o ? QVariant(QString(o->CntrlModBarcodeDesc).replace(QStringLiteral("\r\n"),
                                                                                           QStringLiteral("\n")))
                                        : QVariant();
                           }});
    last()->When = forProgram(9);
    b.EndGroup();
    b.Stretch();

    // Program 10: ZE 06, two readers on TCP, a printer and an output module.
    b.Begin(prgTabs[10]);
    // Readers are numbered from 1 on the page and in the keys but from 0 in the array, so reader 1
    // is AccessReaders[0]. The conversion is made here alone and the callers pass n unchanged.
    auto reader = [](W &w, int n) -> TCardRead & { return *w.AccessReaders[size_t(n - 1)]; };
    for (int n = 1; n <= 2; ++n) {
        b.Group(QStringLiteral("gbAt06_Reader%1").arg(n), QStringLiteral(" Czytnik nr %1 ").arg(n));
        b.Check(QStringLiteral("chbAt06_Active%1").arg(n), QStringLiteral("Aktywny"), A,
                QStringLiteral("ACTIVE_AT06_%1").arg(n), R::Changed, [reader, n](W &w) { return reader(w, n).Active; });
        last()->When = forProgram(10);
        // The builder's own row for this list carries no key and just fills. The rows that matter
        // are added by hand below, because the list works with positions while the setting is a
        // scale number.
        b.Combo(QStringLiteral("cmbAt06_ScaleNbr%1").arg(n), QStringLiteral("Nr wagi"),
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, none, none, R::FillOnly, nullptr);
        // Shown as the scale's position; stored as the scale number.
        auto scaleOf = [o, reader, n]() -> int {
            if (!o)
                return 1;
            // The reader holds a pointer to its scale, not a number, so the number is found by
            // comparing that pointer with the scale objects. The leading null test matters: a
            // reader without a scale would otherwise match the first scale object that is missing
            // too.
            for (int i = 0; i < TWeightOpt::ScaleCount; ++i)
                if (reader(*o, n).Scale && reader(*o, n).Scale == o->ScaleObject(i))
                    return i + 1;
            // A reader that has no scale, or one that isn't among the dialog's scales, is shown as
            // belonging to scale 1.
            return 1;
        };
        m_saveTable.push_back({QStringLiteral("cmbAt06_ScaleNbr%1").arg(n), A, QStringLiteral("SCALE_AT06_%1").arg(n),
                               T::Index, R::FillOnly, [scaleOf]() -> QVariant { return scaleOf() - 1; }});
        // Both sides of the comparison are scale numbers counted from 1. For a reader on scale 2,
        // scaleOf gives 2 and the list stands at position 1; choosing the third entry gives 3,
        // which differs and is stored.
        TOptionRow scale{QString(), A, QStringLiteral("SCALE_AT06_%1").arg(n), T::Integer, R::Changed,
                         [scaleOf]() -> QVariant { return scaleOf(); }};
        scale.Value = [this, n]() -> QVariant {
            auto *c = Find<QComboBox>(this, QStringLiteral("cmbAt06_ScaleNbr%1").arg(n));
            return c ? QVariant(c->currentIndex() + 1) : QVariant();
        };
        scale.When = forProgram(10);
        m_saveTable.push_back(scale);
        b.Edit(QStringLiteral("edtAt06_Ip%1").arg(n), QStringLiteral("Adres IP"), 50, A, QStringLiteral("IP_AT06_%1").arg(n),
               R::ChangedTrimmed, [reader, n](W &w) { return reader(w, n).Host; });
        last()->When = forProgram(10);
        // The spin box is made without a key of its own because its port is kept as text.
        // AddDecimalTextRow supplies both the row that shows it and the row that saves it,
        // including the condition on program 10.
        b.Spin(QStringLiteral("seAt06_Port%1").arg(n), QStringLiteral("Nr portu"), 0, 99999, none, none, R::FillOnly, nullptr);
        AddDecimalTextRow(QStringLiteral("seAt06_Port%1").arg(n), A, QStringLiteral("Port_AT06_%1").arg(n),
                          [o, reader, n]() -> QVariant { return o ? QVariant(reader(*o, n).Port) : QVariant(); },
                          forProgram(10));
        b.EndGroup();
    }
    b.Group(QStringLiteral("gbAt06_Printer"), QStringLiteral(" Drukarka "));
    b.Edit(QStringLiteral("edtAt06_PrintIP"), QStringLiteral("Adres IP"), 50, A, QStringLiteral("AT06_PrintIP"),
           R::ChangedTrimmed, [](W &w) { return w.AT06_PrintIP; });
    last()->When = forProgram(10);
    b.Spin(QStringLiteral("seAt06_PrintPort"), QStringLiteral("Nr portu"), 0, 99999, none, none, R::FillOnly, nullptr);
    AddDecimalTextRow(QStringLiteral("seAt06_PrintPort"), A, QStringLiteral("AT06_PrintPort"),
                      [o]() -> QVariant { return o ? QVariant(o->AT06_PrintPort) : QVariant(); }, forProgram(10));
    b.EndGroup();
    b.Group(QStringLiteral("gbAt06_Output"), QStringLiteral(" Moduł wyjściowy "));
    // The output module of this program uses the TrafficLight0 object for its held state, although
    // its keys are in the AUTOMAT section. The edits for address and port below read from the same
    // object.
    b.Check(QStringLiteral("chbAt06_OutputActive"), QStringLiteral("Aktywny"), A, QStringLiteral("ACTIVE_AT06_Output"),
            R::Changed, [](W &w) { return w.TrafficLight0->Active; });
    last()->When = forProgram(10);
    b.Edit(QStringLiteral("edtAt06_OutputIP"), QStringLiteral("Adres IP"), 50, A, QStringLiteral("AT06_OutputIP"),
           R::ChangedTrimmed, [](W &w) { return w.TrafficLight0->EthernetIP; });
    last()->When = forProgram(10);
    b.Spin(QStringLiteral("setAt06_OutputPort"), QStringLiteral("Nr portu"), 0, 99999, A, QStringLiteral("AT06_OutputPort"),
           R::Changed, [](W &w) { return w.TrafficLight0->EthernetPort; });
    last()->When = forProgram(10);
    b.EndGroup();
    b.Group(QStringLiteral("gbAt06_MaxTransit"), QStringLiteral(" Max. ilość w tranzycie  "));
    // This limit is kept in the section "Params" and not with the other keys of the program, yet
    // it is bound to program 10 like them: with a different program chosen, a change to it isn't
    // saved.
    b.Spin(QStringLiteral("seAt06_MaxTransit"), QString(), 0, 99999, QStringLiteral("Params"),
           QStringLiteral("MaxTransitCount"), R::Changed, [](W &w) { return w.MaxTransitCount; });
    last()->When = forProgram(10);
    b.EndGroup();
    b.Stretch();

    // Program 12: the two outer ticket printers.
    b.Begin(prgTabs[12]);
    // This list is used twice, here for the outer printers and further down for the receiver's
    // speed box. The printers store the position in it, so inserting a speed in the middle would
    // change the meaning of values already stored.
    const QStringList bauds{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                            QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
                            QStringLiteral("115200")};
    for (int p = 1; p <= 2; ++p) {
        const QString s = QStringLiteral("OuterPrinter_%1").arg(p);
        // The printer's number is captured by value because the getter lives on in the save table
        // after the loop has moved on. Printer 1 is OuterPrinters[0], and its settings have the
        // section "OuterPrinter_1" to themselves.
        auto printer = [p](W &w) -> TOuterPrinter & { return *w.OuterPrinters[size_t(p - 1)]; };
        b.Group(QStringLiteral("gbOuterPrinter%1").arg(p), QStringLiteral(" Drukarka nr %1 ").arg(p));
        b.Edit(QStringLiteral("edtOuterPrinterIP%1").arg(p), QStringLiteral("Adres IP"), 50, s, QStringLiteral("EthernetIP"),
               R::ChangedTrimmed, [printer](W &w) { return printer(w).EthernetIP; });
        last()->When = forProgram(12);
        b.Spin(QStringLiteral("seOuterPrinterPort%1").arg(p), QStringLiteral("Nr portu"), 0, 99999, none, none, R::FillOnly,
               nullptr);
        // The final true makes the held port be compared as a number. The reader and printer ports
        // of program 10 leave it out and are compared as the text they hold.
        AddDecimalTextRow(QStringLiteral("seOuterPrinterPort%1").arg(p), s, QStringLiteral("EthernetPort"),
                          [o, printer]() -> QVariant { return o ? QVariant(printer(*o).EthernetPort) : QVariant(); },
                          forProgram(12), true);
        b.Check(QStringLiteral("chbPrinterOuterPort%1").arg(p), QStringLiteral("Port COM"), s, QStringLiteral("ComPortCom"),
                R::Changed, [printer](W &w) { return printer(w).ComPortCom; });
        last()->When = forProgram(12);
        // The port box is created on the printer's group box, which is looked up by the name given
        // to b.Group above; that group must therefore exist before this line runs.
        b.Place(new QLabel(QStringLiteral("Port COM"), prgTabs[12]),
                PortCombo(Find<QWidget>(prgTabs[12], QStringLiteral("gbOuterPrinter%1").arg(p)),
                          QStringLiteral("cmbPrinterOuterPort%1").arg(p)));
        m_saveTable.push_back({QStringLiteral("cmbPrinterOuterPort%1").arg(p), s, QStringLiteral("Com"), T::ComboText,
                               R::Changed, [o, printer]() -> QVariant { return o ? QVariant(printer(*o).Com) : QVariant(); }});
        last()->When = forProgram(12);
        b.Combo(QStringLiteral("cmbPrinterOuterBaudrate%1").arg(p), QStringLiteral("Prędkość transmisji"), bauds, s,
                QStringLiteral("BautRateIndex"), R::Changed, [printer](W &w) { return printer(w).BautRateIndex; });
        last()->When = forProgram(12);
        b.Spin(QStringLiteral("sePrinterOuterCopyNbr%1").arg(p), QStringLiteral("Liczba kopii"), 1, 5, s,
               QStringLiteral("PrintCopyNbr"), R::Changed, [printer](W &w) { return printer(w).PrintCopyNbr; });
        last()->When = forProgram(12);
        b.Check(QStringLiteral("chbPrinterOuter%1_Wgt1").arg(p), QStringLiteral("Ważenie 1"), s, QStringLiteral("IsWgtFirst"),
                R::Changed, [printer](W &w) { return printer(w).IsWgtFirst; });
        last()->When = forProgram(12);
        b.Check(QStringLiteral("chbPrinterOuter%1_Wgt2").arg(p), QStringLiteral("Ważenie 2"), s,
                QStringLiteral("IsWgtSecond"), R::Changed, [printer](W &w) { return printer(w).IsWgtSecond; });
        last()->When = forProgram(12);
        b.EndGroup();
    }
    b.Stretch();

    // The LCD terminals: one frame per terminal tab.
    auto *lcdTab = new QWidget(tabs);
    lcdTab->setObjectName(QStringLiteral("TabSheetDadeLCD"));
    tabs->addTab(lcdTab, QStringLiteral("Moduł sterujący MS2 LCD"));
    QTabWidget *lcd = PageTabs(lcdTab, QStringLiteral("PgCtrlLCD"));
    // The tabs stay empty here. Their names are the prefixes by which ShowTerminalFieldCaptions
    // reaches the controls of each terminal, so the numbering has to run from 1 to 3 in both
    // places.
    for (int n = 1; n <= 3; ++n)
        HostTab(lcd, QStringLiteral("tsLCD_Terminal%1").arg(n), QStringLiteral("TERMINAL NR %1").arg(n));
    lcd->setCurrentIndex(0);

    // The remote-control receiver: shown, never switched on here.
    auto *rtr = new QWidget(tabs);
    rtr->setObjectName(QStringLiteral("TabSheetRemoteCtrl"));
    tabs->addTab(rtr, QStringLiteral("Repeater RTR01"));
    b.Begin(rtr);
    b.FixedOff(QStringLiteral("ChBoxPlt"), QStringLiteral("Moduł podłączony do komputera"));
    auto *pltPortLabel = new QLabel(QStringLiteral("Port COM"), rtr);
    pltPortLabel->setObjectName(QStringLiteral("LblPortCOM_Plt"));
    b.Place(pltPortLabel, PortCombo(rtr, QStringLiteral("CmbBoxPort_Plt")));
    b.FixedOff(QStringLiteral("ChBoxPlt_2"), QStringLiteral("Odbiornik nr 2 - Port COM"));
    b.Place(nullptr, PortCombo(rtr, QStringLiteral("CmbBoxPort_Plt_2")));
    auto *prgLabel = new QLabel(QStringLiteral("Program"), rtr);
    prgLabel->setObjectName(QStringLiteral("Lbl_PltPrg"));
    auto *pltPrg = new QComboBox(rtr);
    // The order of these entries matters: CmbBoxPlt_PrgChange picks the line settings to display
    // by the position in this list, not by the text.
    pltPrg->setObjectName(QStringLiteral("CmbBoxPlt_Prg"));
    pltPrg->addItems({QStringLiteral("- - -"), QStringLiteral("ELDAT 1-4"), QStringLiteral("DO_05_2012_07"),
                      QStringLiteral("ZID_2011_10"), QStringLiteral("VISONIC 1"), QStringLiteral("ELSECO 1-4"),
                      QStringLiteral("ELSECO MULTI"), QStringLiteral("ELDAT MULTI")});
    b.Place(prgLabel, pltPrg);
    auto *details = new QLabel(rtr);
    details->setObjectName(QStringLiteral("lblRemoteDetails"));
    b.Place(nullptr, details);
    b.Check(QStringLiteral("chbRemoteTCPIP"), QStringLiteral("IP"), none, none, R::FillOnly, nullptr);
    b.Edit(QStringLiteral("edtRemoteIP"), QString(), 50, none, none, R::FillOnly, nullptr);
    auto *rPortLabel = new QLabel(QStringLiteral("Nr portu"), rtr);
    rPortLabel->setObjectName(QStringLiteral("lblRemotePort"));
    auto *rPort = new QLineEdit(rtr);
    rPort->setObjectName(QStringLiteral("edtRemotePort"));
    b.Place(rPortLabel, rPort);
    auto *baudLabel = new QLabel(QStringLiteral("8 n 1"), rtr);
    baudLabel->setObjectName(QStringLiteral("Lbl_PltBaud"));
    auto *rBaud = new QComboBox(rtr);
    rBaud->setObjectName(QStringLiteral("cmbRemoteBautrate"));
    // Filled with the same speeds as the outer printers. No row of the save table is added for
    // this box, so its choice lasts just as long as the dialog.
    rBaud->addItems(bauds);
    b.Place(baudLabel, rBaud);
    auto *offLabel = new QLabel(QStringLiteral("Wygaś wyświetlacz po okresie bezczynności [s]"), rtr);
    offLabel->setObjectName(QStringLiteral("lblRemoteDisplayOff"));
    auto *off = new QSpinBox(rtr);
    off->setObjectName(QStringLiteral("seClearDisplayAfterTime"));
    off->setRange(0, 9999);
    b.Place(offLabel, off);
    b.Check(QStringLiteral("chbPltIsLog"), QStringLiteral("Logowanie"), none, none, R::FillOnly, nullptr);
    b.Edit(QStringLiteral("edtPltLogDir"), QString(), 255, none, none, R::FillOnly, nullptr);
    b.Stretch();

    // The connections are made after the last control is built. The handlers look up their
    // partners by name and use the results without a null test, so a signal sent while the page
    // was half built would reach for controls that don't exist.
    auto *dadeBox = Find<QCheckBox>(this, QStringLiteral("ChBoxInOutDade"));
    connect(dadeBox, &QCheckBox::toggled, this, [this] { ChBoxInOutDadeClick(); });
    connect(Find<QCheckBox>(this, QStringLiteral("chbPortCardIP")), &QCheckBox::toggled, this,
            [this] { chbPortCardIPClick(); });
    connect(Find<QComboBox>(this, QStringLiteral("CmbBoxControlModulPrg")), &QComboBox::currentIndexChanged, this,
            [this] { CmbBoxControlModulPrgChange(); });
    connect(Find<QCheckBox>(this, QStringLiteral("ChBoxAtmPrintIn")), &QCheckBox::toggled, this,
            [this] { ChBoxAtmPrintInClick(); });
    connect(Find<QCheckBox>(this, QStringLiteral("ChBoxAtmPrintOut")), &QCheckBox::toggled, this,
            [this] { ChBoxAtmPrintOutClick(); });
    // Each connection captures its own printer number by value, so one handler serves both
    // printers and is told which of them changed.
    for (int p = 1; p <= 2; ++p)
        connect(Find<QCheckBox>(this, QStringLiteral("chbPrinterOuterPort%1").arg(p)), &QCheckBox::toggled, this,
                [this, p] { chbPrinterOuterPortClick(p); });
    // Looked up from the receiver's tab and not from the dialog, because a search from the dialog
    // could return a control of the same name on another frame and connect the wrong one.
    connect(Find<QCheckBox>(rtr, QStringLiteral("ChBoxPlt")), &QCheckBox::toggled, this, [this] { ChBoxPltClick(); });
    connect(Find<QCheckBox>(rtr, QStringLiteral("ChBoxPlt_2")), &QCheckBox::toggled, this, [this] { ChBoxPlt_2Click(); });
    connect(Find<QCheckBox>(rtr, QStringLiteral("chbRemoteTCPIP")), &QCheckBox::toggled, this,
            [this] { chbRemoteTCPIPClick(); });
    connect(pltPrg, &QComboBox::currentIndexChanged, this, [this] { CmbBoxPlt_PrgChange(); });
    // Set after the connections, with the module's tab in front when the page is opened.
    tabs->setCurrentIndex(0);
    return page;
}

// Adds two rows for one port. The first is for showing only and converts the text to a number for
// the spin box; the second is for saving and goes the other way. Held is kept by value in the
// lambdas, and an invalid result from it is passed on as invalid and not turned into 0.
void TFormOptions::AddDecimalTextRow(const QString &Spin, const QString &Section, const QString &Key,
                                     std::function<QVariant()> Held, std::function<bool()> When, bool CompareAsNumber)
{
    // A port kept as text: shown as its number (0 when it is none), stored as the
    // spin's decimal text.
    m_saveTable.push_back({Spin, Section, Key, TOptionType::Integer, TOptionRule::FillOnly,
                           [Held]() -> QVariant { return Held().isValid() ? QVariant(NumberOf(Held().toString())) : QVariant(); }});
    // CompareAsNumber decides what counts as a change. With it, a held " 4001" is first reduced to
    // "4001" and an empty text to "0", so an untouched spin box compares as equal. Without it the
    // held text is compared as it stands, and the same two cases differ from what the spin box
    // gives.
    TOptionRow r{QString(), Section, Key, TOptionType::String, TOptionRule::Changed,
                 CompareAsNumber ? std::function<QVariant()>([Held]() -> QVariant {
                     return Held().isValid() ? QVariant(QString::number(NumberOf(Held().toString()))) : QVariant();
                 })
                                 : Held};
    // The control is named through the captured Spin and not through the row's own path, which is
    // left empty because the value has to be text. The box is looked up at the time of saving; if
    // it's missing, the value is invalid.
    r.Value = [this, Spin]() -> QVariant {
        auto *s = Find<QSpinBox>(this, Spin);
        return s ? QVariant(QString::number(s->value())) : QVariant();
    };
    // When is moved, as this is its last use; the row for showing has no condition, so the port is
    // displayed whichever program is chosen.
    r.When = std::move(When);
    m_saveTable.push_back(r);
}

// To be called once the rows have put the held values into the controls. Qt sends toggled and
// currentIndexChanged only when something changes, so a box filled with the value it already had
// triggers no handler; calling the handlers here brings the enabled states and tabs into line
// anyway.
void TFormOptions::ControlModuleFilled()
{
    // The program's tab, its rules and the module's line.
    CmbBoxControlModulPrgChange();
    // The order matters little between these calls, but each one is needed: this one covers the
    // module's line, the next two the choice between COM port and network for each outer printer.
    ChBoxInOutDadeClick();
    chbPrinterOuterPortClick(1);
    chbPrinterOuterPortClick(2);
    // The receiver tab opens with both receivers off.
    for (const char *n : {"ChBoxPlt", "ChBoxPlt_2"})
        Find<QCheckBox>(Find<QWidget>(this, QStringLiteral("TabSheetRemoteCtrl")), QString::fromLatin1(n))->setChecked(false);
    // Called directly because setChecked(false) on a box that is already off sends no signal, and
    // the receiver's controls would then stay enabled.
    ChBoxPltClick();
    ChBoxPlt_2Click();
    CmbBoxPlt_PrgChange();
}

// Switches everything that depends on a connected module. The steps are ordered from general to
// particular: first the parts that follow the tick alone, then the choice between COM port and
// network, and last the override for a module that is off.
void TFormOptions::ChBoxInOutDadeClick()
{
    const bool on = Find<QCheckBox>(this, QStringLiteral("ChBoxInOutDade"))->isChecked();
    // The double-ANPR program's settings (its whole tab) belong to a connected module.
    EnableControls({Find<QWidget>(this, QStringLiteral("LblDadePort")), Find<QWidget>(this, QStringLiteral("chbPortCardIP")),
                    Find<QWidget>(this, QStringLiteral("TabDoubleANPR"))},
                   on);
    // This handler looks just at the IP tick and enables one side of the line settings even if the
    // module is off. With the module off and IP unticked it enables the COM port box, which the
    // last step of this method then disables again. The two steps can't be swapped.
    chbPortCardIPClick();
    CmbBoxControlModulPrgChange();
    if (!on)
        EnableControls({Find<QWidget>(this, QStringLiteral("CmbBoxPortCard")),
                        Find<QWidget>(this, QStringLiteral("edtPortCardIP")),
                        Find<QWidget>(this, QStringLiteral("sePortCardPort"))},
                       false);
}

// The module is reached either by network or by COM port, so the two groups are set to opposite
// states. It takes no account of whether the module is switched on; ChBoxInOutDadeClick adds that
// after calling it.
void TFormOptions::chbPortCardIPClick()
{
    const bool ip = Find<QCheckBox>(this, QStringLiteral("chbPortCardIP"))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("edtPortCardIP")), Find<QWidget>(this, QStringLiteral("sePortCardPort"))},
                   ip);
    EnableControls({Find<QWidget>(this, QStringLiteral("CmbBoxPortCard"))}, !ip);
}

// Shows the tab of the chosen program and hides the others, relying on equal positions in the list
// and in the tabs. With no entry chosen (-1) no tab matches and none is visible, which is why the
// current index is set only after a range test.
void TFormOptions::CmbBoxControlModulPrgChange()
{
    auto *prg = Find<QTabWidget>(this, QStringLiteral("PgCtrlControlModul"));
    const int item = Find<QComboBox>(this, QStringLiteral("CmbBoxControlModulPrg"))->currentIndex();
    for (int i = 0; i < prg->count(); ++i)
        prg->setTabVisible(i, i == item);
    if (item >= 0 && item < prg->count())
        prg->setCurrentIndex(item);
    // The double-ANPR tab has two boxes that control other fields, so their rules are applied
    // again whenever that program is in view. The remaining programs need nothing of the kind
    // here.
    if (item == 1) {
        ChBoxAtmPrintInClick();
        ChBoxAtmPrintOutClick();
    }
}

// The number of copies and the printer for entry tickets can be edited only while printing them is
// ticked. Their contents aren't cleared, so ticking the box again brings back what was entered.
void TFormOptions::ChBoxAtmPrintInClick()
{
    const bool on = Find<QCheckBox>(this, QStringLiteral("ChBoxAtmPrintIn"))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("LblAtmPrintInCopy")),
                    Find<QWidget>(this, QStringLiteral("EdtAtmPrintInCopy")),
                    Find<QWidget>(this, QStringLiteral("LblPrintInName")), Find<QWidget>(this, QStringLiteral("CmbBoxAtmPrintIn"))},
                   on);
}

// The same rule for the exit tickets. The two handlers are independent of each other, so one kind
// of ticket can be printed without the other.
void TFormOptions::ChBoxAtmPrintOutClick()
{
    const bool on = Find<QCheckBox>(this, QStringLiteral("ChBoxAtmPrintOut"))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("LblAtmPrintOutCopy")),
                    Find<QWidget>(this, QStringLiteral("EdtAtmPrintOutCopy")),
                    Find<QWidget>(this, QStringLiteral("LblPrintOutName")),
                    Find<QWidget>(this, QStringLiteral("CmbBoxAtmPrintOut"))},
                   on);
}

// Each outer printer has either a COM port with its speed or a network address with its port. The
// printer's number is added to the control names, so 2 refers to "cmbPrinterOuterPort2" and the
// others ending in 2; the value must be 1 or 2, as the results of the lookups aren't tested.
void TFormOptions::chbPrinterOuterPortClick(int Printer)
{
    const QString p = QString::number(Printer);
    const bool com = Find<QCheckBox>(this, QStringLiteral("chbPrinterOuterPort") + p)->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("cmbPrinterOuterPort") + p),
                    Find<QWidget>(this, QStringLiteral("cmbPrinterOuterBaudrate") + p)},
                   com);
    EnableControls({Find<QWidget>(this, QStringLiteral("edtOuterPrinterIP") + p),
                    Find<QWidget>(this, QStringLiteral("seOuterPrinterPort") + p)},
                   !com);
}

void TFormOptions::ChBoxPltClick()
{
    // The receiver's controls: frames elsewhere use some of the same names.
    QWidget *rtr = Find<QWidget>(this, QStringLiteral("TabSheetRemoteCtrl"));
    const bool on = Find<QCheckBox>(rtr, QStringLiteral("ChBoxPlt"))->isChecked();
    // The first pass gives the listed controls the same state, whatever the finer choices between
    // them are. The steps after the loop then correct it, so they have to come later.
    for (const char *n : {"LblPortCOM_Plt", "CmbBoxPort_Plt", "Lbl_PltPrg", "ChBoxPlt_2", "CmbBoxPort_Plt_2",
                          "CmbBoxPlt_Prg", "seClearDisplayAfterTime", "chbRemoteTCPIP", "edtRemoteIP", "edtRemotePort",
                          "Lbl_PltBaud", "lblRemoteDetails", "lblRemotePort", "lblRemoteDisplayOff", "chbPltIsLog",
                          "edtPltLogDir"})
        EnableControls({Find<QWidget>(rtr, QString::fromLatin1(n))}, on);
    // The loop has just enabled the network fields and the COM port alike, so the IP tick must be
    // applied again to disable one of the groups. With the receiver off this is skipped, because
    // it would enable a group again.
    if (on)
        chbRemoteTCPIPClick();
    // The loop has also set the second receiver's port along with the rest; this lets the second
    // receiver's own tick decide about it.
    ChBoxPlt_2Click();
    CmbBoxControlModulPrgChange();
}

// The second port follows the tick of the second receiver alone. ChBoxPltClick calls this after
// its own loop, so its result is the one that remains.
void TFormOptions::ChBoxPlt_2Click()
{
    // The receiver's controls: frames elsewhere use some of the same names.
    QWidget *rtr = Find<QWidget>(this, QStringLiteral("TabSheetRemoteCtrl"));
    EnableControls({Find<QWidget>(rtr, QStringLiteral("CmbBoxPort_Plt_2"))},
                   Find<QCheckBox>(rtr, QStringLiteral("ChBoxPlt_2"))->isChecked());
}

// Chooses between network and serial settings for the receiver. The speed box, its "8 n 1" label
// and the line with the program's settings go with the COM port, since they have no meaning for a
// network connection.
void TFormOptions::chbRemoteTCPIPClick()
{
    // The receiver's controls: frames elsewhere use some of the same names.
    QWidget *rtr = Find<QWidget>(this, QStringLiteral("TabSheetRemoteCtrl"));
    const bool ip = Find<QCheckBox>(rtr, QStringLiteral("chbRemoteTCPIP"))->isChecked();
    EnableControls({Find<QWidget>(rtr, QStringLiteral("edtRemoteIP")), Find<QWidget>(rtr, QStringLiteral("edtRemotePort")),
                    Find<QWidget>(rtr, QStringLiteral("lblRemotePort"))},
                   ip);
    EnableControls({Find<QWidget>(rtr, QStringLiteral("CmbBoxPort_Plt")), Find<QWidget>(rtr, QStringLiteral("cmbRemoteBautrate")),
                    Find<QWidget>(rtr, QStringLiteral("Lbl_PltBaud")), Find<QWidget>(rtr, QStringLiteral("LblPortCOM_Plt")),
                    Find<QWidget>(rtr, QStringLiteral("lblRemoteDetails"))},
                   !ip);
}

// Shows the serial settings that belong to the chosen receiver program, as text for the user; it
// doesn't set the speed box.
void TFormOptions::CmbBoxPlt_PrgChange()
{
    // The receiver's controls: frames elsewhere use some of the same names.
    QWidget *rtr = Find<QWidget>(this, QStringLiteral("TabSheetRemoteCtrl"));
    const int item = Find<QComboBox>(rtr, QStringLiteral("CmbBoxPlt_Prg"))->currentIndex();
    // Goes by the position in CmbBoxPlt_Prg: positions 1, 2, 3 and 7 show 9600, position 4 shows
    // 2400, and 5 and 6 show 19200. Position 0 and no selection leave the line empty. A program
    // added in the middle of the list would shift these numbers.
    const QString text = (item == 1 || item == 2 || item == 3 || item == 7) ? QStringLiteral("9600, 8n1")
                         : item == 4                                         ? QStringLiteral("2400, 8n1")
                         : (item == 5 || item == 6)                          ? QStringLiteral("19200, 8n1")
                                                                              : QString();
    Find<QLabel>(rtr, QStringLiteral("lblRemoteDetails"))->setText(text);
}

// ---------------------------------------------------------------------------
// Outer displays, vehicle position control, traffic lights.

QWidget *TFormOptions::BuildPageDisplay()
{
    auto *page = new QWidget(this);
    QTabWidget *tabs = PageTabs(page, QStringLiteral("PgCtrlDisplay"));
    // The names are listed one by one because the third doesn't follow the pattern of the first
    // two, so they can't be built from the number. The caption and the panel's name do use n,
    // while the array is read at n - 1.
    const char *names[] = {"tsDisplay1", "tsDisplay2", "tabDisplay3"};
    for (int n = 1; n <= 3; ++n)
        HostPanel(HostTab(tabs, QString::fromLatin1(names[n - 1]), QStringLiteral("Wyświetlacz nr %1").arg(n)),
                  QStringLiteral("pnlDisplay%1").arg(n));
    tabs->setCurrentIndex(0);
    return page;
}

// Combines the switches for the position check with the port of its input module, and leaves a
// panel below for the frame. The page gets its layout before HostPanel is called, so the panel is
// placed under the switches.
QWidget *TFormOptions::BuildPageScaleControl()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *head = new QWidget(page);
    l->addWidget(head);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    b.Begin(head);
    b.Check(QStringLiteral("ChBoxSclProtectControl"), QStringLiteral("Kontroluj położenie pojazdu na wadze/wagach"), SP,
            QStringLiteral("Active"), R::Changed, [](W &w) { return w.ScaleProtect->Active; });
    b.Check(QStringLiteral("ChBoxSclProtectBreak"),
            QStringLiteral("Nie zezwalaj na ważenie w przypadku nieprawidłowego ustawienia pojazdu na wadze"), SP,
            QStringLiteral("DNAWgt"), R::Changed, [](W &w) { return w.ScaleProtect->DNAWgt; });
    b.Check(QStringLiteral("ChBoxAdvantech"), QStringLiteral("Moduł podłączony do komputera"), SP, QStringLiteral("MdConn"),
            R::Changed, [](W &w) { return w.ScaleProtect->MdConn; });
    b.Place(new QLabel(QStringLiteral("Port COM"), head), PortCombo(head, QStringLiteral("CmbComSclProtect")));
    // The port is shown only for a connected module and written on every save while it is.
    TOptionRow fill{QStringLiteral("CmbComSclProtect"), SP, QStringLiteral("Com"), TOptionType::ComboText,
                    TOptionRule::FillOnly, [o = m_options]() -> QVariant {
                        // While the module isn't connected the value is invalid, so a port that is
                        // held but not in use isn't put in the box.
                        return o && o->ScaleProtect->MdConn ? QVariant(o->ScaleProtect->Com) : QVariant();
                    }};
    m_saveTable.push_back(fill);
    // A second row for the same box, with no held value to compare against: whether it is written
    // depends on the tick alone. The condition reads the box as it is at the time of saving, so
    // ticking it and saving at once stores the port too.
    TOptionRow com{QStringLiteral("CmbComSclProtect"), SP, QStringLiteral("Com"), TOptionType::ComboText,
                   TOptionRule::Always, nullptr};
    com.When = [this] { return Find<QCheckBox>(this, QStringLiteral("ChBoxAdvantech"))->isChecked(); };
    m_saveTable.push_back(com);
    HostPanel(page, QStringLiteral("pnlSclProtect"));
    l->addStretch(1);
    connect(Find<QCheckBox>(this, QStringLiteral("ChBoxAdvantech")), &QCheckBox::toggled, this,
            [this] { ChBoxAdvantechClick(); });
    return page;
}

// Keeps the port box usable only for a connected module, the same condition under which its row is
// saved. An unticked box leaves the chosen port visible but fixed.
void TFormOptions::ChBoxAdvantechClick()
{
    EnableControls({Find<QWidget>(this, QStringLiteral("CmbComSclProtect"))},
                   Find<QCheckBox>(this, QStringLiteral("ChBoxAdvantech"))->isChecked());
}

// Builds the default mode, the hosts for the three modules and the hidden database tab. The
// default mode has no key in the save table: it is filled from the options here and read back
// through TrafficDefMode.
QWidget *TFormOptions::BuildPageTraffic()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *head = new QWidget(page);
    l->addWidget(head);
    TOptionsPageBuilder b(m_saveTable, m_options);
    b.Begin(head);
    b.Combo(QStringLiteral("cmbTrafficDefMode"), QStringLiteral("Domyślny tryb pracy"),
            {QStringLiteral("Automatyczny"), QStringLiteral("Półautomatyczny"), QStringLiteral("Ręczny")}, QString(), QString(),
            TOptionRule::FillOnly, nullptr);
    // The mode shown is that of the first traffic light, and the pointer is tested because that
    // light may not exist. In that case the value is invalid and the row offers nothing to show.
    m_saveTable.push_back({QStringLiteral("cmbTrafficDefMode"), QString(), QString(), TOptionType::Index,
                           TOptionRule::FillOnly, [o = m_options]() -> QVariant {
                               return o && o->TrafficLights[0] ? QVariant(o->TrafficLights[0]->ModeDefIndex) : QVariant();
                           }});
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PgCtrlTrafficLgt"));
    l->addWidget(tabs, 1);
    HostTab(tabs, QStringLiteral("tsTrLgtMod1"), QStringLiteral("MODUŁ 1"));
    HostTab(tabs, QStringLiteral("tsTrLgtMod2"), QStringLiteral("MODUŁ 2"));
    HostTab(tabs, QStringLiteral("tabTrLgtMod3"), QStringLiteral("MODUŁ 3"));
    // The lights' database: shown with its design values, hidden.
    auto *db = new QWidget(tabs);
    db->setObjectName(QStringLiteral("tsTrLgtDB"));
    tabs->addTab(db, QStringLiteral("BAZA DANYCH"));
    // The builder is pointed at another parent here; the controls that follow go on the database
    // tab and no longer in the page's head. The rows it makes have neither getter nor key, so this
    // tab takes no part in saving.
    b.Begin(db);
    const QString none;
    b.Check(QStringLiteral("chbTrLgtActive"), QStringLiteral("Moduł aktywny"), none, none, TOptionRule::FillOnly, nullptr);
    // Name and caption are converted differently on purpose: the captions contain Polish letters
    // and need fromUtf8, since fromLatin1 would garble them, while the object names are plain
    // ASCII.
    for (const auto &[name, caption] : {std::pair{"edtTrLgtSrv", "Serwer"}, std::pair{"edtTrLgtDB", "Baza danych"},
                                        std::pair{"edtTrLgtUser", "Użytkownik"}, std::pair{"edtTrLgtPassw", "Hasło"},
                                        std::pair{"edtTrLgtTable", "Tabela"}}) {
        auto *e = b.Edit(QString::fromLatin1(name), QString::fromUtf8(caption), 100, none, none, TOptionRule::FillOnly,
                         nullptr);
        // The loop treats the five edits alike, so the password field is picked out by its name to
        // show dots in place of the characters typed.
        if (QLatin1String(name) == QLatin1String("edtTrLgtPassw"))
            e->setEchoMode(QLineEdit::Password);
    }
    b.Combo(QStringLiteral("cmbTrLgtType"), QStringLiteral("Rodzaj sterowania"),
            {QStringLiteral("Światła i szlabany"), QStringLiteral("Tylko światła"), QStringLiteral("Tylko szlabany")}, none,
            none, TOptionRule::FillOnly, nullptr)
        ->setCurrentIndex(0);
    b.Spin(QStringLiteral("seTrLgtTareTolerance"), QStringLiteral("Tolerancja tary [kg]"), 0, 99999, none, none,
           TOptionRule::FillOnly, nullptr);
    auto *test = new QPushButton(QStringLiteral("Test połączenia"), db);
    test->setObjectName(QStringLiteral("actTrfDbTest"));
    b.Place(nullptr, test);
    b.Stretch();
    // The index 3 is the database tab, because three module tabs were added before it. Another tab
    // inserted ahead of it would be hidden in its place unless this number is changed too.
    tabs->setTabVisible(3, false);
    tabs->setCurrentIndex(0);
    connect(Find<QCheckBox>(db, QStringLiteral("chbTrLgtActive")), &QCheckBox::toggled, this,
            [this] { chbTrLgtActiveClick(); });
    return page;
}

// Enables the connection fields, the kind of control and the test button together with the tick.
// The tare tolerance isn't in the list, so it keeps its state.
void TFormOptions::chbTrLgtActiveClick()
{
    const bool on = Find<QCheckBox>(this, QStringLiteral("chbTrLgtActive"))->isChecked();
    for (const char *n : {"edtTrLgtSrv", "edtTrLgtDB", "edtTrLgtUser", "edtTrLgtPassw", "edtTrLgtTable", "cmbTrLgtType",
                          "actTrfDbTest"})
        EnableControls({Find<QWidget>(this, QString::fromLatin1(n))}, on);
}

// Gives the position in the list: 0 automatic, 1 semi-automatic, 2 manual. The answer is -1 both
// when nothing is chosen and when the page hasn't been built, so a caller has to be ready for it.
int TFormOptions::TrafficDefMode() const
{
    auto *c = Find<QComboBox>(this, QStringLiteral("cmbTrafficDefMode"));
    return c ? c->currentIndex() : -1;
}

// ---------------------------------------------------------------------------
// Ports that two devices may not share.

bool TFormOptions::ValidateDevicePorts()
{
    // Compares the serial ports of card readers, control module and scales as they stand on the
    // pages, not as held in the options. The first clash found ends the check: the user is warned,
    // the page concerned is opened and false is returned. True means no two devices taking part
    // share a port.
    auto ticked = [this](const QString &name) {
        auto *b = Find<QCheckBox>(this, name);
        return b && b->isChecked();
    };
    // Both sides of a comparison go through ResolvedPortName, so the names are compared in the
    // same form and not just as they were typed.
    auto portText = [this](const QString &name) {
        auto *c = Find<QComboBox>(this, name);
        return ResolvedPortName(c ? c->currentText() : QString());
    };
    // A reader counts only if it is ticked and isn't on the network. Reader 1 has one more
    // exception: with chbCard1MifareASC ticked it is left out as well. Devices left out here can
    // hold the same port text as another without a warning.
    auto readerTakesPart = [&](int k) {
        return ticked(QStringLiteral("ChBoxCard%1").arg(k)) && !ticked(QStringLiteral("chbCardEth%1").arg(k)) &&
               !(k == 1 && ticked(QStringLiteral("chbCard1MifareASC")));
    };
    // The module takes part under the same kind of rule: connected and not reached by IP. Its port
    // is read once up front, because it is compared with each reader and each scale below.
    const bool moduleOnLine = ticked(QStringLiteral("ChBoxInOutDade")) && !ticked(QStringLiteral("chbPortCardIP"));
    const QString modulePort = portText(QStringLiteral("CmbBoxPortCard"));
    auto readerPort = [&](int k) { return portText(QStringLiteral("CmbBoxPortCard%1").arg(k)); };
    const QString app = QApplication::applicationName();

    // The readers among themselves, then each against the module.
    for (int k = 1; k <= 4; ++k) {
        if (!readerTakesPart(k))
            continue;
        // Starting at k + 1 compares each pair once, so readers 2 and 3 meet when k is 2 and not
        // again when k is 3, and no reader is compared with itself. The scales below use the same
        // scheme.
        for (int l = k + 1; l <= 4; ++l)
            if (readerTakesPart(l) && readerPort(k) == readerPort(l)) {
                ShowWarning(FormatText(strtxtTheSamePortNbrCards, {k, l}), app);
                ShowPage(opCards);
                return false;
            }
        if (moduleOnLine && readerPort(k) == modulePort) {
            ShowWarning(FormatText(strtxtTheSamePortNbrCardDade, {k}), app);
            ShowPage(opCards);
            return false;
        }
    }

    // The scales: each frame on its scale tab.
    auto scaleControl = [this](int j, const char *name) -> QWidget * {
        // Every scale frame has controls of the same names, so the search starts from the scale's
        // own tab. A search from the dialog would return the same frame's control whichever scale
        // was asked for.
        auto *tab = Find<QWidget>(this, QStringLiteral("TabSheetScale%1").arg(j));
        return tab ? tab->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
    };
    auto scaleTakesPart = [&](int j) {
        auto *active = qobject_cast<QCheckBox *>(scaleControl(j, "ChBoxActiveScale"));
        auto *eth = qobject_cast<QCheckBox *>(scaleControl(j, "ChBoxEth"));
        // The missing controls are treated differently: without the active box the scale is out,
        // while without the Ethernet box it is taken to be on a serial port.
        if (!active || !active->isChecked() || (eth && eth->isChecked()))
            return false;
        // Even an active scale on a serial line is left out for the kinds -1 and -2. Without the
        // ScaleKindOf callable the kind counts as -1, so then no scale takes part in the check.
        const int kind = ScaleKindOf ? ScaleKindOf(j) : -1;
        return kind != -1 && kind != -2;
    };
    auto scalePort = [&](int j) {
        auto *c = qobject_cast<QComboBox *>(scaleControl(j, "CmbBoxCOM"));
        return ResolvedPortName(c ? c->currentText() : QString());
    };
    for (int j = 1; j <= TWeightOpt::ScaleCount; ++j) {
        if (!scaleTakesPart(j))
            continue;
        for (int i = j + 1; i <= TWeightOpt::ScaleCount; ++i)
            if (scaleTakesPart(i) && scalePort(j) == scalePort(i)) {
                ShowWarning(FormatText(strtxtTheSamePortNbr, {j, i}), app);
                ShowPage(opScale);
                return false;
            }
        // The readers have already been compared among themselves, so here they meet just the
        // scales. The clash is shown on the card page, not the scale page, and the message takes
        // the reader's number first and the scale's second.
        for (int k = 1; k <= 4; ++k)
            if (readerTakesPart(k) && scalePort(j) == readerPort(k)) {
                ShowWarning(FormatText(strtxtTheSamePortNbrWgtCard, {k, j}), app);
                ShowPage(opCards);
                return false;
            }
        // The last combination, scale against module. It is tested per scale after the other
        // scales and the readers, so if a scale clashes with several devices, the module is the
        // one reported last.
        if (moduleOnLine && scalePort(j) == modulePort) {
            ShowWarning(FormatText(strtxtTheSamePortNbrSclDade, {j}), app);
            ShowPage(opScale);
            return false;
        }
    }
    return true;
}
