/*
 * Shows the program's settings on a stack of pages chosen from a tree and writes them back when
 * the user confirms. The constructor builds the pages, describes controls and their keys in
 * m_saveTable, fills the controls from that table and then runs the enabling rules on the loaded
 * state. Controls are tied to table rows and to translations by object name, so a renamed control
 * loses both. On OK the path is the question, ValidateSettings, SaveSettings into the settings
 * store, the write of the file and the database commit, with both undone if one fails. A page id n
 * stands for stack index n - 1 and row n - 1 of kPages throughout.
 */
#include "options/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSerialPortInfo>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "core/ModuleDispacher.h"
#include "core/ModuleCommonDB.h"
#include "core/ModuleDataBase.h"
#include "core/uEncryptStr.h"
#include "core/vykDbUtils.h"
#include "core/modLogs.h"
#include "core/modUser.h"
#include "core/siLang.h"
#include "core/vykConfig.h"
#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/ScrollingPanel.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/OptionsModuleKeys.h"
#include "options/frmInputPass.h"
#include "options/OptionsPageActions.h"
#include "options/frames/DeviceFrames.h"
#include "options/frames/FrameScaleCnf.h"
#include "options/pages/ListPages.h"
#include "shell/vykWeightClasses.h"

TFormOptions *FormOptions = nullptr;

namespace {

// The page stack as large as the page shown (a stacked widget asks for its largest
// page), inside a scroll area: the window fits a small screen and a long page scrolls.
class TPageStack : public QStackedWidget
{
public:
    // A page change has to announce a new size hint, since the hints below depend on the current
    // page; otherwise the surrounding layout would go on using the size of the page shown before.
    explicit TPageStack(QWidget *Parent) : QStackedWidget(Parent)
    {
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }
    // Asks the current page alone; while the stack is still empty, an invalid QSize tells the
    // layout that there is no preference.
    QSize sizeHint() const override { return currentWidget() ? currentWidget()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override
    {
        return currentWidget() ? currentWidget()->minimumSizeHint() : QSize();
    }
};

// The window's own texts: the tree nodes and the captions of its controls.
const char *kTexts =
    "FormOptions.Caption\tVyk - Ustawienia\tVyk - Settings\n"
    "strtxtOptDataBaseSvr\tSerwer bazy danych\tDatabase server\n"
    "strtxtOptTables\tTabele\tTables\n"
    "strtxtOptObsWaz\tObsługa ważeń\tWeighing handling\n"
    "strtxtOptInd\tMiernik wagowy\tWeight indicator\n"
    "strtxtOptTicket\tKwit ważenia\tWeight ticket\n"
    "strtxtOptUser\tUżytkownicy\tUsers\n"
    "strtxtOptReader\tCzytniki kart zbliżeniowych\tProximity card readers\n"
    "strtxtOptLic\tLicencja\tLicence\n"
    "strtxtOptExp\tEksport/Import\tExport/Import\n"
    "strtxtOptCam\tObsługa kamer\tCameras\n"
    "strtxtControlModule\tModuł sterujący\tControl module\n"
    "strtxtOptDisplayOuter\tWyświetlacz zewnętrzny\tOuter display\n"
    "strtxtOptScaleProtect\tKontrola położenia pojazdu\tVehicle position control\n"
    "strtxtOptWaste\tEwidencja odpadów\tWaste records\n"
    "strtxtOptTrafficLgt\tObsługa sygnalizatorów\tTraffic lights\n"
    "strtxtOptCointainer\tWażenie kontenerów\tContainer weighing\n"
    "strtxtOptKP\tObsługa KP/KW\tCash receipts\n"
    "strtxtOptLogger\tMonitoring wagi\tScale monitoring\n"
    "strtxtOptSMS\tSMS\tSMS\n"
    "strtxtOptContract\tUmowy\tContracts\n"
    "strtxtOptFiscalPrinter\tDrukarka fiskalna\tFiscal printer\n"
    "strtxtOptReport\tRaporty\tReports\n"
    "strtxtOptStore\tMagazyn\tStock\n"
    "strtxtOptANPR\tANPR\tANPR\n"
    "strtxtOptTouchScreen\tEkran dotykowy\tTouch screen\n"
    "strtxtOptWorkLAN\tPraca w sieci\tNetwork work\n"
    "strtxtOptInvoices\tObsługa faktur\tInvoices\n"
    "strtxtOptAxapta\tSystemy ERP (Axapta, Subiekt, Optima)\tERP systems (Axapta, Subiekt, Optima)\n"
    "AkcOK\tOk\tOk\n"
    "AkcClose\tAnuluj\tCancel\n"
    "LblNoSerialPorts\tBrak portów szeregowych w systemie !!!\tNo serial ports in the system !!!\n"
    "RBtnLocalDBServer\t Lokalny serwer bazy danych\t Local database server\n"
    "RBtnDBServer\t Zdalny serwer bazy danych (praca w sieci)\t Remote database server (network work)\n"
    "LblIPAddress\tAdres IP serwera\tServer IP address\n"
    "LblPathToDBFile\tŚcieżka do pliku bazy\tDatabase file path\n"
    "LblUser\tUżytkownik\tUser\n"
    "LblPass\tHasło\tPassword\n"
    "LblOwnerUser\tWłaściciel bazy danych\tDatabase owner\n"
    "LblOwnerPass\tHasło właściciela (puste: pytaj)\tOwner's password (empty: asked)\n"
    "chBoxDbBackupCopy\tKopiuj plik bazy danych po zakończeniu pracy programu\t"
    "Copy the database file when the program closes\n"
    "lblFolderBackup\tFolder docelowy\tTarget folder\n"
    "chBoxDbBackupDelete\tUsuń pliki starsze niż dni\tDelete files older than days\n"
    "LblDataBaseCharSet\tZestaw znaków bazy danych:\tDatabase character set:\n"
    "LblWarningDB\tUWAGA\tNOTE\n"
    "Label2\tWszelkie zmiany w parametrach połączeniowych z bazą danych będą\t"
    "Any change of the database connection settings will\n"
    "Label4\tdziałać dopiero po zamknięciu i ponownym uruchomieniu programu.\t"
    "take effect only after the program is closed and started again.\n"
    "TabShtTab\tTabele/ Pola słownikowe\tTables/ Dictionary fields\n"
    "TabShtInf\tPola informacyjne (niesłownikowe)\tInformation fields (free text)\n"
    "TabShtSubTabs\tDodatkowe pola\tAdditional fields\n"
    "Table\tTabela nr %1\tTable no. %1\n"
    "Required\tWymagane\tRequired\n"
    "Sub\tPodrzędna\tSubordinate\n"
    "Info\t Informacja nr %1\t Information no. %1\n"
    "InfRequired\tInf. wymagana do ważenia\tRequired for weighing\n"
    "OnlyFigures\tTylko cyfry\tDigits only\n"
    "SubTable\tTABLICA %1\tTABLE %1\n"
    "chbSubTab3Address\tDane adresowe\tAddress data\n"
    "chbSubTab3RFID\tKarta RFID\tRFID card\n"
    "SubFields\tPola dodatkowe\tAdditional fields\n"
    "MaxLength\tNazwa może zawierać maksymalnie %1 znaków\tThe name may hold at most %1 characters\n"
    "SaveFailed\tNie udało się zapisać ustawień: %1\tThe settings could not be saved: %1\n";

// One row per page. The rows must stay in id order without gaps, because PageCaption and
// BuildPageTree index the array with id - 1 and the constructor adds the pages to the stack in
// this order.
struct TPageRow
{
    int Id;
    const char *Name;
    const char *NodeKey; // null: no tree node
    const QString *Caption;
    const char *CaptionKey; // a node text of the window's own, after two blanks
};

// Caption panel texts: the shared texts, or "  " + the node text.
const TPageRow kPages[opPageCount] = {
    {1, "PageDBServer", "strtxtOptDataBaseSvr", &strOPT_DB_SERVER, nullptr},
    {2, "PageTables", "strtxtOptTables", &strOPT_DB_TABLES, nullptr},
    {3, "PageHeader", "strtxtOptObsWaz", &strOPT_SCALE, nullptr},
    {4, "PageScale", "strtxtOptInd", &strOPT_MEASURE, nullptr},
    {5, "PageTicket", "strtxtOptTicket", &strOPT_TICKET, nullptr},
    {6, "PageUsers", "strtxtOptUser", &strOPT_USERS, nullptr},
    {7, "PageCards", "strtxtOptReader", &strOPT_CARDS, nullptr},
    {8, "PageLicense", "strtxtOptLic", &strOPT_LICENSE, nullptr},
    {9, "PageExport", "strtxtOptExp", &strOPT_EXPORT_WGT, nullptr},
    {10, "PageCamera", "strtxtOptCam", &strOPT_CAMERA, nullptr},
    {11, "PageControlModule", "strtxtControlModule", &strOPT_CONTROL_MODULE, nullptr},
    {12, "PageDisplay", "strtxtOptDisplayOuter", &strOPT_DISPLAY_OUTER, nullptr},
    {13, "PageScaleControl", "strtxtOptScaleProtect", &strOPT_SCALE_PROTECT, nullptr},
    {14, "PageWaste", "strtxtOptWaste", &strOPT_WASTE, nullptr},
    {15, "PageInvoices", "strtxtOptInvoices", &strOPT_INVOICE, nullptr},
    {16, "PageTraffic", "strtxtOptTrafficLgt", &strOPT_TRAFFIC_LIGHT, nullptr},
    {17, "PageContainer", "strtxtOptCointainer", &strOPT_COINTAINER, nullptr},
    {18, "PageKP", "strtxtOptKP", nullptr, "strtxtOptKP"},
    {19, "PageAxapta", nullptr, nullptr, "strtxtOptAxapta"},
    {20, "PageLogger", "strtxtOptLogger", nullptr, "strtxtOptLogger"},
    {21, "PageSms", "strtxtOptSMS", nullptr, "strtxtOptSMS"},
    {22, "PageContract", "strtxtOptContract", nullptr, "strtxtOptContract"},
    {23, "PageFiscalPrinter", nullptr, nullptr, "strtxtOptFiscalPrinter"},
    {24, "PageReport", "strtxtOptReport", nullptr, "strtxtOptReport"},
    {25, "pageStore", "strtxtOptStore", nullptr, "strtxtOptStore"},
    {26, "pageANPR", "strtxtOptANPR", nullptr, "strtxtOptANPR"},
    {27, "pageTouchScreen", "strtxtOptTouchScreen", nullptr, "strtxtOptTouchScreen"},
    {28, "pageWorkLAN", "strtxtOptWorkLAN", nullptr, "strtxtOptWorkLAN"},
};

// The invoices and cash slip pages have nodes: their "Enabled" switches are the only way
// to turn those modules on.
const int kTreeOrder[] = {1, 2, 3, 4, 5, 24, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 25, 22, 16, 17, 20, 21, 26, 27, 28};

// Returns its argument with its own type, so a control can be created, named and assigned in one
// expression. The name is more than a label: FillOptionControls, UpdateStrings and findChild all
// depend on it.
template <typename T> T *Named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Builds numbered names, for example Num("ChBoxTbl", 4, "IsNeed") gives "ChBoxTbl4IsNeed". The
// page builders and BuildSaveTable both use it, so the names on both sides agree.
QString Num(const char *prefix, int n, const char *suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(n) + QString::fromLatin1(suffix);
}

} // namespace

// The steps depend on each other: the pages must exist before the table can fill them, the values
// must be in before the rules run, and the texts come after the device frames and list pages are
// attached, because UpdateStrings walks the existing children.
TFormOptions::TFormOptions(QWidget *Owner, TConfig *Config, TWeightOpt *Options)
    : QDialog(Owner), m_config(Config), m_options(Options)
{
    setObjectName(QStringLiteral("FormOptions"));
    // The questions and the service password prompt (tests answer them instead).
    AskSave = [](const QString &Text) { return AskYesNo(Text); };
    AskQuestion = [](const QString &Text) { return AskYesNo(Text); };
    // Passes this window's own settings store, so the prompt checks and stores passwords where the
    // window saves. The null makes the prompt fall back to the program's ModuleCommonDB.
    AskServicePassword = [this](int Mode) { return ExecuteInputPass(this, Mode, m_config, nullptr); };
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    FormOptions = this;
    m_lang = new TsiLang(this, ModuleDispacher ? ModuleDispacher->siLangDispatcher : nullptr);
    m_lang->Table.LoadTsv(QString::fromUtf8(kTexts), QStringLiteral("frmOptions"));

    auto *root = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    TreeView = Named(new QTreeWidget(this), QStringLiteral("TreeView"));
    // Header, decoration, expansion and indentation are switched off because the tree serves as a
    // flat list: BuildPageTree adds top-level items only.
    TreeView->setHeaderHidden(true);
    TreeView->setRootIsDecorated(false);
    TreeView->setItemsExpandable(false);
    TreeView->setIndentation(0);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setMinimumWidth(200);
    TreeView->setMaximumWidth(260);
    body->addWidget(TreeView);

    auto *right = new QVBoxLayout;
    PnlOptionCaption = Named(new QLabel(this), QStringLiteral("PnlOptionCaption"));
    PnlOptionCaption->setAutoFillBackground(true);
    PnlOptionCaption->setStyleSheet(QStringLiteral("background: #808080; color: white; font-weight: bold; padding: 4px"));
    right->addWidget(PnlOptionCaption);
    JvPgLst = Named(new TPageStack(nullptr), QStringLiteral("JvPgLst"));
    QScrollArea *pageScroll = Named(ScrollingPanel(JvPgLst, this, QSize(1000, 600)), QStringLiteral("PageScroll"));
    right->addWidget(pageScroll, 1);
    body->addLayout(right, 1);
    root->addLayout(body, 1);

    LblNoSerialPorts = Named(new QLabel(this), QStringLiteral("LblNoSerialPorts"));
    LblNoSerialPorts->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    LblNoSerialPorts->hide();
    ProgressBar = Named(new QProgressBar(this), QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setMaximumHeight(8);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LblNoSerialPorts);
    buttons->addStretch(1);
    AkcOK = Named(new QAction(this), QStringLiteral("AkcOK"));
    AkcClose = Named(new QAction(this), QStringLiteral("AkcClose"));
    connect(AkcOK, &QAction::triggered, this, &TFormOptions::AkcOKExecute);
    connect(AkcClose, &QAction::triggered, this, &TFormOptions::AkcCloseExecute);
    BtnOK = Named(new QPushButton(this), QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = Named(new QPushButton(this), QStringLiteral("BtnCancel"));
    // The buttons trigger the actions instead of calling the methods, so button and action share
    // one path into AkcOKExecute and AkcCloseExecute.
    connect(BtnOK, &QPushButton::clicked, AkcOK, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, AkcClose, &QAction::trigger);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    root->addLayout(buttons);
    root->addWidget(ProgressBar);

    // The pages in id order: page id n is JvPgLst's widget n - 1.
    for (const TPageRow &p : kPages) {
        // Picks the builder by id. An id without a branch of its own ends in BuildPageModules,
        // which receives the id to tell its pages apart, so a new page with its own builder needs
        // a branch here as well.
        QWidget *page = p.Id == opDBServer ? BuildPageDBServer()
                        : p.Id == opTables ? BuildPageTables()
                        : p.Id == opHeader ? BuildPageHeader()
                        : p.Id == opTicket ? BuildPageTicket()
                        : p.Id == opReport ? BuildPageReport()
                        : p.Id == opExport ? BuildPageExport()
                        : p.Id == opCards  ? BuildPageCards()
                        : p.Id == opWaste  ? BuildPageWaste()
                        : p.Id == opCamera ? BuildPageCamera()
                        : p.Id == opWorkLAN ? BuildPageWorkLAN()
                        : p.Id == opScale ? BuildPageScale()
                        : p.Id == opControlModule ? BuildPageControlModule()
                        : p.Id == opDisplay ? BuildPageDisplay()
                        : p.Id == opScaleControl ? BuildPageScaleControl()
                        : p.Id == opTraffic ? BuildPageTraffic()
                        : p.Id == opUsers ? BuildPageUsers()
                        : p.Id == opLicense ? BuildPageLicense()
                        : p.Id == opInvoices ? BuildPageInvoices()
                        : p.Id == opAxapta ? BuildPageAxapta()
                        : p.Id == opANPR ? BuildPageANPR()
                        // The rest are the module pages: store, contract, container, logger,
                        // SMS, touch screen, cash slips and fiscal printer.
                        : BuildPageModules(p.Id);
        page->setObjectName(QString::fromLatin1(p.Name));
        JvPgLst->addWidget(page);
    }

    // The computer's serial ports; none (or a failing list) shows the warning.
    if (QSerialPortInfo::availablePorts().isEmpty())
        LblNoSerialPorts->show();

    // Clearing or deselecting the tree reports a null item, which must not change the page. The
    // user data of an item is its page id, as set by BuildPageTree.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            ShowPage(item->data(0, Qt::UserRole).toInt());
    });
    connect(m_lang, &TsiLang::OnChangeLanguage, this, &TFormOptions::UpdateStrings);

    // The table has to be complete before FillOptionControls runs, so the module rows are appended
    // first. The same table serves the save later, which keeps loading and saving in step.
    BuildSaveTable();
    AddModuleSettingRows(this, m_saveTable, m_config);
    m_defaultContainerId = m_options ? m_options->DefCointainer : 0;
    FillOptionControls(this, m_saveTable);
    // The loaded values in a consistent state.
    chBoxDbBackupCopyClick();
    // The rules are called by hand because a check box emits toggled only when its state changes:
    // a box that was unticked and is loaded as unticked would leave its dependent controls
    // enabled.
    chBoxDbBackupDeleteClick();
    // These two come after the backup rules on purpose, as they have the last word on the backup
    // group. Each returns at once if its button is not the chosen one, so at most one of them
    // takes effect.
    RBtnLocalDBServerClick();
    RBtnDBServerClick();
    // Starts at 3 because tables 1 and 2 have no switch. With table 5 stored as off and table 6 as
    // on, the rule of 5 unticks and disables 6, so no loaded table stays in use behind a closed
    // one.
    for (int m = 3; m <= 12; ++m)
        TableCheckClick(m);
    for (int n = 1; n <= 8; ++n)
        InfoFieldCheckClick(n);
    PageHeaderFilled();
    PageTicketFilled();
    PageCardsFilled();
    chbCameraRestartClick();
    ControlModuleFilled();
    ChBoxAdvantechClick();
    chbTrLgtActiveClick();
    OtherPagesFilled();
    AttachDeviceFrames(*this, m_options);
    AttachListPages(*this, m_options);
    PageActions = new TOptionsPageActions(*this, m_config, m_options);

    // Fills the captions and builds the tree. At this point the stack still stands on its first
    // page, so the tree first marks page 1; the ShowPage call that follows moves both to the page
    // the window opens with.
    UpdateStrings(m_lang->ActiveLanguage());
    ShowPage(opHeader);
    AttachScaleFrames(*this, m_options, ModuleCommonDB);
    resize(900, 600);
    // Set as the last step, so m_filled stays false during the whole loading, including the
    // signals that filling the controls sets off.
    m_filled = true;
}

TFormOptions::~TFormOptions()
{
    // Clears the global pointer only if it still names this window; a window created since then
    // keeps its entry.
    if (FormOptions == this)
        FormOptions = nullptr;
}

QString TFormOptions::Text(const char *Key) const
{
    return m_lang->Table.GetTextOrDefault(QString::fromLatin1(Key), m_lang->ActiveLanguage());
}

// The shared captions are held as pointers and read at each call, so a text replaced by a language
// switch is picked up. The other pages take two blanks plus their node text, for example "  SMS"
// for page 21. An id outside 1 to opPageCount gives an empty text.
QString TFormOptions::PageCaption(int PageId) const
{
    if (PageId < 1 || PageId > opPageCount)
        return QString();
    const TPageRow &p = kPages[PageId - 1];
    if (p.Caption)
        return *p.Caption;
    if (p.CaptionKey)
        return QStringLiteral("  ") + Text(p.CaptionKey);
    return QString();
}

// Rebuilds the whole tree, since the item texts are fixed when an item is created and have to
// follow the language. The page on screen is remembered first and its node marked again.
void TFormOptions::BuildPageTree()
{
    const int shown = CurrentPageId();
    // clear() and setCurrentItem() would otherwise emit currentItemChanged and call ShowPage in
    // the middle of the rebuild, switching the page.
    const QSignalBlocker block(TreeView);
    TreeView->clear();
    for (int id : kTreeOrder) {
        auto *item = new QTreeWidgetItem(TreeView, QStringList(Text(kPages[id - 1].NodeKey)));
        item->setData(0, Qt::UserRole, id);
        if (id == shown)
            TreeView->setCurrentItem(item);
    }
}

// Reads the ids back from the items, so the result is in display order, which differs from the id
// order: page 24 comes right after page 5.
QList<int> TFormOptions::TreePageIds() const
{
    QList<int> ids;
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        ids << TreeView->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    return ids;
}

// The one place that changes the page, used by the tree, by the constructor and by failed checks
// that lead the user to the field concerned. It keeps stack, caption and tree mark together and
// ignores an id out of range.
void TFormOptions::ShowPage(int PageId)
{
    if (PageId < 1 || PageId > opPageCount)
        return;
    // The stack changes before the refreshes below, so anything they ask CurrentPageId() already
    // gets the new page.
    JvPgLst->setCurrentIndex(PageId - 1);
    // Pages that show what other pages hold, as it stands now.
    if (PageId == opWaste)
        FillWasteTables();
    if (PageId == opTouchScreen)
        FillTouchScreenCaptions();
    if (PageId == opScale)
        ShowScaleNames();
    if (PageId == opControlModule)
        ShowTerminalFieldCaptions();
    PnlOptionCaption->setText(PageCaption(PageId));
    // Marking the node would call this method again through currentItemChanged; the blocker ends
    // that loop.
    const QSignalBlocker block(TreeView);
    // A page without a node of its own leaves no other node marked as the one shown.
    QTreeWidgetItem *node = nullptr;
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        if (TreeView->topLevelItem(i)->data(0, Qt::UserRole).toInt() == PageId)
            node = TreeView->topLevelItem(i);
    TreeView->setCurrentItem(node);
    if (!node)
        TreeView->clearSelection();
}

// Gives 0, which is no valid page id, both before the stack exists and while it is empty, as the
// current index is then -1.
int TFormOptions::CurrentPageId() const { return JvPgLst ? JvPgLst->currentIndex() + 1 : 0; }

// Retexts in two passes. The first treats the object name as the key and covers buttons and
// labels. The second uses the "vykText" property, for numbered controls that share one text and
// for group boxes. A control that has both ends with the text of the second pass.
void TFormOptions::UpdateStrings(int)
{
    setWindowTitle(Text("FormOptions.Caption"));
    BuildPageTree();
    PnlOptionCaption->setText(PageCaption(CurrentPageId()));
    AkcOK->setText(Text("AkcOK"));
    AkcClose->setText(Text("AkcClose"));
    BtnOK->setText(AkcOK->text());
    BtnCancel->setText(AkcClose->text());
    LblNoSerialPorts->setText(Text("LblNoSerialPorts"));
    // Every control whose object name has a row of its own takes that text.
    for (auto *w : findChildren<QWidget *>()) {
        const QString key = w->objectName();
        if (key.isEmpty())
            continue;
        // An empty result means that the table has no text for this name, and the control keeps
        // what it shows. This matters because the loop also visits edits, frames and widgets
        // internal to Qt.
        const QString t = m_lang->Table.GetTextOrDefault(key, m_lang->ActiveLanguage());
        if (t.isEmpty())
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(t);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(t);
    }
    // Tab captions belong to the tab widget and not to the tab pages, so neither loop reaches
    // them; they are set by index, in the order BuildPageTables adds the tabs.
    if (PageCtrlTabs) {
        PageCtrlTabs->setTabText(0, Text("TabShtTab"));
        PageCtrlTabs->setTabText(1, Text("TabShtInf"));
        PageCtrlTabs->setTabText(2, Text("TabShtSubTabs"));
    }
    for (auto *w : findChildren<QWidget *>()) {
        const QVariant role = w->property("vykText");
        if (!role.isValid())
            continue;
        const QString t = Text(role.toByteArray().constData());
        // The number fills the %1 of the shared row: "Table" with vykArg 4 reads "Table no. 4" in
        // English. Without the property the text is used as it stands.
        const QString text = w->property("vykArg").isValid() ? t.arg(w->property("vykArg").toInt()) : t;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(text);
    }
}

// ---------------------------------------------------------------------------
// Pages.

QWidget *TFormOptions::BuildPageDBServer()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);

    // Both radio buttons have the page as parent, which makes them exclude each other. Putting one
    // of them into a group box would break that.
    RBtnLocalDBServer = Named(new QRadioButton(page), QStringLiteral("RBtnLocalDBServer"));
    RBtnDBServer = Named(new QRadioButton(page), QStringLiteral("RBtnDBServer"));
    auto *local = Named(new QGroupBox(page), QStringLiteral("gbDbLocal"));
    auto *localForm = new QGridLayout(local);
    chBoxDbBackupCopy = Named(new QCheckBox(local), QStringLiteral("chBoxDbBackupCopy"));
    auto *lblFolder = Named(new QLabel(local), QStringLiteral("lblFolderBackup"));
    edtBackupFolder = Named(new QLineEdit(local), QStringLiteral("edtBackupFolder"));
    edtBackupFolder->setMaxLength(250);
    chBoxDbBackupDelete = Named(new QCheckBox(local), QStringLiteral("chBoxDbBackupDelete"));
    seBackupDays = Named(new QSpinBox(local), QStringLiteral("seBackupDays"));
    // The spin box clamps whatever is filled in, so a stored 0 shows as 1 and a stored 500 as 100.
    seBackupDays->setRange(1, 100);
    localForm->addWidget(chBoxDbBackupCopy, 0, 0, 1, 2);
    localForm->addWidget(lblFolder, 1, 0);
    localForm->addWidget(edtBackupFolder, 1, 1);
    localForm->addWidget(chBoxDbBackupDelete, 2, 0);
    localForm->addWidget(seBackupDays, 2, 1, Qt::AlignLeft);
    l->addWidget(RBtnLocalDBServer);
    l->addWidget(local);

    auto *server = Named(new QGroupBox(page), QStringLiteral("GBoxDBServer"));
    auto *form = new QFormLayout(server);
    EdtIPAddress = Named(new QLineEdit(server), QStringLiteral("EdtIPAddress"));
    EdtIPAddress->setMaxLength(255);
    EdtPathToDBFile = Named(new QLineEdit(server), QStringLiteral("EdtPathToDBFile"));
    EdtPathToDBFile->setMaxLength(255);
    EdtUser = Named(new QLineEdit(server), QStringLiteral("EdtUser"));
    EdtUser->setMaxLength(100);
    EdtPass = Named(new QLineEdit(server), QStringLiteral("EdtPass"));
    EdtPass->setMaxLength(100);
    EdtPass->setEchoMode(QLineEdit::Password);
    form->addRow(Named(new QLabel(server), QStringLiteral("LblIPAddress")), EdtIPAddress);
    form->addRow(Named(new QLabel(server), QStringLiteral("LblPathToDBFile")), EdtPathToDBFile);
    form->addRow(Named(new QLabel(server), QStringLiteral("LblUser")), EdtUser);
    form->addRow(Named(new QLabel(server), QStringLiteral("LblPass")), EdtPass);
    // The owner's login, for what changes the schema or replaces the database.
    EdtOwnerUser = Named(new QLineEdit(server), QStringLiteral("EdtOwnerUser"));
    EdtOwnerUser->setMaxLength(100);
    EdtOwnerPass = Named(new QLineEdit(server), QStringLiteral("EdtOwnerPass"));
    EdtOwnerPass->setMaxLength(100);
    EdtOwnerPass->setEchoMode(QLineEdit::Password);
    form->addRow(Named(new QLabel(server), QStringLiteral("LblOwnerUser")), EdtOwnerUser);
    form->addRow(Named(new QLabel(server), QStringLiteral("LblOwnerPass")), EdtOwnerPass);
    l->addWidget(RBtnDBServer);
    l->addWidget(server);

    auto *charset = new QHBoxLayout;
    charset->addWidget(Named(new QLabel(page), QStringLiteral("LblDataBaseCharSet")));
    charset->addWidget(new QLabel(QStringLiteral("UTF8"), page));
    charset->addStretch(1);
    l->addLayout(charset);
    auto *warning = Named(new QLabel(page), QStringLiteral("LblWarningDB"));
    warning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    l->addWidget(warning);
    l->addWidget(Named(new QLabel(page), QStringLiteral("Label2")));
    l->addWidget(Named(new QLabel(page), QStringLiteral("Label4")));
    l->addStretch(1);

    // toggled fires on both buttons at each switch, once for the one going off and once for the
    // one going on. The rules return early for an unchecked button, so only the new choice acts.
    connect(RBtnLocalDBServer, &QRadioButton::toggled, this, [this] { RBtnLocalDBServerClick(); });
    connect(RBtnDBServer, &QRadioButton::toggled, this, [this] { RBtnDBServerClick(); });
    connect(chBoxDbBackupCopy, &QCheckBox::toggled, this, [this] { chBoxDbBackupCopyClick(); });
    connect(chBoxDbBackupDelete, &QCheckBox::toggled, this, [this] { chBoxDbBackupDeleteClick(); });
    return page;
}

QWidget *TFormOptions::BuildPageTables()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    PageCtrlTabs = Named(new QTabWidget(page), QStringLiteral("PageCtrlTabs"));
    l->addWidget(PageCtrlTabs);

    // Attaches the row key, and a number if there is one, that the second pass of UpdateStrings
    // reads. The default -1 means no number; the text is then used without a replacement.
    auto tagged = [](QWidget *w, const char *key, int arg = -1) {
        w->setProperty("vykText", QByteArray(key));
        if (arg >= 0)
            w->setProperty("vykArg", arg);
        return w;
    };
    // Makes an edit for a table or field name: limited in length, upper case, and watched by this
    // window, so that leaving it runs EdtMainTblExit through eventFilter.
    auto nameEdit = [this](QWidget *parent, const QString &name) {
        auto *e = Named(new QLineEdit(parent), name);
        e->setMaxLength(TableNameMaxLength);
        e->installEventFilter(this);
        // Names take upper case only.
        MakeUpperCaseInput(e);
        return e;
    };

    // Tables.
    auto *tabTables = Named(new QWidget(PageCtrlTabs), QStringLiteral("TabShtTab"));
    auto *grid = new QGridLayout(tabTables);
    // Tables 1 and 2 have a plain label and members of their own, while tables 3 to 12 have a
    // switch and are kept in arrays indexed by table number. Entries 1 and 2 of those arrays are
    // not set here, which is why the loops over them start at 3.
    for (int m = 1; m <= 12; ++m) {
        QCheckBox *need = Named(new QCheckBox(tabTables), Num("ChBoxTbl", m, "IsNeed"));
        tagged(need, "Required");
        QLineEdit *edit = nameEdit(tabTables, m == 1 ? QStringLiteral("EdtMainTbl") : Num("EdtTbl", m));
        if (m <= 2) {
            grid->addWidget(tagged(new QLabel(tabTables), "Table", m), m - 1, 0);
            (m == 1 ? EdtMainTbl : EdtTbl2) = edit;
            (m == 1 ? ChBoxTbl1IsNeed : ChBoxTbl2IsNeed) = need;
        } else {
            auto *box = Named(new QCheckBox(tabTables), Num("ChBoxTbl", m));
            tagged(box, "Table", m);
            box->setProperty("Tag", m);
            connect(box, &QCheckBox::toggled, this, [this, m] { TableCheckClick(m); });
            grid->addWidget(box, m - 1, 0);
            ChBoxTbl[m] = box;
            EdtTbl[m] = edit;
            ChBoxTblIsNeed[m] = need;
        }
        grid->addWidget(edit, m - 1, 1);
        grid->addWidget(need, m - 1, 2);
    }
    auto *sub4 = Named(new QCheckBox(tabTables), QStringLiteral("chbTbl4IsSub"));
    auto *sub5 = Named(new QCheckBox(tabTables), QStringLiteral("ChBoxTbl5IsSub"));
    tagged(sub4, "Sub");
    tagged(sub5, "Sub");
    grid->addWidget(sub4, 3, 3);
    grid->addWidget(sub5, 4, 3);
    grid->setRowStretch(12, 1);
    PageCtrlTabs->addTab(tabTables, QString());

    // Information fields.
    auto *tabInf = Named(new QWidget(PageCtrlTabs), QStringLiteral("TabShtInf"));
    auto *ig = new QGridLayout(tabInf);
    for (int n = 1; n <= 8; ++n) {
        ChBoxInf[n] = Named(new QCheckBox(tabInf), Num("ChBoxInf", n));
        tagged(ChBoxInf[n], "Info", n);
        // The tag continues the count after the twelve tables, so fields 1 to 8 carry 13 to 20.
        ChBoxInf[n]->setProperty("Tag", 12 + n);
        EdtInf[n] = nameEdit(tabInf, Num("EdtInf", n));
        ChBoxObligatoryInf[n] = Named(new QCheckBox(tabInf), Num("ChBoxObligatoryInf", n));
        tagged(ChBoxObligatoryInf[n], "InfRequired");
        ChBoxOnlyFiguresInf[n] = Named(new QCheckBox(tabInf), Num("ChBoxOnlyFiguresInf", n));
        tagged(ChBoxOnlyFiguresInf[n], "OnlyFigures");
        connect(ChBoxInf[n], &QCheckBox::toggled, this, [this, n] { InfoFieldCheckClick(n); });
        ig->addWidget(ChBoxInf[n], n - 1, 0);
        ig->addWidget(EdtInf[n], n - 1, 1);
        ig->addWidget(ChBoxObligatoryInf[n], n - 1, 2);
        ig->addWidget(ChBoxOnlyFiguresInf[n], n - 1, 3);
    }
    ig->setRowStretch(8, 1);
    PageCtrlTabs->addTab(tabInf, QString());

    // Additional fields of tables 3 to 6.
    auto *tabSub = Named(new QWidget(PageCtrlTabs), QStringLiteral("TabShtSubTabs"));
    auto *sl = new QVBoxLayout(tabSub);
    // These edits keep the length limit and the upper case but are taken out of the event filter
    // again, so leaving them does not run EdtMainTblExit.
    auto upper = [&](QWidget *parent, const QString &name) {
        auto *e = nameEdit(parent, name);
        e->removeEventFilter(this);
        return e;
    };
    auto *g3 = tagged(new QGroupBox(tabSub), "SubTable", 3);
    auto *g3l = new QHBoxLayout(g3);
    g3l->addWidget(Named(new QCheckBox(g3), QStringLiteral("chbSubTab3Address")));
    auto *rfid = Named(new QCheckBox(g3), QStringLiteral("chbSubTab3RFID"));
    // The box stays out of sight but has to exist under its name: BuildSaveTable has a row for it,
    // through which its stored value is loaded.
    rfid->hide();
    g3l->addWidget(rfid);
    sl->addWidget(g3);
    // Indexed by the table number, hence the four leading zeros: table 4 has three extra fields,
    // tables 5 and 6 have two each. The names built from it, such as "edtSubTab4Field3", must
    // match the rows in BuildSaveTable.
    const int fields[] = {0, 0, 0, 0, 3, 2, 2};
    for (int t = 4; t <= 6; ++t) {
        auto *g = tagged(new QGroupBox(tabSub), "SubTable", t);
        auto *gl = new QHBoxLayout(g);
        gl->addWidget(tagged(Named(new QCheckBox(g), Num("chbSubTab", t, "Fields")), "SubFields"));
        for (int f = 1; f <= fields[t]; ++f)
            gl->addWidget(upper(g, Num("edtSubTab", t, "Field") + QString::number(f)));
        sl->addWidget(g);
    }
    sl->addStretch(1);
    PageCtrlTabs->addTab(tabSub, QString());
    PageCtrlTabs->setCurrentIndex(0);
    return page;
}

// ---------------------------------------------------------------------------
// Rules.

void TFormOptions::RBtnLocalDBServerClick()
{
    // Also reached when the button is switched off; the rule of the other button then sets the
    // state.
    if (!RBtnLocalDBServer->isChecked())
        return;
    // The labels have no members and are found by name. One that is not found is skipped, and the
    // edits are still switched.
    for (const char *n : {"LblIPAddress", "LblPathToDBFile", "LblUser", "LblPass", "LblOwnerUser", "LblOwnerPass"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(n)))
            w->setEnabled(false);
    EnableControls({EdtIPAddress, EdtPathToDBFile, EdtUser, EdtPass, EdtOwnerUser, EdtOwnerPass}, false);
    // The whole backup group, whatever the state of its switch.
    EnableControls({chBoxDbBackupCopy, chBoxDbBackupDelete, edtBackupFolder, seBackupDays,
                    findChild<QWidget *>(QStringLiteral("lblFolderBackup"))},
                   true);
}

// The mirror of RBtnLocalDBServerClick: opens the connection fields and closes the whole backup
// group. The two must list the same controls, or a control would keep its old state after
// switching back and forth.
void TFormOptions::RBtnDBServerClick()
{
    if (!RBtnDBServer->isChecked())
        return;
    for (const char *n : {"LblIPAddress", "LblPathToDBFile", "LblUser", "LblPass", "LblOwnerUser", "LblOwnerPass"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(n)))
            w->setEnabled(true);
    EnableControls({EdtIPAddress, EdtPathToDBFile, EdtUser, EdtPass, EdtOwnerUser, EdtOwnerPass}, true);
    EnableControls({chBoxDbBackupCopy, chBoxDbBackupDelete, edtBackupFolder, seBackupDays,
                    findChild<QWidget *>(QStringLiteral("lblFolderBackup"))},
                   false);
}

// Opens or closes what depends on the backup switch. The day count follows this box when it is
// toggled, and it follows the "delete" box when that one is toggled, so the rule that ran last
// decides.
void TFormOptions::chBoxDbBackupCopyClick()
{
    const bool on = chBoxDbBackupCopy->isChecked();
    EnableControls({edtBackupFolder, chBoxDbBackupDelete, seBackupDays,
                    findChild<QWidget *>(QStringLiteral("lblFolderBackup"))},
                   on);
}

void TFormOptions::chBoxDbBackupDeleteClick() { EnableControls({seBackupDays}, chBoxDbBackupDelete->isChecked()); }

// Keeps the tables in use without gaps from table 3 on. Called by the toggled signal of each box
// and by the constructor for the loaded state; numbers without a switch are ignored.
void TFormOptions::TableCheckClick(int Table)
{
    if (Table < 3 || Table > 12)
        return;
    // A ticked table opens its name, its "required" box and the next table's switch;
    // an unticked one closes itself and, through their own rules, every table after it.
    const bool on = ChBoxTbl[Table]->isChecked();
    EnableControls({EdtTbl[Table], ChBoxTblIsNeed[Table]}, on);
    if (Table == 4)
        EnableControls({findChild<QWidget *>(QStringLiteral("chbTbl4IsSub"))}, on);
    if (Table == 5)
        EnableControls({findChild<QWidget *>(QStringLiteral("ChBoxTbl5IsSub"))}, on);
    if (Table < 12) {
        // Ticking only opens the next switch and does not tick it. Unticking clears it, and that
        // change emits toggled and runs this rule for Table + 1: with 5, 6 and 7 ticked, clearing
        // 5 clears 6, which in turn clears 7 and closes 8.
        ChBoxTbl[Table + 1]->setEnabled(on);
        if (!on)
            ChBoxTbl[Table + 1]->setChecked(false);
    }
}

// The same chain as for the tables, over the eight information fields: a field can be in use only
// if the one before it is. Field 8 has no successor, so the array is not read beyond it.
void TFormOptions::InfoFieldCheckClick(int Field)
{
    if (Field < 1 || Field > 8)
        return;
    const bool on = ChBoxInf[Field]->isChecked();
    EnableControls({EdtInf[Field], ChBoxObligatoryInf[Field], ChBoxOnlyFiguresInf[Field]}, on);
    if (Field < 8) {
        ChBoxInf[Field + 1]->setEnabled(on);
        if (!on)
            ChBoxInf[Field + 1]->setChecked(false);
    }
}

// Warns about a name that is too long, keeps its first TableNameMaxLength characters and puts the
// focus back on the edit. Null and names within the limit pass without a message.
void TFormOptions::EdtMainTblExit(QLineEdit *Edit)
{
    if (!Edit || Edit->text().size() <= TableNameMaxLength)
        return;
    ShowWarning(Text("MaxLength").arg(TableNameMaxLength), QStringLiteral(" "));
    Edit->setText(Edit->text().left(TableNameMaxLength));
    SafeSetFocus(Edit);
}

// Reacts to the loss of focus of the edits nameEdit registered, and passes the event on in each
// case, because QLineEdit has its own work to do on FocusOut.
bool TFormOptions::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::FocusOut)
        if (auto *e = qobject_cast<QLineEdit *>(Watched))
            EdtMainTblExit(e);
    return QDialog::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------
// The save table.

void TFormOptions::BuildSaveTable()
{
    // Each row names the control, the section and key, the value type, the save rule and a
    // function giving the held value. The constructor adds the module rows after these;
    // FillOptionControls and SaveOptionControls then work from the one list.
    TWeightOpt *o = m_options;
    TOptionTable &t = m_saveTable;
    // Wraps a getter so that it runs when the value is asked for and not while the table is built;
    // a later change in the options object is therefore seen. Without an options object the result
    // is an invalid QVariant, which is distinct from an empty text or false.
    auto held = [o](auto getter) -> std::function<QVariant()> {
        return [o, getter]() -> QVariant { return o ? QVariant(getter(*o)) : QVariant(); };
    };
    using T = TOptionType;
    using R = TOptionRule;

    // The customer table and dictionary tables 1 to 11.
    t.push_back({QStringLiteral("EdtMainTbl"), QStringLiteral("TabKln"), QStringLiteral("Name"), T::String,
                 R::AlwaysTrimmed, held([](TWeightOpt &w) { return w.CustomerTable ? w.CustomerTable->Name : QString(); })});
    const std::pair<const char *, const QString *> fields[] = {
        {"Field1", &strOPT_NAME_}, {"Field2", &strOPT_ADDRESS_}, {"Field3", &strOPT_POSTAL_ADR_}, {"Field4", &strOPT_NIP_}};
    for (const auto &[key, text] : fields) {
        // Rows without a control name: the value comes from a shared text of the program and not
        // from the page. The pointer is read when the value is asked for, so the text current at
        // that moment counts.
        TOptionRow r{QString(), QStringLiteral("TabKln"), QString::fromLatin1(key), T::String, R::Always, nullptr};
        r.Value = [text] { return QVariant(*text); };
        t.push_back(r);
    }
    t.push_back({QStringLiteral("ChBoxTbl1IsNeed"), QStringLiteral("TabKln"), QStringLiteral("Obligatory"), T::Bool,
                 R::Always, held([](TWeightOpt &w) { return w.CustomerTable && w.CustomerTable->Obligatory; })});
    for (int n = 1; n <= TWeightOpt::DictionaryTableCount; ++n) {
        // The section number runs one behind the page, because the customer table is table 1
        // there: dictionary table 3 is stored in "Tab3" but shown by ChBoxTbl4 and EdtTbl4. That
        // is also why n == 3 belongs to chbTbl4IsSub further down.
        const int m = n + 1; // the page's table number
        const QString section = Num("Tab", n);
        auto table = [n](TWeightOpt &w) -> TCnfTable * { return w.DictionaryTables[size_t(n - 1)].get(); };
        if (n == 1) {
            // Table 1 has no switch and stays in use.
            TOptionRow r{QString(), section, QStringLiteral("Active"), T::Bool, R::Always, nullptr};
            // Yields true only if the held table exists and is off; in the other cases there is no
            // value. The row can therefore turn table 1 on but not off.
            r.Value = [o, table]() -> QVariant {
                TCnfTable *c = o ? table(*o) : nullptr;
                return (c && !c->Active) ? QVariant(true) : QVariant();
            };
            t.push_back(r);
        } else {
            t.push_back({Num("ChBoxTbl", m), section, QStringLiteral("Active"), T::Bool, R::Always,
                         held([table](TWeightOpt &w) { return table(w) && table(w)->Active; })});
        }
        t.push_back({m == 2 ? QStringLiteral("EdtTbl2") : Num("EdtTbl", m), section, QStringLiteral("Name"), T::String,
                     R::AlwaysTrimmed, held([table](TWeightOpt &w) { return table(w) ? table(w)->Name : QString(); })});
        t.push_back({Num("ChBoxTbl", m, "IsNeed"), section, QStringLiteral("Obligatory"), T::Bool, R::Always,
                     held([table](TWeightOpt &w) { return table(w) && table(w)->Obligatory; })});
        // Only page tables 4 and 5 have the "subordinate" box, so only n = 3 and n = 4 get this
        // row.
        if (n == 3 || n == 4)
            t.push_back({n == 3 ? QStringLiteral("chbTbl4IsSub") : QStringLiteral("ChBoxTbl5IsSub"), section,
                         QStringLiteral("IsSubTab"), T::Bool, R::Always,
                         held([table](TWeightOpt &w) { return table(w) && table(w)->IsSubTab; })});
    }
    // Information fields 1 to 8.
    for (int n = 1; n <= TWeightOpt::InfoFieldCount; ++n) {
        const QString section = Num("Inf", n);
        // The array counts from 0 and the sections from 1, so "Inf1" belongs to InfoFields[0]. The
        // pointer may be null, and the getters below then answer false or an empty name.
        auto field = [n](TWeightOpt &w) -> TCnfTable * { return w.InfoFields[size_t(n - 1)].get(); };
        t.push_back({Num("ChBoxInf", n), section, QStringLiteral("Active"), T::Bool, R::Always,
                     held([field](TWeightOpt &w) { return field(w) && field(w)->Active; })});
        t.push_back({Num("EdtInf", n), section, QStringLiteral("Name"), T::String, R::AlwaysTrimmed,
                     held([field](TWeightOpt &w) { return field(w) ? field(w)->Name : QString(); })});
        t.push_back({Num("ChBoxObligatoryInf", n), section, QStringLiteral("Obligatory"), T::Bool, R::Always,
                     held([field](TWeightOpt &w) { return field(w) && field(w)->Obligatory; })});
        t.push_back({Num("ChBoxOnlyFiguresInf", n), section, QStringLiteral("NumbersOnly"), T::Bool, R::Always,
                     held([field](TWeightOpt &w) { return field(w) && field(w)->NumbersOnly; })});
    }
    // Additional fields of tables 3 to 6.
    const QString s3 = QStringLiteral("Tab3"), s4 = QStringLiteral("Tab4"), s5 = QStringLiteral("Tab5"),
                  s6 = QStringLiteral("Tab6");
    // From here on the digit in the control name and in the section are the same, without the
    // shift by one used above. "Tab3" thus holds the keys SubTab3... next to the name and switches
    // of page table 4; the different key names keep them apart.
    t.push_back({QStringLiteral("chbSubTab3Address"), s3, QStringLiteral("SubTab3AddressIsActive"), T::Bool, R::Changed,
                 held([](TWeightOpt &w) { return w.SubTab3AddressIsActive; })});
    t.push_back({QStringLiteral("chbSubTab3RFID"), s3, QStringLiteral("SubTab3RFIDIsActive"), T::Bool, R::Changed,
                 held([](TWeightOpt &w) { return w.SubTab3RFIDIsActive; })});
    t.push_back({QStringLiteral("chbSubTab4Fields"), s4, QStringLiteral("SubTab4FieldsIsActive"), T::Bool, R::Changed,
                 held([](TWeightOpt &w) { return w.SubTab4FieldsIsActive; })});
    t.push_back({QStringLiteral("edtSubTab4Field1"), s4, QStringLiteral("SubTab4Field1Name"), T::String,
                 R::ChangedTrimmed, held([](TWeightOpt &w) { return w.SubTab4Field1Name; })});
    t.push_back({QStringLiteral("edtSubTab4Field2"), s4, QStringLiteral("SubTab4Field2Name"), T::String,
                 R::ChangedTrimmed, held([](TWeightOpt &w) { return w.SubTab4Field2Name; })});
    t.push_back({QStringLiteral("edtSubTab4Field3"), s4, QStringLiteral("SubTab4Field3Name"), T::String,
                 R::ChangedTrimmed, held([](TWeightOpt &w) { return w.SubTab4Field3Name; })});
    t.push_back({QStringLiteral("chbSubTab5Fields"), s5, QStringLiteral("SubTab5FieldsIsActive"), T::Bool, R::Changed,
                 held([](TWeightOpt &w) { return w.SubTab5FieldsIsActive; })});
    t.push_back({QStringLiteral("edtSubTab5Field1"), s5, QStringLiteral("SubTab5Field1Name"), T::String,
                 R::ChangedTrimmed, held([](TWeightOpt &w) { return w.SubTab5Field1Name; })});
    t.push_back({QStringLiteral("edtSubTab5Field2"), s5, QStringLiteral("SubTab5Field2Name"), T::String,
                 R::ChangedTrimmed, held([](TWeightOpt &w) { return w.SubTab5Field2Name; })});
    t.push_back({QStringLiteral("chbSubTab6Fields"), s6, QStringLiteral("SubTab6FieldsIsActive"), T::Bool, R::Changed,
                 held([](TWeightOpt &w) { return w.SubTab6FieldsIsActive; })});
    t.push_back({QStringLiteral("edtSubTab6Field1"), s6, QStringLiteral("SubTab6Field1Name"), T::String,
                 R::ChangedTrimmed, held([](TWeightOpt &w) { return w.SubTab6Field1Name; })});
    t.push_back({QStringLiteral("edtSubTab6Field2"), s6, QStringLiteral("SubTab6Field2Name"), T::String,
                 R::ChangedTrimmed, held([](TWeightOpt &w) { return w.SubTab6Field2Name; })});

    // The database connection and its backup.
    const QString db = QStringLiteral("DataBase"), bk = QStringLiteral("Backup");
    t.push_back({QStringLiteral("EdtIPAddress"), db, QStringLiteral("ServerIP"), T::String, R::Changed,
                 held([](TWeightOpt &w) { return w.ServerIP; })});
    t.push_back({QStringLiteral("EdtPathToDBFile"), db, QStringLiteral("PathToDBFile"), T::String, R::ChangedTrimmed,
                 held([](TWeightOpt &w) { return w.PathToDBFile; })});
    t.push_back({QStringLiteral("EdtUser"), db, QStringLiteral("User"), T::Scrambled, R::Changed,
                 held([](TWeightOpt &w) { return w.User; })});
    t.push_back({QStringLiteral("EdtPass"), db, QStringLiteral("Pass"), T::Scrambled, R::Changed,
                 held([](TWeightOpt &w) { return w.Pass; })});
    // The owner's login is read by the database module alone: the page shows what the
    // settings hold.
    auto stored = [this](const QString &key) -> std::function<QVariant()> {
        // Reads and decodes the key at each call, so the page shows what the store holds at that
        // moment. Without a store there is no value.
        return [this, key]() -> QVariant {
            if (!m_config)
                return QVariant();
            return TEncryptStr::DecryptText(m_config->ReadString(QStringLiteral("DataBase"), key, QString()));
        };
    };
    t.push_back({QStringLiteral("EdtOwnerUser"), db, QStringLiteral("OwnerUser"), T::Scrambled, R::ChangedTrimmed,
                 stored(QStringLiteral("OwnerUser"))});
    t.push_back({QStringLiteral("EdtOwnerPass"), db, QStringLiteral("OwnerPass"), T::Scrambled, R::Changed,
                 stored(QStringLiteral("OwnerPass"))});
    // Both radio buttons show the one key "Local", the second one inverted. Only this row may
    // write it; the other is FillOnly, since two writing rows would put opposite values under the
    // same key.
    t.push_back({QStringLiteral("RBtnLocalDBServer"), db, QStringLiteral("Local"), T::Bool, R::Changed,
                 held([](TWeightOpt &w) { return w.Local; })});
    t.push_back({QStringLiteral("RBtnDBServer"), db, QStringLiteral("Local"), T::Bool, R::FillOnly,
                 held([](TWeightOpt &w) { return !w.Local; })});
    t.push_back({QStringLiteral("chBoxDbBackupCopy"), bk, QStringLiteral("DoBackup"), T::Bool, R::Always,
                 held([](TWeightOpt &w) { return w.DoBackup; })});
    t.push_back({QStringLiteral("edtBackupFolder"), bk, QStringLiteral("BackupFolder"), T::String, R::AlwaysTrimmed,
                 held([](TWeightOpt &w) { return w.BackupFolder; })});
    t.push_back({QStringLiteral("chBoxDbBackupDelete"), bk, QStringLiteral("DelFiles"), T::Bool, R::Always,
                 held([](TWeightOpt &w) { return w.DelFiles; })});
    t.push_back({QStringLiteral("seBackupDays"), bk, QStringLiteral("DelDays"), T::Integer, R::Always,
                 held([](TWeightOpt &w) { return w.DelDays; })});
}

// ---------------------------------------------------------------------------
// OK and Cancel.

bool TFormOptions::ValidateSettings()
{
    // Brings the user to the empty field before the warning appears: page, then tab, then focus.
    // Tab 0 holds the tables and tab 1 the information fields. It returns false so that a check
    // can end with "return fail(...)".
    auto fail = [this](int tab, QLineEdit *edit) {
        ShowPage(opTables);
        PageCtrlTabs->setCurrentIndex(tab);
        SafeSetFocus(edit);
        ShowWarning(strtxtOptNoNameWarning, QApplication::applicationName());
        return false;
    };
    if (EdtMainTbl->text().trimmed().isEmpty())
        return fail(0, EdtMainTbl);
    if (EdtTbl2->text().trimmed().isEmpty())
        return fail(0, EdtTbl2);
    // A name is required only where the switch is on; an unticked table may keep an empty name.
    // Blanks alone count as empty.
    for (int m = 3; m <= 12; ++m)
        if (ChBoxTbl[m]->isChecked() && EdtTbl[m]->text().trimmed().isEmpty())
            return fail(0, EdtTbl[m]);
    for (int n = 1; n <= 8; ++n)
        if (ChBoxInf[n]->isChecked() && EdtInf[n]->text().trimmed().isEmpty())
            return fail(1, EdtInf[n]);
    // The checks run from left to right and stop at the first that refuses, so the user deals with
    // one message at a time and is not asked about the folder while a port is still wrong.
    return ValidateDevicePorts() && ValidateExportFolder() && ValidateCameras();
}

// Refills the controls of one frame from the full table. Rows of a frame carry "<host
// name>/<control>" as their control name; the slash in the prefix keeps a host "Frame1" from also
// matching rows of "Frame10".
void TFormOptions::FillFrameControls(QWidget *Host)
{
    if (!Host)
        return;
    const QString prefix = Host->objectName() + QLatin1Char('/');
    TOptionTable rows;
    for (const TOptionRow &r : m_saveTable)
        if (r.Control.startsWith(prefix))
            rows.push_back(r);
    FillOptionControls(this, rows);
}

bool TFormOptions::ValidateExportFolder()
{
    auto *on = findChild<QCheckBox *>(QStringLiteral("ChBoxExportWgt"));
    auto *folder = findChild<QLineEdit *>(QStringLiteral("DirEdtExport"));
    // Nothing to ask if the export is off, the folder exists or the controls are not there. An
    // empty path is no directory and leads to the question as well.
    if (!on || !folder || !on->isChecked() || QFileInfo(folder->text()).isDir())
        return true;
    // The missing folder is a question and not an error: with yes the save goes on and the path is
    // kept, with no the export page opens and OK ends here.
    const bool yes = AskQuestion ? AskQuestion(strtxtExportFolderNotExists) : AskYesNo(strtxtExportFolderNotExists);
    if (!yes)
        ShowPage(opExport);
    return yes;
}

bool TFormOptions::ValidateCameras()
{
    auto *camera = findChild<QCheckBox *>(QStringLiteral("ChBoxCamera"));
    auto *source = qobject_cast<QComboBox *>(FindOptionControl(this, QStringLiteral("TabSheetCamera2/CmbBoxSource")));
    // The cameras are checked only if the camera switch is on, an entry after the first is chosen
    // as source, and CameraInUse is set. Index 0 and "none chosen" (-1) both pass without a check.
    if (!camera || !source || !camera->isChecked() || source->currentIndex() < 1 || !CameraInUse)
        return true;
    // The controls of camera frame k sit on its panel.
    auto control = [this](int k, const char *name) -> QWidget * {
        // All camera frames use the same control names, so the search has to start at the panel of
        // camera k; a search from the window could return the control of another camera.
        auto *panel = findChild<QWidget *>(QStringLiteral("PnlCamParent%1").arg(k));
        return panel ? panel->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
    };
    auto analog = [&](int k) {
        auto *r = qobject_cast<QAbstractButton *>(control(k, "RBtnAnalogCamera"));
        return r && r->isChecked();
    };
    auto comboText = [&](int k, const char *name) {
        auto *c = qobject_cast<QComboBox *>(control(k, name));
        return c ? c->currentText() : QString();
    };
    auto labelText = [&](int k, const char *name) {
        auto *l = qobject_cast<QLabel *>(control(k, name));
        return QStringLiteral("\"") + (l ? l->text() : QString()) + QStringLiteral("\"");
    };
    auto open = [this](int k) {
        ShowPage(opCamera);
        if (auto *tabs = findChild<QTabWidget *>(QStringLiteral("PageCtrlVideoGrab")))
            tabs->setCurrentIndex(k - 1);
    };
    const QString app = QApplication::applicationName();
    // Stops at the first camera that is not in use, so the cameras checked are an unbroken run
    // starting at 1.
    for (int k = 1; k <= 12 && CameraInUse(k); ++k) {
        // Source and input together identify an analogue signal: two cameras may share a capture
        // device as long as their inputs differ. The inner loop compares camera k with each other
        // camera of the run, and IP cameras are left out of the comparison.
        const QString key = comboText(k, "CmbBoxSource") + comboText(k, "CmbBoxVideoInput");
        for (int l = 1; l <= 12 && CameraInUse(l); ++l)
            if (l != k && analog(k) && analog(l) && key == comboText(l, "CmbBoxSource") + comboText(l, "CmbBoxVideoInput")) {
                ShowWarning(FormatText(strtxtTheSameCameras, {k, l}), app);
                open(k);
                return false;
            }
        auto *src = qobject_cast<QComboBox *>(control(k, "CmbBoxSource"));
        if (analog(k) && (!src || src->currentIndex() < 0)) {
            open(k);
            ShowWarning(FormatText(strtxtEmptyField, {labelText(k, "LblSource")}), app);
            return false;
        }
        auto *url = qobject_cast<QLineEdit *>(control(k, "EdtUrl"));
        // An IP camera needs an address; blanks do not count as one, and a missing control is
        // treated like an empty field.
        if (!analog(k) && (!url || url->text().trimmed().isEmpty())) {
            open(k);
            ShowWarning(FormatText(strtxtEmptyField, {labelText(k, "Lbl_Url")}), app);
            return false;
        }
    }
    return true;
}

// Processes pending events so that the bar is repainted while the save blocks the event loop. User
// input is excluded; otherwise a click on OK or Cancel could be handled in the middle of the save.
void TFormOptions::SetProgress(int Position)
{
    ProgressBar->setValue(Position);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Puts the values into the settings store and the shared ones into the database; the file itself
// is written by AkcOKExecute afterwards. Failure is reported by an exception, which the caller
// turns into a rollback, so this method should be called only from a place that catches it.
void TFormOptions::SaveSettings()
{
    if (!m_config)
        throw std::runtime_error("no settings store");
    // The bar moves with the save: the table's rows to 80, the device frames to 90,
    // the rest to 100 at the end.
    int shown = -1;
    // Moves the bar forward only and skips repeated positions, which spares a round of event
    // processing for each row that does not change the percentage. Starting from -1 lets position
    // 0 be drawn.
    const auto step = [&](int position) {
        if (position > shown)
            SetProgress(shown = position);
    };
    SaveOptionControls(this, m_saveTable, *m_config, [&](size_t done, size_t total) {
        // With 200 rows, 50 done gives 80 * 50 / 200 = 20. The max() keeps an empty table from
        // dividing by zero.
        step(int(80 * done / std::max<size_t>(total, 1)));
    });
    for (size_t i = 0; i < FrameSaves.size(); ++i) {
        // An empty entry is skipped, but the bar still counts it: with four entries the positions
        // are 82, 85, 87 and 90.
        if (FrameSaves[i])
            FrameSaves[i](*m_config);
        step(80 + int(10 * (i + 1) / FrameSaves.size()));
    }
    const QString P = QStringLiteral("Params");
    // The station name as typed; an empty one is the computer's. Stored tickets
    // follow a new name.
    auto *edit = findChild<QLineEdit *>(QStringLiteral("EdtCompName"));
    QString station = edit ? edit->text().trimmed() : QString();
    // A name of blanks only counts as empty. The computer name is cut to the allowed length first
    // and trimmed afterwards, so a blank at the cut does not remain at the end. The edit then
    // shows what was really stored.
    if (station.isEmpty())
        station = GetComputerNameText().left(kStationNameLength).trimmed();
    if (edit)
        edit->setText(station);
    WriteOptionValue(*m_config, P, QStringLiteral("CompStationName"), TOptionType::String, station);
    // Tickets are renamed only on a real change, from the held name to the new one. The held name
    // must still be the old one here, as it is what the stored tickets carry.
    if (m_options && station != m_options->CompStationName && ModuleCommonDB)
        ModuleCommonDB->RenameComputerInTickets(m_options->CompStationName, station);
    // The language: the chosen entry, or the held name when none is chosen.
    const QString lang = CmbBoxLang && CmbBoxLang->currentIndex() >= 0 ? CmbBoxLang->currentText()
                         : m_options                                    ? m_options->lang
                                                                        : QString();
    WriteOptionValue(*m_config, P, QStringLiteral("lang"), TOptionType::String, lang);
    step(92);
    // The settings every station of the database shares.
    if (ModuleCommonDB)
        for (const TSharedSetting &k : SharedSettingChanges())
            ModuleCommonDB->WriteDatabaseSetting(k.Key, k.Text, QString(), k.IntValue, 0, k.Flag);
    // A changed automatic user is the database's to know as well: a connection as a
    // station user of its own logs in without a password only the user an
    // administrator chose for this computer (the database refuses anyone else's choice).
    if (auto *login = findChild<QToolButton *>(QStringLiteral("actLoginAutList"));
        login && m_options && ModuleCommonDB && ModuleCommonDB->SettingsTransaction &&
        login->property("Tag").toInt() != m_options->LoginAutUserID) {
        QString refused;
        // A refusal by the database is thrown and not shown here: AkcOKExecute then rolls back
        // everything and reports the text, so the settings are not saved with a user the database
        // did not accept.
        if (!TModuleUser::SetAutoLoginUser(login->property("Tag").toInt(), ModuleCommonDB->SettingsTransaction, &refused))
            throw std::runtime_error(refused.toStdString());
    }
    SetProgress(100);
}

// Runs the whole save: question, checks, store and database, file, commit. The window closes only
// if all of it worked; in the other cases it stays open with the edits as typed.
void TFormOptions::AkcOKExecute()
{
    const bool yes = AskSave ? AskSave(strtxtSaveIniFile) : AskYesNo(strtxtSaveIniFile);
    if (!yes)
        return;
    if (!ValidateSettings())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar->show();
    // Lets the wait cursor and the bar appear before the work starts, as the event loop does not
    // run again until SaveSettings reports its progress.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QString error;
    bool saved = false;
    // The records the save writes into the database (shared keys, the station name of
    // the tickets, the legal-verification records) go in together with the settings
    // file or not at all: one transaction, committed once the file is written.
    TDbTransaction batch;
    const bool toDatabase = ModuleCommonDB && ModuleDataBase;
    // The file as it was, put back when the database refuses the commit after it.
    QByteArray previousFile;
    bool hadFile = false;
    try {
        if (toDatabase) {
            InitTransaction(&batch);
            batch.StartTransaction();
            // Lends the local transaction to the database module, so that the writes made during
            // the save can join it. The pointer must be taken back before this method ends,
            // because batch is destroyed then.
            ModuleCommonDB->SettingsTransaction = &batch;
        }
        SaveSettings();
        if (ModuleCommonDB)
            ModuleCommonDB->SettingsTransaction = nullptr;
        // Read before the file is written, since this copy is what the catch block puts back.
        // hadFile separates a file that was read, even an empty one, from no file.
        if (QFile f(m_config->FileName()); !m_config->FileName().isEmpty() && f.open(QIODevice::ReadOnly)) {
            previousFile = f.readAll();
            hadFile = true;
        }
        // A SaveStore hook replaces the normal write completely and must itself report success and
        // the error text.
        if (SaveStore)
            saved = SaveStore(*m_config, error);
        else {
            saved = m_config->Save();
            if (!saved)
                error = m_config->LastError();
        }
        // The commit comes last: a file can be put back from the copy, whereas a committed
        // transaction can no longer be rolled back. If the file was not written, nothing is
        // committed.
        if (saved && toDatabase)
            batch.Commit();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
        // saved can be true here only if the commit threw, as nothing else follows the write
        // inside the try block. An exception from SaveSettings comes before the write and leaves
        // the file untouched.
        if (saved && !m_config->FileName().isEmpty()) {
            // The file went, the database did not: the file goes back as it was.
            QFile f(m_config->FileName());
            if (hadFile ? f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(previousFile) == previousFile.size()
                        : f.remove())
                f.close();
        }
        saved = false;
    }
    // Needed a second time because an exception jumps over the reset inside the try block.
    if (ModuleCommonDB)
        ModuleCommonDB->SettingsTransaction = nullptr;
    // Reached with an open transaction after an exception as well as after a file write that
    // merely returned false; after a successful commit there is nothing left to undo.
    if (batch.Active())
        batch.Rollback();
    QApplication::restoreOverrideCursor();
    ProgressBar->hide();
    if (!saved) {
        // Nothing half-done stays behind: the store goes back to its file, which
        // the failed save left as it was; the window keeps every edit.
        if (!m_config->FileName().isEmpty())
            m_config->Load();
        // The reason goes to the diagnostic output in full, to the program's log cut to 250
        // characters, and to the user in the message.
        qWarning("settings not saved: %s", qPrintable(error));
        if (ModuleLogs)
            ModuleLogs->AddLog(0, 2, 3, strtxtLogInfo_ConfigSave, error.left(250), false);
        ShowError(Text("SaveFailed").arg(error));
        return;
    }
    // A LogSaved hook takes the place of the log entry; without a hook and without ModuleLogs the
    // save succeeds without one.
    if (LogSaved)
        LogSaved(strtxtLogInfo_ConfigSave);
    else if (ModuleLogs)
        ModuleLogs->AddLog(0, 2, 1, strtxtLogInfo_ConfigSave, QString(), false);
    accept();
}

void TFormOptions::AkcCloseExecute() { reject(); }

// Overridden rather than handled in AkcCloseExecute because Escape and the close button of the
// window also end in QDialog::reject(); this way the language is restored on each of these paths.
// A successful OK goes through accept() and keeps it.
void TFormOptions::reject()
{
    // A language switched in this window goes back with Cancel.
    UndoLanguageSwitch();
    QDialog::reject();
}
